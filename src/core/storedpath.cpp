/*
 * Turns a path stored with a prize or skin, such as "Photos\a.jpg", into a bare file name inside
 * one of three fixed program folders, and refuses anything else. fileName is the gate: canonical
 * and hostFile both start from it and return "" whenever it does. Stored forms use backslashes,
 * while hostFile builds a forward-slash path under the program folder.
 */
#include "core/storedpath.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace StoredPath
{

namespace
{

// Folders are kept as separate parts so fileName can compare them one by one, and prefix and
// hostFile can join them with their own separator.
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

} // namespace

QString prefix(Folder folder)
{
    return partsOf(folder).join(QLatin1Char('\\'));
}

bool isPlainFileName(const QString &name)
{
    // "." and ".." would name the folder itself or its parent.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // A slash, backslash or colon would let the name reach another folder or drive.
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
               c.category() == QChar::Other_Control;
    });
}

QString fileName(const QString &stored, Folder folder)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    const QStringList expected = partsOf(folder);
    // No empty part may be skipped: "Photos\\x" or "\Photos\x" are not the folder's file.
    const QStringList parts = stored.trimmed().split(separators);
    // "Skin\Src\a.png" splits into three parts, the two expected plus the name. "Photos\sub\a.jpg"
    // also has three parts, one too many for Photos, and is refused. The comparison is
    // case-sensitive, so "photos\a.jpg" is refused.
    if (parts.size() != expected.size() + 1 || parts.mid(0, expected.size()) != expected)
        return {};
    const QString name = parts.last();
    return isPlainFileName(name) ? name : QString();
}

QString canonical(const QString &stored, Folder folder)
{
    const QString name = fileName(stored, folder);
    // Rebuilt with backslashes, so "Photos/a.jpg" is stored as "Photos\a.jpg".
    return name.isEmpty() ? QString() : prefix(folder) + QLatin1Char('\\') + name;
}

QString hostFile(const QString &appPath, const QString &stored, Folder folder)
{
    const QString name = fileName(stored, folder);
    if (name.isEmpty())
        return {};
    QString base = appPath;
    // With an empty appPath, no slash is added and the result is relative, "Photos/a.jpg".
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QString folderPath = base + partsOf(folder).join(QLatin1Char('/'));
    // A folder or file replaced by a link would lead out of the program folder.
    if (QFileInfo(folderPath).isSymLink())
        return {};
    // The file does not have to exist; only the folder and the file are tested for being links.
    const QString file = folderPath + QLatin1Char('/') + name;
    if (QFileInfo(file).isSymLink())
        return {};
    return file;
}

QString refusedMessage(const QString &stored, Folder folder)
{
    return QStringLiteral("路径 \"%1\" 不是程序 %2 文件夹中的文件，未读写该文件。")
        .arg(stored.trimmed(), prefix(folder));
}

} // namespace StoredPath
