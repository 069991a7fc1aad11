#pragma once

#include <QList>
#include <QString>

class Database;

// Moves one station's own database file onto a shared server: every prize, participant,
// record, the password and the draw log, with their ids, into an empty server database.
namespace StoreImport
{

struct Copied {
    QString table;
    int rows = 0;
};

struct Outcome {
    QList<Copied> tables;
    // Picture files of the copied prizes put on the server, those named but not found in the
    // program folder's Photos folder, and those too large to share.
    int pictures = 0;
    int picturesMissing = 0;
    int picturesTooLarge = 0;
    // The rows copied into `table`; 0 for a table not copied.
    int rowsOf(const QString &table) const;
};

// Copies the main database `local` (a file) into `server`, making the server's tables first
// when it has none, with the picture files under `appPath` that the prizes name (none for "").
// All or nothing in one transaction; the server's id counters continue after the highest id
// copied. Throws DbError with the reason in words when the server already holds data, a
// prize's picture path is not a file in Photos, or anything fails; the server is then as it
// was.
Outcome copy(const Database &local, const Database &server, const QString &appPath);
// The same from the program folder's own db/Data.db and pictures.
Outcome copyFolder(const QString &appPath, const Database &server);

// "已导入 3 个奖项、12 条中奖记录。" and the rest that was copied.
QString describe(const Outcome &outcome);

} // namespace StoreImport
