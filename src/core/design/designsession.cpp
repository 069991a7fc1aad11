#include "core/design/designsession.h"

#include "core/design/designfiles.h"
#include "core/design/workingcopy.h"
#include "core/files/storedpath.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/recordset.h"

#include <QFileInfo>
#include <QSet>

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
        Database::open(workPath).query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        return true;
    } catch (const DbError &) {
        return false;
    }
}

// Pictures the session copied in that no row shows any more (their adding was undone): once
// saved, nothing could bring them back, so they go with the save. When the rows cannot be
// read, none is taken for unused.
QStringList unusedAdditions(const Database &workDb, const DesignFiles &files)
{
    using StoredPath::Folder;
    // Every column naming a file in Skin\Src; the music slots may name it bare.
    QSet<QString> shown;
    try {
        for (const QString &sql :
             {QStringLiteral("SELECT ImgPath FROM LuckSkin"),
              QStringLiteral("SELECT BgImg, BgMusic, StartMusic, LuckMusic FROM BasicSet")}) {
            for (RecordSet r = workDb.query(sql); !r.eof(); r.moveNext()) {
                for (int i = 0; i < r.columns().size(); ++i) {
                    const QString value = r.value(i).toString();
                    shown << StoredPath::canonical(value, Folder::SkinSrc)
                          << StoredPath::canonical(StoredPath::inFolder(Folder::SkinSrc, value),
                                                   Folder::SkinSrc);
                }
            }
        }
    } catch (const DbError &) {
        return {};
    }
    QStringList unused;
    for (const QString &stored : files.deleteOnDiscard()) {
        if (!shown.contains(stored) && !files.deleteOnSave().contains(stored))
            unused << stored;
    }
    return unused;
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
    opening.continued = pending && continueLast();
    if (!opening.continued) {
        opening.problems << left.discard();
        WorkingCopy::make(design, work);
    }
    return opening;
}

QStringList save(const Database &workDb, const QString &designPath, DesignFiles &files)
{
    const QStringList unused = unusedAdditions(workDb, files);
    for (const QString &stored : unused)
        files.addDeleteOnSave(stored);
    files.beginSave();
    try {
        WorkingCopy::save(workDb, designPath);
    } catch (const DbError &) {
        files.cancelSave();
        for (const QString &stored : unused)
            files.removeDeleteOnSave(stored);
        throw;
    }
    return files.commitSave();
}

} // namespace DesignSession
