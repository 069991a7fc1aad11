/*
 * Prepares the data folder the program works in. `choose` uses the executable's folder as it is
 * when no installed template is found. Otherwise it creates a per-user folder, copies the template
 * into it once and then lays it out. `layOut` creates the subfolders, any missing database,
 * generated pictures and sound, then writes the files compiled into the resources. Every step
 * reports failure as a translated message and success as an empty string, and the first failure
 * ends the sequence.
 */
#include "core/files/programfolder.h"

#include "core/files/files.h"
#include "core/files/makerinfo.h"
#include "core/files/programart.h"
#include "data/dberror.h"
#include "data/defaultdesign.h"
#include "data/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QStandardPaths>
#include <QUrl>

// Q_INIT_RESOURCE must be used outside any namespace, hence this global helper. It is called
// before every access to ":/programfolder".
static void initProgramFolderResources()
{
    Q_INIT_RESOURCE(programfolder);
}

namespace ProgramFolder
{

namespace
{

// Created by layOut under the root; a failure to create any of them ends the layout.
const char *const folders[] = {"db", "Skin", "Skin/Src", "Photos", "Music", "sys"};

QString writeImage(const QString &path, const QImage &image)
{
    // Written as JPEG at quality 90; returns "" on success or a translated message naming the
    // file.
    QImageWriter writer(path, "jpg");
    writer.setQuality(90);
    return writer.write(image)
               ? QString()
               : QCoreApplication::translate("ProgramFolder", "无法写入图片 \"%1\"").arg(path);
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QCoreApplication::translate("ProgramFolder", "无法写入文件 \"%1\": %2")
            .arg(path, file.errorString());
    return {};
}

// The files compiled into the program: movie files, the skin and the help page.
QString copyShippedFiles(const QString &root)
{
    initProgramFolderResources();
    QDirIterator it(QStringLiteral(":/programfolder"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // Maps a resource path onto the folder. For example, ":/programfolder/sub/x" becomes root
        // + "sub/x", since root ends with "/".
        const QString target = root + source.mid(QStringLiteral(":/programfolder/").size());
        QFile in(source);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        QFile existing(target);
        // A file that already holds the same bytes is left alone; any other is overwritten, so a
        // shipped file is restored on every layout.
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
            continue;
        existing.close();
        if (QString e = writeFile(target, bytes); !e.isEmpty())
            return e;
    }
    return {};
}

// Copies every file of the template that `to` lacks. The template may be installed read-only;
// the user's copies must not be, or the first win could not be saved.
QString copyTemplate(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // Keeps the path relative to the template's root, including subfolders.
        const QString target = to + source.mid(from.size());
        // The distributor's details are read where they were installed, never from a copy.
        if (QFileInfo::exists(target) || source == from + QLatin1Char('/') + MakerInfo::fileName)
            continue;
        // Parent folders are made first, since QFile::copy does not create them.
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(source, target))
            return QCoreApplication::translate("ProgramFolder", "无法复制 \"%1\" 到 \"%2\"")
                .arg(source, target);
        const auto writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ReadUser | QFileDevice::WriteUser;
        // Adds read and write for the owner to whatever permissions were copied.
        if (!QFile::setPermissions(target, QFile::permissions(target) | writable))
            return QCoreApplication::translate("ProgramFolder", "无法让文件 \"%1\" 可写")
                .arg(target);
    }
    return {};
}

} // namespace

QString layOut(const QString &folder)
{
    // Absolute and ending in "/", so subfolder and file names append directly.
    QString root = QDir(folder).absolutePath() + QLatin1Char('/');
    for (const char *sub : folders) {
        if (!QDir().mkpath(root + QLatin1String(sub)))
            return QCoreApplication::translate("ProgramFolder", "无法创建文件夹 \"%1\"")
                .arg(root + QLatin1String(sub));
    }
    // Each database is created only when its file is absent; a creation failure returns the
    // DbError's description.
    try {
        if (!QFileInfo::exists(root + mainDbFile))
            Schema::createMainDb(root + mainDbFile);
        if (!QFileInfo::exists(root + designDbFile))
            Schema::createSkinDb(root + designDbFile);
    } catch (const DbError &e) {
        return e.description();
    }
    // fromNativeSeparators leaves backslashes alone on hosts that use "/", so the explicit replace
    // makes sure the stored design path uses slashes.
    const QString background = root + QDir::fromNativeSeparators(DefaultDesign::backgroundPicture)
                                          .replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!QFileInfo::exists(background)) {
        if (QString e = writeImage(background, ProgramArt::stageBackground(DefaultDesign::width,
                                                                           DefaultDesign::height));
            !e.isEmpty())
            return e;
    }
    // Each generated file is written only when missing, so a file the user replaced stays as it
    // is.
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
    // Shipped files come last and are checked on every call.
    return copyShippedFiles(root);
}

QUrl shippedPage(const QString &appPath, const QString &file)
{
    const QString local = toHostSeparators(appPath) + file;
    // A file in the program folder takes precedence over the compiled-in page. `appPath` is joined
    // without a separator, so it must end with one.
    if (QFileInfo(local).isFile())
        return QUrl::fromLocalFile(local);
    initProgramFolderResources();
    return QUrl(QStringLiteral("qrc:/programfolder/") + file);
}

QString musicFolder(const QString &appPath)
{
    // Gives Skin/Src under appPath, ending in "/".
    return toHostSeparators(appPath) + QStringLiteral("Skin/Src/");
}

QString installedTemplate(const QString &executableFolder)
{
    const QDir bin(executableFolder);
    // A template counts only beside an executable folder named "bin", and only when it holds the
    // main database.
    if (bin.dirName() != QLatin1String("bin"))
        return {};
    const QString folder =
        QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/tamsu-draw")));
    return QFileInfo::exists(folder + QLatin1Char('/') + mainDbFile) ? folder : QString();
}

QString userDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Gives "" when the platform has no writable generic data location.
    return base.isEmpty() ? QString() : base + QStringLiteral("/tamsu-draw");
}

QString makeUserFolder(const QString &templateFolder, const QString &userFolder)
{
    if (!QDir().mkpath(userFolder))
        return QCoreApplication::translate("ProgramFolder", "无法创建文件夹 \"%1\"")
            .arg(userFolder);
    // Once the user has a database the folder is theirs: a newer template never touches it.
    if (!QFileInfo::exists(userFolder + QLatin1Char('/') + mainDbFile)) {
        if (QString e =
                copyTemplate(QDir(templateFolder).absolutePath(), QDir(userFolder).absolutePath());
            !e.isEmpty())
            return e;
    }
    // Runs on every start, so anything the copy lacks or the user deleted is created again.
    return layOut(userFolder);
}

QString choose(const QString &executableFolder, QString *error)
{
    const QString templateFolder = installedTemplate(executableFolder);
    // Without a template the executable's folder is used as it is, no layout runs and `error` is
    // not touched.
    if (templateFolder.isEmpty())
        return QDir(executableFolder).absolutePath();
    const QString userFolder = userDataFolder();
    if (userFolder.isEmpty()) {
        *error = QCoreApplication::translate("ProgramFolder", "找不到可写的数据文件夹");
        return {};
    }
    if (QString e = makeUserFolder(templateFolder, userFolder); !e.isEmpty()) {
        *error = e;
        return {};
    }
    return userFolder;
}

} // namespace ProgramFolder
