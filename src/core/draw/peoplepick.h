#pragma once

#include "core/people/eligibility.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The checkable pick of a people draw, built like the prize pick (DrawProof): the eligible
// participants in id order, each written "id:weight" and joined by ",", make the list. Its
// array hash is SHA-256("tamsu-people\n" ‖ list text in UTF-8) and its length the sum of the
// weights; index i falls to the participant whose running sum of weights first passes i.
// A round of n winners is the draws k, k + 1, … of a session over the same list. Attempt a
// (from 0) of draw k takes DrawProof::pickIndex(seed, k, H_a, length) with H_0 the array hash
// and H_a = SHA-256(H_0 ‖ a as 4 bytes big-endian); the first attempt landing on someone not
// yet drawn in the round wins, so nobody wins twice in a round and each of the others stays
// as likely as their weight says.
namespace PeoplePick
{

using Entries = QList<Eligibility::Entry>;

// A weight above this counts as this, so that no list can ask for an array beyond 64 bits.
inline constexpr qint64 maxWeight = 65535;

QString listText(const Entries &entries);
// Nothing for a broken text, ids below 1, weights outside 1..maxWeight or ids out of order.
std::optional<Entries> parseList(const QString &text);
QByteArray arrayHash(const Entries &entries);
QByteArray attemptHash(const QByteArray &arrayHash, quint32 attempt);
quint64 length(const Entries &entries);
// The participant id at an index; 0 beyond the array.
int participantAt(const Entries &entries, quint64 index);

// The winner of draw `counter` of a round over `entries` (hash and length as above) in which
// `drawn` were drawn before; 0 when nobody is left.
int next(const QByteArray &seed, quint64 counter, const Entries &entries,
         const QByteArray &arrayHash, quint64 length, const QList<int> &drawn);
// The winners of draws firstCounter, firstCounter + 1, … in order; as many as there are
// entries when `winners` is more.
QList<int> round(const QByteArray &seed, quint64 firstCounter, const Entries &entries, int winners);

} // namespace PeoplePick
