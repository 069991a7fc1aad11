/*
 * Keeps a random 32-byte key for each user in the program's local data folder, and uses it to seal
 * seeds and to mark sessions as running. userKey makes the folder and takes a lock file, so that
 * two copies starting together make only one key. It then reads the key, or makes it with makeKey
 * when the file does not exist. seal XORs the seed with an HMAC pad that depends on the seed's
 * hash, so calling it again unseals. holdRunning and isRunning meet at lockPath: the window holds
 * the lock, and others test it.
 */
#include "core/draw/drawseal.h"

#include "core/draw/drawproof.h"
#include "data/dberror.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace DrawSeal
{

namespace
{

constexpr int keySize = 32;
// The key file gets these permissions, so only its owner can read or write it.
constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions ownerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QString keyPath()
{
    return folder() + QStringLiteral("/draw-seal.key");
}

DbError keyError(const QString &why)
{
    return DbError(
        QStringLiteral("无法读取或建立本机的抽奖密钥文件 \"%1\": %2").arg(keyPath(), why));
}

QByteArray makeKey()
{
    QFile::setPermissions(folder(), ownerFolder);
    const QByteArray key = DrawProof::secureRandom(keySize);
    // QSaveFile writes to a temporary file and only replaces the key file on commit, so a failed
    // write never leaves a short key behind.
    QSaveFile file(keyPath());
    if (!file.open(QIODevice::WriteOnly))
        throw keyError(file.errorString());
    file.setPermissions(ownerOnly);
    if (file.write(key) != key.size() || !file.commit())
        throw keyError(file.errorString());
    QFile::setPermissions(keyPath(), ownerOnly);
    return key;
}

} // namespace

QString folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

Key userKey()
{
    if (!QDir().mkpath(folder()))
        throw keyError(QStringLiteral("无法建立文件夹"));
    // Two copies starting at once make one key between them.
    QLockFile making(keyPath() + QStringLiteral(".lock"));
    making.lock();
    QFile file(keyPath());
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) {
        // Reading one byte more than the key size means a file that is too long also fails the
        // size check. For example, 33 bytes read is not 32, so the file counts as damaged.
        bytes = file.read(keySize + 1);
        if (bytes.size() != keySize)
            throw keyError(QStringLiteral("文件已损坏"));
    } else if (!file.exists()) {
        bytes = makeKey();
    } else {
        throw keyError(file.errorString());
    }
    return {bytes,
            QString::fromLatin1(DrawProof::hmacSha256(bytes, "tamsu-key-id").toHex().left(16))};
}

QByteArray seal(const Key &key, const QByteArray &seed, const QByteArray &seedHash)
{
    // The pad is the 32 bytes of an HMAC, so a longer seed reuses it through i % size.
    const QByteArray pad = DrawProof::hmacSha256(key.bytes, "tamsu-seal\n" + seedHash.toHex());
    QByteArray sealed = seed;
    for (qsizetype i = 0; i < sealed.size(); ++i)
        sealed[i] = char(sealed.at(i) ^ pad.at(i % pad.size()));
    return sealed;
}

QString lockPath(const QString &keyId, qint64 sessionId)
{
    return folder() + QStringLiteral("/draw-%1-%2.lock").arg(keyId).arg(sessionId);
}

std::shared_ptr<QLockFile> holdRunning(const QString &keyId, qint64 sessionId)
{
    QDir().mkpath(folder());
    // Shared, so the lock lasts as long as any holder keeps the pointer.
    auto lock = std::make_shared<QLockFile>(lockPath(keyId, sessionId));
    // Held for the whole session, however long; only a dead holder's lock is stale.
    lock->setStaleLockTime(0);
    lock->tryLock(0);
    return lock;
}

bool isRunning(const QString &keyId, qint64 sessionId)
{
    QLockFile lock(lockPath(keyId, sessionId));
    lock.setStaleLockTime(0);
    // Taking the lock means no live process holds it, so it is let go at once. Only
    // LockFailedError counts as running; any other error reads as not running.
    if (lock.tryLock(0)) {
        lock.unlock();
        return false;
    }
    return lock.error() == QLockFile::LockFailedError;
}

} // namespace DrawSeal
