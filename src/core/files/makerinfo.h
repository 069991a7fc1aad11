#pragma once

#include <QString>

class QUrl;

// The maker's contact details shown on the main window: a home page, a shop and a hotline.
// The distributor fills them in a file installed with the program; a user's own file may
// change any of them. Both files are untrusted: a value that fails its check is left out.
namespace MakerInfo
{

inline const QString fileName = QStringLiteral("maker.ini");
// Larger files are not read at all.
inline constexpr qint64 maxFileSize = 64 * 1024;
inline constexpr int maxAddressLength = 2000;
inline constexpr int maxHotlineLength = 40;

struct Contacts {
    QString homePage;
    QString shop;
    QString hotline;

    bool operator==(const Contacts &) const = default;
};

// An http or https address with a host and no user name, as a link may open it; "" otherwise.
QString acceptedAddress(const QString &value);
// Whether a link is a web page (http or https), the only kind handed to the desktop.
bool isWebPage(const QUrl &url);
// A short line of printable text; "" otherwise.
QString acceptedHotline(const QString &value);

// The distributor's file, then the user's: each key the user's file sets wins, empty or not.
Contacts read(const QString &distributorFile, const QString &userFile);

// Where the distributor's file lies: beside the installed template, else in the program's
// own folder.
QString distributorFile(const QString &executableFolder);
// This user's file, in the folder of the user's other settings.
QString userFile();

} // namespace MakerInfo
