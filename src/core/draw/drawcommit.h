#pragma once

#include "core/draw/drawproof.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What a draw session commits to before its first draw, and the chain over its log.
//
// The committed prize list is the drawable prizes in array order, each "id:weight:places",
// joined by ",". Before the first draw the stage shows the commitment
//   C0 = SHA-256("tamsu-draw-commit\n" ‖ hex(SHA-256(seed)) ‖ "\n" ‖ list).
// Version 3 adds the participant's code to each draw and logs the void of the last draw,
// which gives its prize's place back to the expected list.
// When, before draw k + 1, the drawable prizes differ from the expected ones (the last
// committed list less each place drawn since), a change is logged first:
//   Cnew = SHA-256("tamsu-draw-change\n" ‖ hex(Cprev) ‖ "\n" ‖ k ‖ "\n" ‖ new list).
// An audience's number mixes into the seed: every pick uses HMAC-SHA-256(seed, digits).
// The entries of the log, each as its line of the proof file, are chained from H0 = C0 by
// Hi = SHA-256(H(i-1) ‖ line); the session's end stores the number of draws and the last H.
namespace DrawCommit
{

QString listText(const DrawProof::Prizes &arrayOrder);
// Nothing for a broken list, ids or weights beyond 1..65535 and places below 1.
std::optional<DrawProof::Prizes> parseList(const QString &text);

QByteArray initial(const QByteArray &seedHash, const QString &list);
QByteArray changed(const QByteArray &previous, qint64 draws, const QString &list);
// A people round opening after `draws` draws over the participants' "id:weight,…" list:
//   Cnew = SHA-256("tamsu-draw-people\n" ‖ hex(Cprev) ‖ "\n" ‖ draws ‖ "\n" ‖ prize ‖ "\n" ‖ list).
QByteArray people(const QByteArray &previous, qint64 draws, int prizeId, const QString &list);

// The expected list after a draw of this prize: one place less, gone at none.
void takePlace(DrawProof::Prizes &expected, int prizeId);

// 1 to 18 decimal digits, nothing else.
bool isAudienceNumber(const QString &digits);
// The seed the picks use: the session's own, or mixed with the audience's number.
QByteArray pickSeed(const QByteArray &seed, const QString &audience);

// A void of draw `counter` gives its prize's place back: one more, or the prize put back at
// the place it had in that draw's "id:weight,…" list, with one place.
void returnPlace(DrawProof::Prizes &expected, int prizeId, const QString &drawnPrizes);

// A free text as a field of a proof line (a participant's code, a void's reason): the bytes
// 0x00-0x1f, 0x7f, "%" and "\" of its UTF-8 become "%" and two lower-case hex digits, so any
// text stays one field of one line.
QString encodeField(const QString &text);
// Nothing unless the field is exactly what encodeField writes.
std::optional<QString> decodeField(const QString &field);

// The log's entries as the proof file writes them (no line end).
QString audienceLine(const QString &digits);
QString changeLine(qint64 draws, const QString &time, const QString &list,
                   const QByteArray &commitment);
// A draw line of version 2, or with `participant` (its code, "" for none) one of version 3.
QString drawLine(qint64 counter, const QString &time, const QString &prizes,
                 const QString &arrayHashHex, qint64 index, int prizeId,
                 const std::optional<QString> &participant = std::nullopt);
QString voidLine(qint64 draws, const QString &time, qint64 counter, const QString &reason);
// A people round's opening: `detail` is "prize id\twanted\tlist", as DrawEvent keeps it.
QString peopleDetail(int prizeId, int wanted, const QString &list);
QString peopleLine(qint64 draws, const QString &time, const QString &detail,
                   const QByteArray &commitment);
// One winner of a people round, by the session's draw counter; the code encoded.
QString pickLine(qint64 counter, const QString &time, int participantId, const QString &code);

class Chain
{
public:
    Chain() = default;
    explicit Chain(const QByteArray &start) : m_hash(start) {}
    void add(const QString &line);
    const QByteArray &hash() const { return m_hash; }

private:
    QByteArray m_hash;
};

// As the stage shows it: "抽奖承诺: a1b2 c3d4 e5f6 0718".
QString caption(const QByteArray &commitment);

} // namespace DrawCommit
