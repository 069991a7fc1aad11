#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QLockFile;

// The seed of a running session is kept sealed in the store, so that a copy of the store or a
// second copy of the program cannot read it before the session ends. The key is the user's
// own, 32 bytes in a private file of the program's local data folder, made on first use:
//   sealed = seed XOR HMAC-SHA-256(key, "tamsu-seal\n" ‖ hex(SHA-256(seed)))
//   key id = the first 16 hex digits of HMAC-SHA-256(key, "tamsu-key-id")
// While a session runs, its window holds a lock file beside the key, so that every copy of
// the program run by the same user knows it still runs.
namespace DrawSeal
{

struct Key {
    QByteArray bytes;
    QString id;
};

// Where the key and the lock files are.
QString folder();
// The user's key, made on first use. Throws DbError when it can be neither read nor made.
Key userKey();

// Sealing and unsealing are the same step.
QByteArray seal(const Key &key, const QByteArray &seed, const QByteArray &seedHash);

// Held by the draw window while its session runs; released when dropped.
std::shared_ptr<QLockFile> holdRunning(const QString &keyId, qint64 sessionId);
// Whether a live process holds the session's lock.
bool isRunning(const QString &keyId, qint64 sessionId);
QString lockPath(const QString &keyId, qint64 sessionId);

} // namespace DrawSeal
