#pragma once

#include <QString>

// Paths stored in the databases ("Photos\JP4.jpg", "Skin\Src\img_x.png") come from outside the
// running program: restored backups, imports and other stations' rows. Every file the program
// reads, writes, renames or deletes by such a path goes through here, and only a plain file
// name directly inside its expected data folder is ever followed.
namespace StoredPath
{

enum class Folder { Photos, SkinSrc, Music };

// The stored prefix of a folder, with "\" separators and without the last one ("Skin\Src").
QString prefix(Folder folder);

// True for a name that stays a single file in the folder it is read against on any system:
// not empty, no separator, drive or stream ":", no character Windows forbids in a name ("|"
// also splits the stage's payloads), no control character, no device name ("CON", "NUL.jpg")
// and no "." or " " at the end, which Windows drops (so "." and ".." are refused too).
bool isPlainFileName(const QString &name);

// The file name when `stored` names a plain file directly in `folder`: "Photos\JP4.jpg" and
// "Photos/JP4.jpg" both give "JP4.jpg"; "" for anything else ("..", absolute paths, drives,
// UNC names, other folders, folders below it). Blanks around the whole path are ignored.
QString fileName(const QString &stored, Folder folder);

// The one stored form of an accepted path ("Photos\JP4.jpg"), so that two spellings of one
// file are one name; "" when refused.
QString canonical(const QString &stored, Folder folder);

// The real file of an accepted path below the program folder `appPath`; "" when the path is
// refused or the file or a folder on its way there is a link, which could lead anywhere.
QString hostFile(const QString &appPath, const QString &stored, Folder folder);

// hostFile for a path that may be blank (no file): a blank one gives "" quietly, a refused one
// gives "" and leaves refusedMessage in the log. For reads that show a picture or play a sound
// and for cleanups, which go on without the file.
QString hostFileOrNote(const QString &appPath, const QString &stored, Folder folder);

// The stored form of a bare name kept in a folder (the music slots store "a.mp3" for
// "Skin\Src\a.mp3"); it passes the checks above only when the name is a plain file name.
QString inFolder(Folder folder, const QString &name);

// What to tell the operator about a refused path.
QString refusedMessage(const QString &stored, Folder folder);

} // namespace StoredPath
