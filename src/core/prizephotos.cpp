/*
 * Keeps prize pictures in the shared PrizePhoto table, each keyed by its trimmed stored path and
 * holding the bytes with their SHA-256 hex digest. upload sends one file from the program's Photos
 * folder, and remove drops rows that no JPList prize names any more. fetchMissing writes each
 * named picture whose local file differs from the stored digest. A stored path becomes a local
 * file only through localFile, which accepts nothing but Photos followed by one file name.
 */
#include "core/prizephotos.h"

#include "core/backuparchive.h"
#include "data/database.h"
#include "data/dberror.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace PrizePhotos
{

namespace
{

const QString photosFolder = QStringLiteral("Photos");

// Gives 64 lowercase hex characters, the form stored in Digest and compared in upload and
// fetchMissing.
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
    // addData reads the device to its end; a read error makes it return false, and the digest is
    // then "".
    if (!hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

QString folderOf(const QString &appPath)
{
    // "C:/App" and "C:/App/" both give "C:/App/Photos".
    QString folder = appPath;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + photosFolder;
}

QString refusedMessage(const QString &storedPath)
{
    return QStringLiteral("奖品图片路径 \"%1\" 不在程序的 Photos 文件夹中，未读写该文件。")
        .arg(storedPath);
}

// The file is replaced in one step: a failed write keeps the old file and leaves no half file.
QString writeFile(const QString &target, const QByteArray &bytes)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("无法创建文件夹 \"%1\"").arg(folder);
    // A link would send the bytes elsewhere.
    if (QFileInfo(target).isSymLink())
        return QStringLiteral("\"%1\" 是一个链接，未写入奖品图片。").arg(target);
    QSaveFile out(target);
    // A short write also fails here, before commit, so the old file stays in place.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return QStringLiteral("无法写入奖品图片 \"%1\": %2").arg(target, out.errorString());
    return {};
}

// The digest of a file, hashed again only when its size or time changed since it was noted.
QString knownDigest(const QString &path, KnownFiles *known)
{
    const QFileInfo info(path);
    if (known) {
        const auto held = known->constFind(path);
        // A noted digest is used only when both the size and the last-modified time still match.
        if (held != known->cend() && held->size == info.size() &&
            held->modified == info.lastModified())
            return held->digest;
    }
    const QString digest = fileDigest(path);
    // An unreadable file is not noted, so it is hashed again on the next call.
    if (known && !digest.isEmpty())
        known->insert(path, {info.size(), info.lastModified(), digest});
    return digest;
}

// The file name when a stored path names a file directly in Photos; "" otherwise.
QString fileNameOf(const QString &storedPath)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    // Splits on both kinds of slash. "Photos\cup.jpg" gives "cup.jpg". "Photos/a/cup.jpg" has
    // three parts and gives "", and "photos/cup.jpg" gives "" because the comparison keeps letter
    // case.
    const QStringList parts = storedPath.trimmed().split(separators);
    // The same rule as for a backup's members: no "..", drive, stream or control character.
    if (parts.size() != 2 || parts.at(0) != photosFolder ||
        !BackupArchive::isSafePath(parts.join(QLatin1Char('/'))))
        return {};
    return parts.at(1);
}

} // namespace

QString localFile(const QString &appPath, const QString &storedPath)
{
    const QString name = fileNameOf(storedPath);
    return name.isEmpty() ? QString() : folderOf(appPath) + QLatin1Char('/') + name;
}

void upload(const Database &db, const QString &appPath, const QString &storedPath)
{
    // The trimmed path is the row's key, matching the TRIM(JPPhoto) lookups in remove and
    // fetchMissing.
    const QString key = storedPath.trimmed();
    const QString path = localFile(appPath, key);
    if (path.isEmpty())
        throw DbError(refusedMessage(key));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(
            QStringLiteral("无法读取奖品图片 \"%1\": %2").arg(file.fileName(), file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll alone does not tell a failed read from an empty file, so the device's error state is
    // checked.
    if (file.error() != QFileDevice::NoError)
        throw DbError(
            QStringLiteral("无法读取奖品图片 \"%1\": %2").arg(file.fileName(), file.errorString()));
    const QString digest = digestOf(bytes);
    const RecordSet held =
        db.query(QStringLiteral("SELECT Digest FROM PrizePhoto WHERE Path = ?"), {key});
    // An unchanged picture is not sent again.
    if (!held.isEmpty() && held.text(QStringLiteral("Digest")) == digest)
        return;
    // Inserts or replaces by Path in one statement, so a row another station added meanwhile is
    // overwritten instead of making the insert fail.
    db.exec(QStringLiteral("INSERT INTO PrizePhoto (Path, Data, Digest) VALUES (?, ?, ?)"
                           " ON CONFLICT (Path) DO UPDATE SET Data = excluded.Data,"
                           " Digest = excluded.Digest"),
            {key, bytes, digest});
}

void remove(const Database &db, const QStringList &storedPaths)
{
    for (const QString &storedPath : storedPaths) {
        const QString key = storedPath.trimmed();
        if (key.isEmpty())
            continue;
        // A path still named by any prize, after trimming, keeps its row. Removing one of two
        // prizes that share a picture leaves the picture stored.
        db.exec(QStringLiteral("DELETE FROM PrizePhoto WHERE Path = ? AND NOT EXISTS"
                               " (SELECT 1 FROM JPList WHERE TRIM(JPPhoto) = ?)"),
                {key, key});
    }
}

Fetched fetchMissing(const Database &db, const QString &appPath, KnownFiles *known)
{
    Fetched fetched;
    try {
        // Only pictures that some prize names are listed, and only their digests; bytes are loaded
        // only for files that differ.
        const RecordSet stored =
            db.query(QStringLiteral("SELECT Path, Digest FROM PrizePhoto"
                                    " WHERE Path IN (SELECT TRIM(JPPhoto) FROM JPList)"));
        for (const QVariantList &row : stored.rows()) {
            const QString key = row.at(0).toString();
            const QString digest = row.at(1).toString();
            const QString path = localFile(appPath, key);
            // A key outside Photos is reported and skipped, never written.
            if (path.isEmpty()) {
                fetched.problems << refusedMessage(key);
                continue;
            }
            if (knownDigest(path, known) == digest)
                continue;
            // Read with its digest again: another station may have replaced it meanwhile.
            const RecordSet data = db.query(
                QStringLiteral("SELECT Data, Digest FROM PrizePhoto WHERE Path = ?"), {key});
            if (data.isEmpty())
                continue;
            const QByteArray bytes = data.value(0).toByteArray();
            // A row whose bytes do not hash to its own digest is reported and not written.
            if (digestOf(bytes) != data.value(1).toString()) {
                fetched.problems << QStringLiteral(
                                        "服务器上的奖品图片 \"%1\" 与其校验值不符，未写入。")
                                        .arg(key);
                continue;
            }
            if (const QString error = writeFile(path, bytes); !error.isEmpty()) {
                fetched.problems << error;
                continue;
            }
            ++fetched.written;
            // Forgotten after writing, so the next call hashes the new file and notes its new size
            // and time.
            if (known)
                known->remove(path);
        }
    } catch (const DbError &e) {
        // A database error ends the loop; files written before it stay counted in written.
        fetched.problems << e.description();
    }
    return fetched;
}

} // namespace PrizePhotos
