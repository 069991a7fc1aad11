/*
 * Builds the checkable people draw in pure functions, with no database involved. listText and
 * parseList turn the committed list into text and back. arrayHash and length fix the array once,
 * and participantAt maps an index onto it by running sums. round computes the hash and length
 * once, then calls next once per counter. next keeps rehashing with a growing attempt number until
 * the index lands on someone not yet drawn. weightOf is the single place weights are clamped, so
 * the text, the length and the index walk always agree.
 */
#include "core/draw/peoplepick.h"

#include "core/draw/drawproof.h"

#include <QSet>
#include <QtEndian>

#include <algorithm>

namespace PeoplePick
{

namespace
{

qint64 weightOf(const Eligibility::Entry &entry)
{
    // A weight of 0 or below counts as 1, and one above maxWeight counts as maxWeight; for example
    // 70000 becomes 65535.
    return std::clamp<qint64>(entry.weight, 1, maxWeight);
}

} // namespace

QString listText(const Entries &entries)
{
    QStringList parts;
    parts.reserve(entries.size());
    for (const Eligibility::Entry &entry : entries)
        parts << QStringLiteral("%1:%2").arg(entry.id).arg(weightOf(entry));
    return parts.join(QLatin1Char(','));
}

std::optional<Entries> parseList(const QString &text)
{
    Entries entries;
    // Empty text is the empty list rather than a failure, matching the "" that listText writes for
    // no entries.
    if (text.isEmpty())
        return entries;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QStringList fields = part.split(QLatin1Char(':'));
        bool idOk = false;
        bool weightOk = false;
        // A missing field reads as an empty string, whose conversion fails, so "7" alone is
        // refused.
        const int id = fields.value(0).toInt(&idOk);
        const qint64 weight = fields.value(1).toLongLong(&weightOk);
        // Only the form listText writes: no signs, spaces or leading zeros.
        if (fields.size() != 2 || !idOk || !weightOk || id < 1 || weight < 1 ||
            weight > maxWeight || QString::number(id) != fields[0] ||
            QString::number(weight) != fields[1])
            return std::nullopt;
        // Ids must rise strictly, which also refuses a repeated id.
        if (!entries.isEmpty() && entries.last().id >= id)
            return std::nullopt;
        entries.append({id, weight});
    }
    return entries;
}

QByteArray arrayHash(const Entries &entries)
{
    return DrawProof::sha256("tamsu-people\n" + listText(entries).toUtf8());
}

quint64 length(const Entries &entries)
{
    quint64 sum = 0;
    for (const Eligibility::Entry &entry : entries)
        sum += quint64(weightOf(entry));
    return sum;
}

int participantAt(const Entries &entries, quint64 index)
{
    // Walks the running sums: for (4 weight 2),(7 weight 3), indexes 0–1 give 4, 2–4 give 7, and 5
    // gives 0.
    for (const Eligibility::Entry &entry : entries) {
        const quint64 weight = quint64(weightOf(entry));
        if (index < weight)
            return entry.id;
        index -= weight;
    }
    return 0;
}

QByteArray attemptHash(const QByteArray &arrayHash, quint32 attempt)
{
    // Attempt 0 uses the array hash itself; later attempts hash it with the attempt number
    // appended as 4 big-endian bytes.
    if (attempt == 0)
        return arrayHash;
    QByteArray suffix(4, Qt::Uninitialized);
    qToBigEndian(attempt, suffix.data());
    return DrawProof::sha256(arrayHash + suffix);
}

int next(const QByteArray &seed, quint64 counter, const Entries &entries,
         const QByteArray &arrayHash, quint64 length, const QList<int> &drawn)
{
    const QSet<int> taken(drawn.begin(), drawn.end());
    const bool someoneLeft = std::any_of(entries.begin(), entries.end(), [&](const auto &entry) {
        return !taken.contains(entry.id);
    });
    // Without this guard the attempt loop below would never end once everyone has been drawn.
    if (!someoneLeft || length == 0)
        return 0;
    // Each attempt yields a fresh index; landing on an id already in drawn only costs one more
    // attempt.
    for (quint32 attempt = 0;; ++attempt) {
        const int id = participantAt(
            entries, DrawProof::pickIndex(seed, counter, attemptHash(arrayHash, attempt), length));
        if (!taken.contains(id))
            return id;
    }
}

QList<int> round(const QByteArray &seed, quint64 firstCounter, const Entries &entries, int winners)
{
    const QByteArray hash = arrayHash(entries);
    const quint64 size = length(entries);
    QList<int> drawn;
    // One counter per winner; the loop stops early when next returns 0, so fewer than `winners`
    // ids can come back.
    for (quint64 counter = firstCounter; drawn.size() < winners; ++counter) {
        const int id = next(seed, counter, entries, hash, size, drawn);
        if (id == 0)
            break;
        drawn << id;
    }
    return drawn;
}

} // namespace PeoplePick
