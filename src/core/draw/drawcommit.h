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

// The expected list after a draw of this prize: one place less, gone at none.
void takePlace(DrawProof::Prizes &expected, int prizeId);

// 1 to 18 decimal digits, nothing else.
bool isAudienceNumber(const QString &digits);
// The seed the picks use: the session's own, or mixed with the audience's number.
QByteArray pickSeed(const QByteArray &seed, const QString &audience);

// The log's entries as the proof file writes them (no line end).
QString audienceLine(const QString &digits);
QString changeLine(qint64 draws, const QString &time, const QString &list,
                   const QByteArray &commitment);
QString drawLine(qint64 counter, const QString &time, const QString &prizes,
                 const QString &arrayHashHex, qint64 index, int prizeId);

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
