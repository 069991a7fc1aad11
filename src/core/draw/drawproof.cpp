/*
 * Supplies the session's randomness and the hashing behind each pick. A pick hashes the array text
 * built from the prizes in array order, keys HMAC-SHA-256 with the seed over the big-endian draw
 * counter and that hash, and rejection-samples the result to an index below the array length.
 * prizeAt then walks the weights to the prize at that index. ArrayHashCache keeps the last hash
 * keyed by the prizes text, so a stop can reuse the hash made at the start.
 */
#include "core/draw/drawproof.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QtEndian>

#include <algorithm>

namespace DrawProof
{

namespace
{

QByteArray bigEndian64(quint64 value)
{
    QByteArray bytes(8, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

} // namespace

QByteArray newSeed()
{
    return secureRandom(seedSize);
}

QByteArray secureRandom(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()),
                                          size / sizeof(quint32));
    return bytes;
}

QByteArray hmacSha256(const QByteArray &key, const QByteArray &message)
{
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

QByteArray sha256(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

QString commitmentText(const QByteArray &seedHash)
{
    // Shows only the first 8 bytes: 16 hex digits in four groups of four, as "a1b2 c3d4 e5f6
    // 0718".
    const QString hex = QString::fromLatin1(seedHash.left(8).toHex());
    QStringList groups;
    for (qsizetype i = 0; i < hex.size(); i += 4)
        groups << hex.mid(i, 4);
    return groups.join(QLatin1Char(' '));
}

QString commitmentCaption(const QByteArray &seedHash)
{
    return QStringLiteral("种子哈希: ") + commitmentText(seedHash);
}

Prizes inArrayOrder(const Prizes &stored)
{
    // Array order is the stored order reversed, less prizes of weight 0 or below; arrayText
    // reverses it back, so RandomArray::build gets the stored order.
    Prizes order(stored.crbegin(), stored.crend());
    order.removeIf([](const RandomArray::Item &item) { return item.group <= 0; });
    return order;
}

QString prizesText(const Prizes &arrayOrder)
{
    QStringList parts;
    for (const RandomArray::Item &item : arrayOrder)
        parts << QStringLiteral("%1:%2").arg(item.id).arg(item.group);
    return parts.join(QLatin1Char(','));
}

std::optional<Prizes> parsePrizes(const QString &text)
{
    Prizes prizes;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QStringList pair = part.split(QLatin1Char(':'));
        bool idOk = false, weightOk = false;
        const int id = pair.value(0).toUShort(&idOk);
        const int weight = pair.value(1).toUShort(&weightOk);
        if (pair.size() != 2 || !idOk || !weightOk || id <= 0 || weight <= 0)
            return std::nullopt;
        prizes.append({id, weight});
    }
    return prizes;
}

QString arrayText(const Prizes &arrayOrder)
{
    return RandomArray::build(Prizes(arrayOrder.crbegin(), arrayOrder.crend()));
}

QByteArray arrayHash(const Prizes &arrayOrder)
{
    return sha256(arrayText(arrayOrder).toUtf8());
}

quint64 arrayLength(const Prizes &arrayOrder)
{
    quint64 length = 0;
    // Negative weights count as 0, as they do in prizeAt.
    for (const RandomArray::Item &item : arrayOrder)
        length += quint64(std::max(item.group, 0));
    return length;
}

bool ArrayHashCache::holds(const QString &prizesText) const
{
    // Nothing is held before the first hash, not even for an empty text.
    return !m_hash.isEmpty() && prizesText == m_prizesText;
}

QByteArray ArrayHashCache::of(const QString &prizesText, const Prizes &arrayOrder)
{
    if (!holds(prizesText)) {
        m_hash = arrayHash(arrayOrder);
        m_prizesText = prizesText;
    }
    return m_hash;
}

QByteArray ArrayHashCache::ofArray(const QString &prizesText, const QString &arrayText)
{
    if (!holds(prizesText)) {
        m_hash = sha256(arrayText.toUtf8());
        m_prizesText = prizesText;
    }
    return m_hash;
}

quint64 pickIndex(const QByteArray &seed, quint64 counter, const QByteArray &arrayHash,
                  quint64 length)
{
    const QByteArray message = bigEndian64(counter) + arrayHash;
    // 2^64 mod n; the values at and above 2^64 - rest would favour the low indices.
    const quint64 rest = (0 - length) % length;
    for (quint32 retry = 0;; ++retry) {
        const QByteArray block =
            hmacSha256(seed, retry == 0 ? message : message + bigEndian32(retry));
        const quint64 x = qFromBigEndian<quint64>(block.constData());
        if (rest == 0 || x < 0 - rest)
            return x % length;
    }
}

int prizeAt(const Prizes &arrayOrder, quint64 index)
{
    for (const RandomArray::Item &item : arrayOrder) {
        const quint64 weight = quint64(std::max(item.group, 0));
        // Weights are consecutive runs: weights 2 and 3 map indexes 0-1 to the first prize and 2-4
        // to the second, and index 5 or more gives 0.
        if (index < weight)
            return item.id;
        index -= weight;
    }
    return 0;
}

QString drawText(qint64 counter, const QString &what)
{
    return QStringLiteral("第 %1 次抽奖: %2").arg(counter).arg(what);
}

} // namespace DrawProof
