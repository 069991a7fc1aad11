#pragma once

#include <QString>

// The program folder: db/, Skin/ (with Skin/Src/), Photos/, Music/, sys/ and the help page.
namespace ProgramFolder {

inline const QString skinFile = QStringLiteral("sys/skin.qss");
inline const QString helpFile = QStringLiteral("help.html");

// Creates whatever is missing in `folder`; never overwrites a database, picture or sound.
// Returns an empty text on success, otherwise what went wrong.
QString layOut(const QString &folder);

// The folder the music files lie in, for a program folder given as AppPath (ending in "/").
QString musicFolder(const QString &appPath);

// True when `folder` holds a program folder we can write to.
bool isUsable(const QString &folder);

// The folder the program should run from: the executable's own folder when it holds a
// writable program folder, otherwise a per-user data folder made from the installed one.
// Returns an empty text and sets `error` when none can be made.
QString choose(const QString &executableFolder, QString *error);

} // namespace ProgramFolder
