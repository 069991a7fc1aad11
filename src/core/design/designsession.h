#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Database;
class DesignFiles;

// A designer session from opening to saving over its working copy and file lists. The steps
// are ordered so that a kill between any two leaves what the next opening can finish or undo:
// the design as saved with its pictures, or the session's edits with their lists.
namespace DesignSession
{

struct Opening {
    // The last session's working copy and lists are taken up.
    bool continued = false;
    // What to tell about its files and its journal.
    QStringList problems;
};

// Before the designer opens the working copy of the program folder `appPath`. A session killed
// after writing the design is finished first. Work a killed session left (rows other than the
// design's, or pictures its lists still have to put right) is offered through `continueLast`;
// declined, or with no working copy to go on with, its pictures are put back as the design has
// them and a fresh working copy is made. Throws DbError when the working copy cannot be made.
Opening open(const QString &appPath, const std::function<bool()> &continueLast);

// Puts the working copy over the design, then deletes what the session meant to delete on
// saving and the pictures it copied in that no row shows any more. Throws DbError, with the design,
// the files and the lists as they were, when the design cannot be written; otherwise gives what to
// tell about files it could not delete.
QStringList save(const Database &workDb, const QString &designPath, DesignFiles &files);

} // namespace DesignSession
