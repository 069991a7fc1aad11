#include "core/databackup.h"
#include "core/programfolder.h"

#include "core/files.h"
#include "core/musicsettings.h"
#include "core/storedpath.h"
#include "data/database.h"
#include "data/dberror.h"

#include <QSet>
#include <QTemporaryDir>

namespace DataBackup
{

namespace
{

QStringList texts(const Database &db, const QString &sql)
{
    QStringList values;
    RecordSet rs = db.query(sql);
    for (const QVariantList &row : rs.rows()) {
        for (const QVariant &v : row)
            values << v.toString().trimmed();
    }
    return values;
}

// A stored path and the data folder it must lie in.
struct StoredFile {
    QString stored;
    StoredPath::Folder folder;
};

// Every stored path the databases name, in the form they are stored.
QList<StoredFile> storedPaths(const Database &mainDb, const Database &skinDb)
{
    using StoredPath::Folder;
    QList<StoredFile> paths;
    const auto add = [&paths](const QStringList &values, Folder folder) {
        for (const QString &value : values) {
            if (!value.isEmpty())
                paths.append({value, folder});
        }
    };
    add(texts(mainDb, QStringLiteral("SELECT JPPhoto FROM JPList")), Folder::Photos);
    add(texts(skinDb, QStringLiteral("SELECT ImgPath FROM LuckSkin")), Folder::SkinSrc);
    add(texts(skinDb, QStringLiteral("SELECT BgImg FROM BasicSet")), Folder::SkinSrc);
    // Music slots store a bare file name in the music folder.
    for (const QString &name :
         texts(skinDb, QStringLiteral("SELECT BgMusic, StartMusic, LuckMusic FROM BasicSet"))) {
        if (!name.isEmpty() && name != MusicSettings::unsetName)
            paths.append({StoredPath::inFolder(Folder::SkinSrc, name), Folder::SkinSrc});
    }
    return paths;
}

// The files the databases name, each once: prize pictures, design pictures, the background
// picture and the music of the three slots. Only a plain file directly in its data folder is
// read; any other path is listed as outside.
struct NamedFiles {
    QList<BackupArchive::Source> sources;
    QStringList outside; // stored paths the stored-path rule refuses
    QStringList missing; // stored paths whose file does not exist
};
NamedFiles namedFiles(const QString &appPath, const Database &mainDb, const Database &skinDb)
{
    NamedFiles named;
    QSet<QString> taken{ProgramFolder::mainDbFile, ProgramFolder::designDbFile};
    for (const auto &[stored, folder] : storedPaths(mainDb, skinDb)) {
        const QString file = StoredPath::hostFile(appPath, stored, folder);
        const QString relative = toHostSeparators(StoredPath::canonical(stored, folder));
        if (file.isEmpty()) {
            if (!named.outside.contains(stored))
                named.outside << stored;
        } else if (!FileExists(file)) {
            if (!named.missing.contains(stored))
                named.missing << stored;
        } else if (!taken.contains(relative)) {
            taken.insert(relative);
            named.sources.append({relative, file});
        }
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
        result.error = QStringLiteral("无法创建临时文件夹: %1").arg(work.errorString());
        return result;
    }
    try {
        const QString mainCopy = work.filePath(QStringLiteral("Data.db"));
        const QString skinCopy = work.filePath(QStringLiteral("sdb.db"));
        copyDatabase(appPath + ProgramFolder::mainDbFile, mainCopy);
        copyDatabase(appPath + ProgramFolder::designDbFile, skinCopy);
        // The files named by the copies: what the archive's databases will name.
        NamedFiles named = namedFiles(appPath, Database::open(mainCopy), Database::open(skinCopy));
        named.sources.prepend({ProgramFolder::designDbFile, skinCopy});
        named.sources.prepend({ProgramFolder::mainDbFile, mainCopy});
        result.outside = named.outside;
        result.missing = named.missing;
        result.error =
            BackupArchive::write(archivePath, programVersion, now, named.sources, progress);
    } catch (const DbError &e) {
        result.error = e.description();
    }
    return result;
}

} // namespace DataBackup
