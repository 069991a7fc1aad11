#include "core/draw/drawreveal.h"

#include "core/draw/drawproof.h"
#include "core/draw/drawseal.h"
#include "data/database.h"
#include "data/dberror.h"

namespace DrawReveal
{

QString userKeyId()
{
    try {
        return DrawSeal::userKey().id;
    } catch (const DbError &) {
        return {};
    }
}

bool isRunning(qint64 sessionId, const QString &keyId, qint64 runningHere)
{
    return sessionId == runningHere || (!keyId.isEmpty() && DrawSeal::isRunning(keyId, sessionId));
}

void revealLeftOver(const Database &db, qint64 runningHere)
{
    const RecordSet left =
        db.query(QStringLiteral("SELECT ID, SealedSeed, SeedHash, KeyID FROM DrawSession"
                                " WHERE Seed = ? AND EndTime IS NULL ORDER BY ID"),
                 {QStringLiteral("")});
    if (left.isEmpty())
        return;
    DrawSeal::Key key;
    try {
        key = DrawSeal::userKey();
    } catch (const DbError &) {
        return; // without the key nothing can be revealed; the check says the seed is secret
    }
    for (const QVariantList &row : left.rows()) {
        const qint64 id = row.at(0).toLongLong();
        if (row.at(3).toString() != key.id || isRunning(id, key.id, runningHere))
            continue;
        const QByteArray hash = QByteArray::fromHex(row.at(2).toString().toLatin1());
        const QByteArray seed =
            DrawSeal::seal(key, QByteArray::fromHex(row.at(1).toString().toLatin1()), hash);
        // A sealed seed that was changed stays sealed; the check then finds no seed.
        if (seed.size() != DrawProof::seedSize || DrawProof::sha256(seed) != hash)
            continue;
        try {
            db.exec(QStringLiteral("UPDATE DrawSession SET Seed = ? WHERE ID = ? AND Seed = ?"),
                    {QString::fromLatin1(seed.toHex()), id, QStringLiteral("")});
        } catch (const DbError &) {
            // A store that takes no writes (read-only, or busy) is still checked; the session
            // is told as one whose seed is not yet public.
            return;
        }
    }
}

} // namespace DrawReveal
