/*
 * Turns paths read from the databases into file names and host paths, but only when they name a
 * plain file directly inside one data folder. fileName is the single gate: it splits on either
 * separator, requires the folder's exact parts followed by one name, then checks that name with
 * isPlainFileName. canonical, hostFile and hostFileOrNote all build on fileName, and hostFile also
 * checks each step on disk so that links are refused. partsOf is the one place the folder names
 * are spelled, shared by prefix and fileName.
 */
#include "core/files/storedpath.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace StoredPath
{

namespace
{

QStringList partsOf(Folder folder)
{
    switch (folder) {
    case Folder::Photos:
        return {QStringLiteral("Photos")};
    case Folder::SkinSrc:
        return {QStringLiteral("Skin"), QStringLiteral("Src")};
    case Folder::Music:
        return {QStringLiteral("Music")};
    }
    return {};
}

// A link or junction could lead anywhere, whatever its name says.
bool isLink(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() || info.isJunction();
}

} // namespace

QString prefix(Folder folder)
{
    return partsOf(folder).join(QLatin1Char('\\'));
}

bool isPlainFileName(const QString &name)
{
    static const QRegularExpression device(
        QStringLiteral("^(con|prn|aux|nul|com[0-9]|lpt[0-9])(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    if (name.isEmpty() || name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return false;
    // Windows reads "CON.jpg" as the console and would block on it.
    if (device.match(name).hasMatch())
        return false;
    // Any character from the forbidden set or from Unicode's control category refuses the whole
    // name, so a tab or newline inside a name is refused too.
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) {
        return forbidden.contains(c) || c.category() == QChar::Other_Control;
    });
}

QString fileName(const QString &stored, Folder folder)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    const QStringList expected = partsOf(folder);
    // No empty part may be skipped: "Photos\\x" or "\Photos\x" are not the folder's file.
    const QStringList parts = stored.trimmed().split(separators);
    // Example for SkinSrc: "Skin\Src\a.png" splits into three parts, the two expected plus the
    // name, so it passes. "Skin\Src\x\a.png" has four parts and "Skin\a.png" has two, so both are
    // refused. The comparison is case-sensitive, so "photos\a.jpg" is refused as well.
    if (parts.size() != expected.size() + 1 || parts.mid(0, expected.size()) != expected)
        return {};
    const QString name = parts.last();
    return isPlainFileName(name) ? name : QString();
}

QString canonical(const QString &stored, Folder folder)
{
    const QString name = fileName(stored, folder);
    return name.isEmpty() ? QString() : prefix(folder) + QLatin1Char('\\') + name;
}

QString hostFile(const QString &appPath, const QString &stored, Folder folder)
{
    const QString name = fileName(stored, folder);
    if (name.isEmpty())
        return {};
    QString path = appPath;
    // Backslashes in appPath become "/" so that every step below is joined with one kind of
    // separator.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // Each folder on the way ("Skin", then "Skin/Src") and the file itself.
    QStringList steps = partsOf(folder);
    steps << name;
    // Tests every step of the path on disk, not just the final file, so a linked "Skin" folder is
    // refused even when the file name below it is plain. A step that does not exist yet is not a
    // link, so a file that is about to be written still passes.
    for (qsizetype i = 0; i < steps.size(); ++i) {
        path += (i ? QStringLiteral("/") : QString()) + steps.at(i);
        if (isLink(path))
            return {};
    }
    return path;
}

QString hostFileOrNote(const QString &appPath, const QString &stored, Folder folder)
{
    const QString file = hostFile(appPath, stored, folder);
    if (file.isEmpty() && !stored.trimmed().isEmpty())
        qWarning("%s", qPrintable(refusedMessage(stored, folder)));
    return file;
}

QString inFolder(Folder folder, const QString &name)
{
    // Example: inFolder(SkinSrc, "a.mp3") gives "Skin\Src\a.mp3". Nothing is checked here, because
    // the result is passed through fileName or canonical later.
    return prefix(folder) + QLatin1Char('\\') + name;
}

QString refusedMessage(const QString &stored, Folder folder)
{
    return QCoreApplication::translate("StoredPath",
                                       "路径 \"%1\" 不是程序 %2 文件夹中的文件，未读写该文件。")
        .arg(stored.trimmed(), prefix(folder));
}

} // namespace StoredPath
