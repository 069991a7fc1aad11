#pragma once

#include "core/backuparchive.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// Backing up a program folder's data: both databases, copied by SQLite while they are open,
// and the pictures and music files they name.
namespace DataBackup
{

// "抽奖数据备份-YYYYMMDD-HHMM.tamsu-backup"
QString suggestedFileName(const QDateTime &now);

// Where a stored path ("Photos\JP4.png") lies inside the program folder, as a path relative
// to it with "/"; "" when it points outside (an absolute path elsewhere, a drive, "..").
QString insideProgramFolder(const QString &appPath, const QString &storedPath);

// The files the databases name, each once: prize pictures, design pictures, the background
// picture and the music of the three slots.
struct NamedFiles {
    QList<BackupArchive::Source> sources;
    QStringList outside; // stored paths that point outside the program folder
    QStringList missing; // stored paths whose file does not exist
};
NamedFiles namedFiles(const QString &appPath, const Database &mainDb, const Database &skinDb);

// Copies an open or closed database to `target`, consistent as of one moment. Throws DbError.
void copyDatabase(const QString &source, const QString &target);

struct Result {
    QString error; // "" when the archive was written
    QStringList outside;
    QStringList missing;
};
Result create(const QString &appPath, const QString &archivePath, const QString &programVersion,
              const QDateTime &now, const BackupArchive::Progress &progress = {});

} // namespace DataBackup
