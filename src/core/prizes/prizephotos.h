#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <stop_token>

class Database;

// Prize pictures kept on a shared server next to the prize rows, so that every station shows
// the picture another station gave a prize. Each station still shows its own file under
// Photos; these keep those files in step with the server. A station on its own file needs none
// of it. A picture is known on the server by the one stored form of its path
// (StoredPath::canonical), so "Photos/a.jpg" and "Photos\a.jpg" are one picture.
namespace PrizePhotos
{

// The most bytes one shared picture may have, far above what a prize picture on a projector
// needs. A station holds one picture at a time while it sends or fetches it; anything larger
// is neither sent nor fetched.
constexpr qint64 maxBytes = qint64(16) * 1024 * 1024;

// Why a picture of `bytes` is not shared, in words.
QString tooLargeMessage(const QString &storedPath, qint64 bytes);

// Puts the picture file of a stored path onto the store, replacing what it held for that name
// in any spelling. Throws DbError when the path is refused, the file is larger than maxBytes
// or cannot be read, or the store fails.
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

// Writes every stored picture a prize names whose file here is missing or differs from it,
// one picture at a time; a picture larger than maxBytes is reported and never read from the
// store. A file is replaced whole or not at all. Store failures are reported, not thrown.
// With `known`, a file unchanged in size and time since it was last hashed is not read again.
// Asked to stop, it ends after the picture being written.
Fetched fetchMissing(const Database &db, const QString &appPath, KnownFiles *known = nullptr,
                     std::stop_token stop = {});

} // namespace PrizePhotos
