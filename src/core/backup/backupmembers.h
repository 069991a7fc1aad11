#pragma once

#include "core/backup/backuparchive.h"
#include "core/files/storedpath.h"

#include <QList>
#include <QString>

#include <optional>

class Database;

// What a backup of the program folder holds, and so all a restore accepts: the two databases
// and plain files directly inside the data folders (Photos/, Skin/Src/, Music/) that the
// backed-up rows name. The picture and music paths in those rows pass the stored-path rule.
namespace BackupMembers
{

// An event's backup holds a few hundred files; far more, or more bytes, is not one of ours.
inline constexpr int memberLimit = 10000;
inline constexpr qint64 sizeLimit = qint64(4) << 30;

// "" when every member has a form a backup holds (a database, or a plain file directly in a
// data folder) and the archive keeps within the limits; otherwise why not, naming the first
// member at fault. Reads only the manifest.
QString checkForm(const BackupArchive::Manifest &manifest);

// The data folder a member of that form lies in; nothing for a database.
std::optional<StoredPath::Folder> dataFolderOf(const QString &member);

// The columns that hold a picture or music path.
enum class Kind {
    PrizePicture,
    ElementPicture,
    Background,
    BackgroundMusic,
    DrawMusic,
    WinningMusic
};

// A picture or music path one row of the databases carries.
struct StoredFile {
    Kind kind = Kind::PrizePicture;
    qint64 rowId = 0;
    QString owner;  // what the path belongs to, for the user ("奖项 \"电视\" 的图片")
    QString stored; // as in the row, never blank
    QString member; // its member in a backup ("Photos/JP1.png"); "" when the rule refuses it
};

// Every non-blank picture and music path of the prizes, the design's pictures, its
// background picture and its three music slots, in that order. Throws DbError.
QList<StoredFile> storedFiles(const Database &mainDb, const Database &skinDb);

// Empties the refused paths in their rows, which then name no file. Throws DbError.
void clearRefused(const Database &mainDb, const Database &skinDb, const QList<StoredFile> &files);

// "" when every member but the two databases is a file the rows name and every row's path
// passes the rule; otherwise the first member or path at fault.
QString checkNamed(const BackupArchive::Manifest &manifest, const QList<StoredFile> &files);

} // namespace BackupMembers
