#include "core/prizes/prizephotos.h"

#include "core/files/storedpath.h"
#include "data/database.h"
#include "data/dberror.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QSet>

namespace PrizePhotos
{

namespace
{

using StoredPath::Folder;

// Far longer than any path the rule accepts or any digest: a row's text beyond it is not even
// read, so that no column of a row can make a station hold more than a picture.
constexpr int maxTextChars = 1024;

QString digestOf(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// "" when the file cannot be read, so that it never matches a stored digest.
QString fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

// The name a picture goes by on the store: the one stored form of its path, or, for a path the
// rule refuses, the path itself, so that such a row can still be reported and forgotten.
QString keyOf(const QString &storedPath)
{
    const QString canonical = StoredPath::canonical(storedPath, Folder::Photos);
    return canonical.isEmpty() ? storedPath.trimmed() : canonical;
}

// The pictures some prize names, by key.
QSet<QString> namedPictures(const Database &db)
{
    const RecordSet prizes = db.query(
        QStringLiteral("SELECT JPPhoto FROM JPList WHERE LENGTH(JPPhoto) <= ?"), {maxTextChars});
    QSet<QString> keys;
    for (const QVariantList &row : prizes.rows()) {
        if (const QString key = keyOf(row.at(0).toString()); !key.isEmpty())
            keys.insert(key);
    }
    return keys;
}

// Deletes those of `held` (rows of paths) whose path goes by one of `keys`.
void deleteRowsOf(const Database &db, const RecordSet &held, const QSet<QString> &keys)
{
    for (const QVariantList &row : held.rows()) {
        const QString path = row.at(0).toString();
        if (keys.contains(keyOf(path)))
            db.exec(QStringLiteral("DELETE FROM PrizePhoto WHERE Path = ?"), {path});
    }
}

QString unreadableMessage(const QFile &file)
{
    return QCoreApplication::translate("PrizePhotos", "无法读取奖品图片 \"%1\": %2")
        .arg(file.fileName(), file.errorString());
}

// The bytes of a picture file, no more than the limit allows even should it grow meanwhile.
// Throws DbError.
QByteArray readPicture(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(unreadableMessage(file));
    if (file.size() > maxBytes)
        throw DbError(tooLargeMessage(key, file.size()));
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw DbError(unreadableMessage(file));
    if (bytes.size() > maxBytes)
        throw DbError(tooLargeMessage(key, bytes.size()));
    return bytes;
}

// The file is replaced in one step: a failed write keeps the old file and leaves no half file.
// Only the Photos folder itself is made, never the program folder above it.
QString writeFile(const QString &target, const QByteArray &bytes)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        return QCoreApplication::translate("PrizePhotos", "无法创建文件夹 \"%1\"").arg(folder);
    // A link would send the bytes elsewhere.
    if (QFileInfo(target).isSymLink())
        return QCoreApplication::translate("PrizePhotos", "\"%1\" 是一个链接，未写入奖品图片。")
            .arg(target);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return QCoreApplication::translate("PrizePhotos", "无法写入奖品图片 \"%1\": %2")
            .arg(target, out.errorString());
    return {};
}

// The digest of a file, hashed again only when its size or time changed since it was noted.
QString knownDigest(const QString &path, KnownFiles *known)
{
    const QFileInfo info(path);
    if (known) {
        const auto held = known->constFind(path);
        if (held != known->cend() && held->size == info.size() &&
            held->modified == info.lastModified())
            return held->digest;
    }
    const QString digest = fileDigest(path);
    if (known && !digest.isEmpty())
        known->insert(path, {info.size(), info.lastModified(), digest});
    return digest;
}

// A stored picture as listed, without its bytes.
struct Listed {
    QString path;
    QString digest;
    qint64 size = 0;
};

// The stored pictures some prize names, one for each key: of two spellings of one name the row
// stored in the one form wins, otherwise the first by path, so every station takes the same.
QMap<QString, Listed> namedListed(const Database &db)
{
    const QSet<QString> named = namedPictures(db);
    // The sizes come from the server, which knows them without reading the bytes.
    const RecordSet stored =
        db.query(QStringLiteral("SELECT Path, Digest, LENGTH(Data) FROM PrizePhoto ORDER BY Path"));
    QMap<QString, Listed> byKey;
    for (const QVariantList &row : stored.rows()) {
        const Listed listed{row.at(0).toString(), row.at(1).toString(), row.at(2).toLongLong()};
        const QString key = keyOf(listed.path);
        if (named.contains(key) && (!byKey.contains(key) || listed.path == key))
            byKey.insert(key, listed);
    }
    return byKey;
}

// Brings one picture file in step with its stored row.
void fetchOne(const Database &db, const QString &appPath, const QString &key, const Listed &listed,
              KnownFiles *known, Fetched &fetched)
{
    const QString path = StoredPath::hostFile(appPath, key, Folder::Photos);
    if (path.isEmpty()) {
        fetched.problems << StoredPath::refusedMessage(listed.path, Folder::Photos);
        return;
    }
    if (listed.size > maxBytes) {
        fetched.problems << tooLargeMessage(key, listed.size);
        return;
    }
    if (QFileInfo(path).size() == listed.size && knownDigest(path, known) == listed.digest)
        return;
    // Read with its digest again, and no larger than allowed: another station may have
    // replaced it meanwhile.
    const RecordSet data = db.query(QStringLiteral("SELECT Data, Digest FROM PrizePhoto"
                                                   " WHERE Path = ? AND LENGTH(Data) <= ?"),
                                    {listed.path, maxBytes});
    if (data.isEmpty())
        return;
    const QByteArray bytes = data.value(0).toByteArray();
    if (digestOf(bytes) != data.value(1).toString()) {
        fetched.problems << QCoreApplication::translate(
                                "PrizePhotos", "服务器上的奖品图片 \"%1\" 与其校验值不符，未写入。")
                                .arg(key);
        return;
    }
    if (const QString error = writeFile(path, bytes); !error.isEmpty()) {
        fetched.problems << error;
        return;
    }
    ++fetched.written;
    if (known)
        known->remove(path);
}

} // namespace

QString tooLargeMessage(const QString &storedPath, qint64 bytes)
{
    constexpr double mb = 1024.0 * 1024.0;
    return QCoreApplication::translate(
               "PrizePhotos", "奖品图片 \"%1\" 有 %2 MB，超过了各抽奖台共享图片的上限 (%3 MB)，"
                              "未传送。请换用较小的图片。")
        .arg(storedPath.trimmed(), QString::number(bytes / mb, 'f', 1),
             QString::number(maxBytes / mb, 'f', 0));
}

void upload(const Database &db, const QString &appPath, const QString &storedPath)
{
    const QString key = StoredPath::canonical(storedPath, Folder::Photos);
    const QString path = StoredPath::hostFile(appPath, storedPath, Folder::Photos);
    if (key.isEmpty() || path.isEmpty())
        throw DbError(StoredPath::refusedMessage(storedPath, Folder::Photos));
    const QByteArray bytes = readPicture(path, key);
    const QString digest = digestOf(bytes);
    const RecordSet held =
        db.query(QStringLiteral("SELECT Digest FROM PrizePhoto WHERE Path = ?"), {key});
    // An unchanged picture is not sent again.
    if (held.isEmpty() || held.text(QStringLiteral("Digest")) != digest) {
        db.exec(QStringLiteral("INSERT INTO PrizePhoto (Path, Data, Digest) VALUES (?, ?, ?)"
                               " ON CONFLICT (Path) DO UPDATE SET Data = excluded.Data,"
                               " Digest = excluded.Digest"),
                {key, bytes, digest});
    }
    // Another spelling of the name would be a second picture for one file.
    const RecordSet others = db.query(QStringLiteral("SELECT Path FROM PrizePhoto WHERE Path <> ?"
                                                     " AND REPLACE(TRIM(Path), '/', '\\') = ?"),
                                      {key, key});
    deleteRowsOf(db, others, {key});
}

void remove(const Database &db, const QStringList &storedPaths)
{
    QSet<QString> gone;
    for (const QString &storedPath : storedPaths) {
        if (const QString key = keyOf(storedPath); !key.isEmpty())
            gone.insert(key);
    }
    gone -= namedPictures(db);
    if (!gone.isEmpty())
        deleteRowsOf(db,
                     db.query(QStringLiteral("SELECT Path FROM PrizePhoto WHERE LENGTH(Path) <= ?"),
                              {maxTextChars}),
                     gone);
}

Fetched fetchMissing(const Database &db, const QString &appPath, KnownFiles *known,
                     std::stop_token stop)
{
    Fetched fetched;
    try {
        const QMap<QString, Listed> listed = namedListed(db);
        for (auto it = listed.cbegin(); it != listed.cend() && !stop.stop_requested(); ++it)
            fetchOne(db, appPath, it.key(), it.value(), known, fetched);
    } catch (const DbError &e) {
        fetched.problems << e.description();
    }
    return fetched;
}

} // namespace PrizePhotos
