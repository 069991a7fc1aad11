#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

class Database;

// Prize pictures kept on a shared server next to the prize rows, so that every station shows
// the picture another station gave a prize. Each station still shows its own file under
// Photos; these keep those files in step with the server. A station on its own file needs none
// of it.
namespace PrizePhotos
{

// The picture file of a stored JPPhoto path that names a file directly in the Photos folder
// ("Photos\JP4.jpg" gives APP/Photos/JP4.jpg); "" for any other path, which is never read or
// written.
QString localFile(const QString &appPath, const QString &storedPath);

// Puts the picture file of a stored path onto the store, replacing what it held for that path.
// Throws DbError when the path is refused, the file cannot be read or the store fails.
void upload(const Database &db, const QString &appPath, const QString &storedPath);

// Forgets the stored pictures of these paths that no prize names any more.
void remove(const Database &db, const QStringList &storedPaths);

struct Fetched {
    int written = 0;
    QStringList problems; // in words, one for each picture not written
};
// What a local picture file held when it was last hashed, by its path.
struct KnownFile {
    qint64 size = -1;
    QDateTime modified;
    QString digest;
};
using KnownFiles = QHash<QString, KnownFile>;

// Writes every stored picture a prize names whose file here is missing or differs from it.
// A file is replaced whole or not at all. Store failures are reported, not thrown. With
// `known`, a file unchanged in size and time since it was last hashed is not read again.
Fetched fetchMissing(const Database &db, const QString &appPath, KnownFiles *known = nullptr);

} // namespace PrizePhotos
