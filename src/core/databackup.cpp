#include "core/databackup.h"
#include "core/programfolder.h"

#include "core/files.h"
#include "core/musicsettings.h"
#include "data/database.h"
#include "data/dberror.h"

#include <QDir>
#include <QRegularExpression>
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

// Every stored path the databases name, in the form they are stored.
QStringList storedPaths(const Database &mainDb, const Database &skinDb)
{
    QStringList paths = texts(mainDb, QStringLiteral("SELECT JPPhoto FROM JPList"));
    paths += texts(skinDb, QStringLiteral("SELECT ImgPath FROM LuckSkin"));
    paths += texts(skinDb, QStringLiteral("SELECT BgImg FROM BasicSet"));
    // Music slots store a bare file name in the music folder.
    for (const QString &name :
         texts(skinDb, QStringLiteral("SELECT BgMusic, StartMusic, LuckMusic FROM BasicSet"))) {
        if (!name.isEmpty() && name != MusicSettings::unsetName)
            paths << QStringLiteral("Skin\\Src\\") + name;
    }
    paths.removeAll(QString());
    return paths;
}

// Where a stored path ("Photos\JP4.png") lies inside the program folder, as a path relative
// to it with "/"; "" when it points outside (an absolute path elsewhere, a drive, "..").
QString insideProgramFolder(const QString &appPath, const QString &storedPath)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    const QString host = toHostSeparators(storedPath);
    if (drive.match(host).hasMatch())
        return {};
    const QString file =
        QDir::cleanPath(QDir::isAbsolutePath(host) ? host : resolveStored(appPath, storedPath));
    const QString relative = QDir(appPath).relativeFilePath(file);
    return BackupArchive::isSafePath(relative) ? relative : QString();
}

// The files the databases name, each once: prize pictures, design pictures, the background
// picture and the music of the three slots.
struct NamedFiles {
    QList<BackupArchive::Source> sources;
    QStringList outside; // stored paths that point outside the program folder
    QStringList missing; // stored paths whose file does not exist
};
NamedFiles namedFiles(const QString &appPath, const Database &mainDb, const Database &skinDb)
{
    NamedFiles named;
    QSet<QString> taken{ProgramFolder::mainDbFile, ProgramFolder::designDbFile};
    for (const QString &stored : storedPaths(mainDb, skinDb)) {
        const QString relative = insideProgramFolder(appPath, stored);
        if (relative.isEmpty()) {
            if (!named.outside.contains(stored))
                named.outside << stored;
        } else if (!FileExists(appPath + relative)) {
            if (!named.missing.contains(stored))
                named.missing << stored;
        } else if (!taken.contains(relative)) {
            taken.insert(relative);
            named.sources.append({relative, appPath + relative});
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
