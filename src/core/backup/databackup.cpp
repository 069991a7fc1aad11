#include "core/backup/databackup.h"
#include "core/files/programfolder.h"

#include "core/backup/backupmembers.h"
#include "core/files/files.h"
#include "core/files/storedpath.h"
#include "data/database.h"
#include "data/dberror.h"

#include <QCoreApplication>
#include <QSet>
#include <QTemporaryDir>

namespace DataBackup
{

namespace
{

// The files the copies' rows name, each once, and the paths that name none.
struct NamedFiles {
    QList<BackupArchive::Source> sources;
    QStringList refused;
    QStringList missing;
};
NamedFiles namedFiles(const QString &appPath, const QList<BackupMembers::StoredFile> &files)
{
    NamedFiles named;
    QSet<QString> taken;
    for (const BackupMembers::StoredFile &f : files) {
        if (f.member.isEmpty()) {
            if (!named.refused.contains(f.stored))
                named.refused << f.stored;
            continue;
        }
        if (taken.contains(f.member))
            continue;
        const QString file =
            StoredPath::hostFile(appPath, f.member, *BackupMembers::dataFolderOf(f.member));
        if (!FileExists(file)) {
            if (!named.missing.contains(f.stored))
                named.missing << f.stored;
            continue;
        }
        taken.insert(f.member);
        named.sources.append({f.member, file});
    }
    return named;
}

// Copies an open or closed database to `target`, consistent as of one moment. Throws DbError.
void copyDatabase(const QString &source, const QString &target)
{
    // VACUUM INTO reads in one transaction, so the copy is whole even while others write.
    const Database db = Database::open(source);
    db.exec(QStringLiteral("VACUUM INTO ?"), {target});
}

} // namespace

QString suggestedFileName(const QDateTime &now)
{
    return QStringLiteral("抽奖数据备份-") + now.toString(QStringLiteral("yyyyMMdd-HHmm")) +
           BackupArchive::fileExtension;
}

Result create(const QString &appPath, const QString &archivePath, const QString &programVersion,
              const QDateTime &now, const BackupArchive::Progress &progress)
{
    Result result;
    QTemporaryDir work;
    if (!work.isValid()) {
        result.error = QCoreApplication::translate("DataBackup", "无法创建临时文件夹: %1")
                           .arg(work.errorString());
        return result;
    }
    try {
        const QString mainCopy = work.filePath(QStringLiteral("Data.db"));
        const QString skinCopy = work.filePath(QStringLiteral("sdb.db"));
        copyDatabase(appPath + ProgramFolder::mainDbFile, mainCopy);
        copyDatabase(appPath + ProgramFolder::designDbFile, skinCopy);
        NamedFiles named;
        {
            // The files named by the copies: what the archive's databases will name. A path a
            // restore would refuse is emptied in the copy, so that the backup restores.
            const Database mainDb = Database::open(mainCopy);
            const Database skinDb = Database::open(skinCopy);
            const QList<BackupMembers::StoredFile> files =
                BackupMembers::storedFiles(mainDb, skinDb);
            BackupMembers::clearRefused(mainDb, skinDb, files);
            named = namedFiles(appPath, files);
        }
        named.sources.prepend({ProgramFolder::designDbFile, skinCopy});
        named.sources.prepend({ProgramFolder::mainDbFile, mainCopy});
        result.refused = named.refused;
        result.missing = named.missing;
        result.error =
            BackupArchive::write(archivePath, programVersion, now, named.sources, progress);
    } catch (const DbError &e) {
        result.error = e.description();
    }
    return result;
}

} // namespace DataBackup
