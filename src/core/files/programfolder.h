#pragma once

#include <QString>

class QUrl;

// The program folder: db/, Skin/ (with Skin/Src/), Photos/, Music/, sys/ and the help pages.
namespace ProgramFolder
{

inline const QString skinFile = QStringLiteral("sys/skin.qss");
inline const QString helpFile = QStringLiteral("help.html");
// How a draw's proof is computed, linked from the help page.
inline const QString proofFormatFile = QStringLiteral("proof-format.html");
inline const QString mainDbFile = QStringLiteral("db/Data.db");
inline const QString designDbFile = QStringLiteral("Skin/sdb.db");
// The designer's working copy of the design.
inline const QString designWorkFile = QStringLiteral("Skin/sdb.tmp");
// The picture files the working copy's session leaves for its end, kept beside it.
inline const QString designJournalFile = QStringLiteral("Skin/sdb.tmp.files");

// Creates whatever is missing in `folder`; never overwrites a database, picture or sound.
// Returns an empty text on success, otherwise what went wrong.
QString layOut(const QString &folder);

// The folder the music files lie in, for a program folder given as AppPath (ending in "/").
QString musicFolder(const QString &appPath);

// A page shipped with the program (the help page, say): the copy in the program folder given
// as AppPath, or the one compiled into the program when that copy is missing.
QUrl shippedPage(const QString &appPath, const QString &file);

// The template an installed copy ships: `<prefix>/share/tamsu-draw` when the executable lies in
// `<prefix>/bin` and the template holds a main database; otherwise an empty text.
QString installedTemplate(const QString &executableFolder);

// Where an installed copy keeps this user's data.
QString userDataFolder();

// Makes `userFolder` from `templateFolder` when it has no main database yet, copying only
// files it lacks and leaving each copy writable by the user, then lays out whatever is missing.
// Returns an empty text on success, otherwise what went wrong.
QString makeUserFolder(const QString &templateFolder, const QString &userFolder);

// The folder the program runs from: this user's data folder for an installed copy, otherwise
// the executable's own folder as it is. Returns an empty text and sets `error` when the
// user's folder cannot be made.
QString choose(const QString &executableFolder, QString *error);

} // namespace ProgramFolder
