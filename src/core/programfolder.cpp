/*
 * Prepares and picks the folder the program runs from. layOut creates the fixed subfolders, the
 * two databases, the default background, prize picture and sound, then writes the files compiled
 * into the resources, stopping at the first error. choose prefers the executable's folder when
 * isUsable finds a writable Data.db there. Otherwise it seeds a per-user data folder from the
 * installed one with copyTemplate, then lays that folder out. Failures come back as message texts,
 * and a DbError raised while creating a database is turned into one.
 */
#include "core/programfolder.h"

#include "core/files.h"
#include "core/programart.h"
#include "data/dberror.h"
#include "data/defaultdesign.h"
#include "data/schema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QStandardPaths>
#include <QTemporaryFile>

static void initProgramFolderResources()
{
    // Q_INIT_RESOURCE has to be called outside any namespace, so this free function registers the
    // programfolder resources and makes the :/programfolder paths readable.
    Q_INIT_RESOURCE(programfolder);
}

namespace ProgramFolder {

namespace {

// The subfolders of a program folder, in the order layOut creates them and copyTemplate copies
// from them.
const char *const folders[] = {"db", "Skin", "Skin/Src", "Photos", "Music", "sys"};

QString writeImage(const QString &path, const QImage &image)
{
    QImageWriter writer(path, "jpg");
    writer.setQuality(90);
    return writer.write(image) ? QString() : QStringLiteral("无法写入图片 \"%1\"").arg(path);
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure too, for example when a full disk takes fewer bytes than
    // were given.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QStringLiteral("无法写入文件 \"%1\": %2").arg(path, file.errorString());
    return {};
}

// The files compiled into the program: movie files, the skin and the help page.
QString copyShippedFiles(const QString &root)
{
    initProgramFolderResources();
    QDirIterator it(QStringLiteral(":/programfolder"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // For example, ":/programfolder/Skin/a.png" becomes root + "Skin/a.png".
        const QString target = root + source.mid(QStringLiteral(":/programfolder/").size());
        QFile in(source);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        QFile existing(target);
        // A file that already matches is left alone. Any other file, whether edited or missing, is
        // written with the shipped bytes.
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
            continue;
        // Closed before writeFile opens the same path for writing.
        existing.close();
        if (QString e = writeFile(target, bytes); !e.isEmpty())
            return e;
    }
    return {};
}

// Copies the data folders of an installed program folder, keeping whatever `to` already has.
QString copyTemplate(const QString &from, const QString &to)
{
    for (const char *sub : folders) {
        const QString folder = from + QLatin1Char('/') + QLatin1String(sub);
        // Only the files directly in each folder are copied, hidden ones included; a subfolder is
        // copied through its own entry in folders.
        QDirIterator it(folder, QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            const QString source = it.next();
            // For example, with from "/opt/app", the source "/opt/app/db/Data.db" gives to +
            // "/db/Data.db".
            const QString target = to + source.mid(from.size());
            QDir().mkpath(QFileInfo(target).absolutePath());
            // An existing target is kept, so a per-user file is never replaced by the installed
            // one.
            if (!QFile::exists(target) && !QFile::copy(source, target))
                return QStringLiteral("无法复制 \"%1\" 到 \"%2\"").arg(source, target);
        }
    }
    return {};
}

} // namespace

QString layOut(const QString &folder)
{
    // Absolute and ending in a slash, so the names below can be appended directly.
    QString root = QDir(folder).absolutePath() + QLatin1Char('/');
    for (const char *sub : folders) {
        if (!QDir().mkpath(root + QLatin1String(sub)))
            return QStringLiteral("无法创建文件夹 \"%1\"").arg(root + QLatin1String(sub));
    }
    try {
        // Each database is created only when absent, and a DbError from creating it becomes the
        // returned message.
        if (!QFileInfo::exists(root + QStringLiteral("db/Data.db")))
            Schema::createMainDb(root + QStringLiteral("db/Data.db"));
        if (!QFileInfo::exists(root + QStringLiteral("Skin/sdb.db")))
            Schema::createSkinDb(root + QStringLiteral("Skin/sdb.db"));
    } catch (const DbError &e) {
        return e.description();
    }
    // The stored background path may use backslashes; both conversions turn it into a
    // forward-slash path under root.
    const QString background = root + QDir::fromNativeSeparators(DefaultDesign::backgroundPicture)
                                          .replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!QFileInfo::exists(background)) {
        if (QString e = writeImage(background, ProgramArt::stageBackground(DefaultDesign::width,
                                                                           DefaultDesign::height));
            !e.isEmpty())
            return e;
    }
    if (!QFileInfo::exists(root + QStringLiteral("Photos/User.jpg"))) {
        if (QString e = writeImage(root + QStringLiteral("Photos/User.jpg"),
                                   ProgramArt::defaultPrizePicture());
            !e.isEmpty())
            return e;
    }
    if (!QFileInfo::exists(root + QStringLiteral("Music/1.wav"))) {
        if (QString e = writeFile(root + QStringLiteral("Music/1.wav"), ProgramArt::shutterSound());
            !e.isEmpty())
            return e;
    }
    return copyShippedFiles(root);
}

QString musicFolder(const QString &appPath)
{
    return toHostSeparators(appPath) + QStringLiteral("Skin/Src/");
}

bool isUsable(const QString &folder)
{
    const QString root = QDir(folder).absolutePath() + QLatin1Char('/');
    if (!QFileInfo::exists(root + QStringLiteral("db/Data.db")))
        return false;
    // A probe file tells whether we may write here (permissions alone miss read-only mounts).
    QTemporaryFile probe(root + QStringLiteral("db/.write-probe-XXXXXX"));
    // The probe file is removed when it goes out of scope. Both the db folder and Data.db itself
    // must be writable.
    return probe.open() && QFileInfo(root + QStringLiteral("db/Data.db")).isWritable();
}

QString choose(const QString &executableFolder, QString *error)
{
    // An installed folder that cannot be written falls through to the per-user location.
    if (isUsable(executableFolder))
        return QDir(executableFolder).absolutePath();
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (userFolder.isEmpty()) {
        *error = QStringLiteral("找不到可写的数据文件夹");
        return {};
    }
    QDir().mkpath(userFolder);
    const QString installed = QDir(executableFolder).absolutePath();
    // The template is copied only into a user folder that has no database yet, and only when the
    // installed folder has one; otherwise layOut alone fills the folder.
    if (!QFileInfo::exists(userFolder + QStringLiteral("/db/Data.db"))
        && QFileInfo::exists(installed + QStringLiteral("/db/Data.db"))) {
        if (QString e = copyTemplate(installed, userFolder); !e.isEmpty()) {
            *error = e;
            return {};
        }
    }
    // layOut also runs after a copy, adding whatever the template lacked without replacing the
    // copied databases, pictures or sound.
    if (QString e = layOut(userFolder); !e.isEmpty()) {
        *error = e;
        return {};
    }
    return userFolder;
}

} // namespace ProgramFolder
