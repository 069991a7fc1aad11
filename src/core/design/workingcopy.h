#pragma once

#include <QString>

class Database;

// The designer edits a working copy of the design (Skin/sdb.tmp) and saving puts it back
// over Skin/sdb.db. Both copies are written by SQLite into a file beside the target and
// then renamed over it, so a kill at any moment leaves each name holding a whole database.
namespace WorkingCopy
{

// Skin/sdb.db and Skin/sdb.tmp of a program folder (appPath ends in "/").
QString designPath(const QString &appPath);
QString workPath(const QString &appPath);
// The file SQLite writes a copy into before it takes the target's name.
QString sidecarPath(const QString &target);

// Throws DbError naming the file and the reason.
void make(const QString &designPath, const QString &workPath);
// Throws DbError naming the file and the reason; the design then stays as it was.
void save(const Database &workDb, const QString &designPath);
// A working copy left behind that opens as a database and whose tables hold other rows
// than the design's.
bool hasUnsavedWork(const QString &designPath, const QString &workPath);

} // namespace WorkingCopy
