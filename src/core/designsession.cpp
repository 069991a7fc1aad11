/*
 * Decides at start whether the designer goes on with a working copy left behind, and saves with
 * the file bookkeeping kept in step. The file lists left by the last session are resumed first. A
 * save that was cut short is settled by whether the working copy still holds other rows than the
 * design.
 */
#include "core/designsession.h"

#include "core/designfiles.h"
#include "core/workingcopy.h"
#include "data/database.h"
#include "data/dberror.h"

#include <QFileInfo>

namespace DesignSession
{

namespace
{

// A working copy the session can go on with.
bool opensAsDatabase(const QString &workPath)
{
    if (!QFileInfo(workPath).isFile())
        return false;
    try {
        // Reading the schema makes SQLite read the file, so a file that is no database throws
        // here.
        Database::open(workPath).query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        return true;
    } catch (const DbError &) {
        return false;
    }
}

} // namespace

Opening open(const QString &appPath, const std::function<bool()> &continueLast)
{
    const QString design = WorkingCopy::designPath(appPath);
    const QString work = WorkingCopy::workPath(appPath);
    Opening opening;
    DesignFiles left(appPath);
    opening.problems = left.resume();
    const bool otherRows = WorkingCopy::hasUnsavedWork(design, work);
    if (left.saving()) {
        // The design holds the working copy's rows only once it was written.
        if (otherRows)
            left.cancelSave();
        else
            opening.problems << left.commitSave();
    }
    const bool pending = otherRows || (!left.isEmpty() && opensAsDatabase(work));
    // The operator is asked only when there is something to go on with.
    opening.continued = pending && continueLast();
    if (!opening.continued) {
        opening.problems << left.discard();
        WorkingCopy::make(design, work);
    }
    return opening;
}

QStringList save(const Database &workDb, const QString &designPath, DesignFiles &files)
{
    // Marked before the write, so that a kill during it leaves open to settle it.
    files.beginSave();
    try {
        WorkingCopy::save(workDb, designPath);
    } catch (const DbError &) {
        files.cancelSave();
        throw;
    }
    return files.commitSave();
}

} // namespace DesignSession
