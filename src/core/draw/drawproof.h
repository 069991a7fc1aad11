#pragma once

#include "core/draw/randomarray.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The checkable pick: a secret seed fixed (and its SHA-256 shown) before the first draw
// decides every winner of a draw session, so anyone holding the seed afterwards can redo
// each pick.
//
// The array of a draw is the drawable prizes in array order, each id written as often as
// its weight, joined by "|" ("5|3|3"); its canonical bytes are that text in UTF-8 and the
// array hash is their SHA-256. Draw k (from 1) of a session uses
//   message = k as 8 bytes big-endian ‖ array hash (32 bytes)
//   block_0 = HMAC-SHA-256(seed, message), block_r = HMAC-SHA-256(seed, message ‖ r as 4 bytes
//   big-endian) for r = 1, 2, ...
// and takes the first 8 bytes of a block, big-endian, as x. With n entries and
// limit = 2^64 - (2^64 mod n), the first block with x < limit gives index x mod n, so every
// index is equally likely. The winner is the prize at that index of the array.
namespace DrawProof
{

inline constexpr int seedSize = 32;
// SHA-256: the seed's hash and the array hash.
inline constexpr int hashSize = 32;

// 32 bytes from the system's secure generator.
QByteArray newSeed();
// `size` bytes (a multiple of 4) from the system's secure generator.
QByteArray secureRandom(int size);
QByteArray sha256(const QByteArray &data);
QByteArray hmacSha256(const QByteArray &key, const QByteArray &message);
// The first 16 hex digits of the hash in groups of four: "a1b2 c3d4 e5f6 0718".
QString commitmentText(const QByteArray &seedHash);
// As the stage shows it: "种子哈希: a1b2 c3d4 e5f6 0718".
QString commitmentCaption(const QByteArray &seedHash);

using Prizes = QList<RandomArray::Item>;

// The drawable prizes (as RandomArray::drawablePrizes gives them) in array order.
Prizes inArrayOrder(const Prizes &stored);
// "id:weight,…" in array order, as the log keeps it; parse gives nothing for a broken text
// and for ids and weights the program never draws with (beyond 16 bits, weights below 1), as
// a log from elsewhere could otherwise ask for an array of any size.
QString prizesText(const Prizes &arrayOrder);
std::optional<Prizes> parsePrizes(const QString &text);
// The same text RandomArray::build gives for the stored order.
QString arrayText(const Prizes &arrayOrder);
QByteArray arrayHash(const Prizes &arrayOrder);
quint64 arrayLength(const Prizes &arrayOrder);

// The hash of the last prizes' array, kept while they stay the same: hashing a long array
// costs milliseconds, and it changes only when a prize runs out.
class ArrayHashCache
{
public:
    // The array hash of these prizes (their text and list in array order).
    QByteArray of(const QString &prizesText, const Prizes &arrayOrder);
    // The same from their array already built (arrayText of the prizes).
    QByteArray ofArray(const QString &prizesText, const QString &arrayText);
    bool holds(const QString &prizesText) const;

private:
    QString m_prizesText;
    QByteArray m_hash;
};

// The index for draw `counter` in an array of `length` (> 0) entries with this hash.
quint64 pickIndex(const QByteArray &seed, quint64 counter, const QByteArray &arrayHash,
                  quint64 length);
// The prize id at an index of the array; 0 when the index lies beyond it.
int prizeAt(const Prizes &arrayOrder, quint64 index);

// One draw of a session in words: "第 3 次抽奖: 电视机".
QString drawText(qint64 counter, const QString &what);

} // namespace DrawProof
