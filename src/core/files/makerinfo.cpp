/*
 * Reads the maker's contact details from the distributor's and the user's INI files. For each key,
 * the user's value wins when that file contains the key. Each merged value is then checked.
 * Addresses must parse strictly as http or https with a host and no user info. A hotline must be
 * printable and short. A file that is missing, too large or unparseable yields no keys, so the
 * other file's values or "" take over.
 */
#include "core/files/makerinfo.h"

#include "core/files/programfolder.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <optional>

namespace MakerInfo
{

namespace
{

const QString homePageKey = QStringLiteral("maker/homepage");
const QString shopKey = QStringLiteral("maker/shop");
const QString hotlineKey = QStringLiteral("maker/hotline");

// Control and format characters could hide or reorder what the label shows.
bool printable(const QString &text)
{
    // One character from these categories rejects the whole text; for example, a right-to-left
    // override is a format character.
    for (const QChar c : text) {
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_NotAssigned:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default:
            break;
        }
    }
    return true;
}

// nullopt means the key is absent, which differs from a key set to "": an empty user value still
// overrides the distributor's.
struct FileValues {
    std::optional<QString> homePage;
    std::optional<QString> shop;
    std::optional<QString> hotline;
};

FileValues readFile(const QString &path)
{
    const QFileInfo info(path);
    // The size limit is checked before QSettings parses anything.
    if (path.isEmpty() || !info.isFile() || info.size() > maxFileSize)
        return {};
    const QSettings settings(path, QSettings::IniFormat);
    // A parse or access error drops every key of this file rather than keeping part of them.
    if (settings.status() != QSettings::NoError)
        return {};
    // An unquoted comma makes a list of the value; the comma belongs to the value.
    const auto value = [&settings](const QString &key) -> std::optional<QString> {
        if (!settings.contains(key))
            return std::nullopt;
        const QVariant v = settings.value(key);
        return v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(','))
                                                    : v.toString();
    };
    // Missing keys come back as nullopt through the `value` lambda.
    return {value(homePageKey), value(shopKey), value(hotlineKey)};
}

} // namespace

bool isWebPage(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // The scheme is lowered so "HTTPS" counts as well.
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString acceptedAddress(const QString &value)
{
    const QString text = value.trimmed();
    // Text that is empty after trimming, longer than maxAddressLength or holding a non-printable
    // character gives "".
    if (text.isEmpty() || text.size() > maxAddressLength || !printable(text))
        return {};
    // Strict parsing rejects addresses that tolerant parsing would silently correct.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !isWebPage(url))
        return {};
    // A user name before the host makes a link look like another site's.
    if (url.host().isEmpty() || !url.userInfo().isEmpty())
        return {};
    // Returned fully encoded, so spaces and non-ASCII characters come back percent-encoded.
    return url.toString(QUrl::FullyEncoded);
}

QString acceptedHotline(const QString &value)
{
    const QString text = value.trimmed();
    // Only length and printability are checked, and an empty hotline passes as "".
    if (text.size() > maxHotlineLength || !printable(text))
        return {};
    return text;
}

Contacts read(const QString &distributorFile, const QString &userFile)
{
    const FileValues distributor = readFile(distributorFile);
    const FileValues user = readFile(userFile);
    const auto pick = [](const std::optional<QString> &mine, const std::optional<QString> &base) {
        // The user's value wins when present, even if empty; otherwise the distributor's value is
        // used, else "".
        return mine.value_or(base.value_or(QString()));
    };
    return {acceptedAddress(pick(user.homePage, distributor.homePage)),
            acceptedAddress(pick(user.shop, distributor.shop)),
            acceptedHotline(pick(user.hotline, distributor.hotline))};
}

QString distributorFile(const QString &executableFolder)
{
    const QString templateFolder = ProgramFolder::installedTemplate(executableFolder);
    // With no installed template the file is looked for beside the executable.
    const QString folder = templateFolder.isEmpty() ? executableFolder : templateFolder;
    return folder + QLatin1Char('/') + fileName;
}

QString userFile()
{
    // Gives "" when no config location exists; readFile then yields no keys for it.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + fileName;
}

} // namespace MakerInfo
