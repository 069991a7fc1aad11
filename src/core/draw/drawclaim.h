#pragma once

#include "core/draw/drawcommit.h"
#include "core/draw/drawproof.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Database;
class QLockFile;

// A draw session and the claim of each win at the stop: the pick from the session's seed,
// the prize's place, the record and the log entry, all in one transaction.
namespace DrawClaim
{

inline constexpr int currentProofVersion = 3;

struct Session {
    qint64 id = 0;
    QByteArray seed;
    QByteArray seedHash;
    // The counter of the next recorded draw.
    qint64 nextCounter = 1;
    // The station whose wins these are, written with each record.
    QString station;
    // Filled at the start of a draw, so that the stop finds the array's hash ready.
    DrawProof::ArrayHashCache arrayHashes;

    // The prize list committed at the start, and the latest commitment (C0 or the last
    // change's).
    QString committedList;
    QByteArray commitment;
    // The prizes the next draw expects, in array order.
    DrawProof::Prizes expected;
    QString audience;
    // The seed mixed with the audience's number; the picks use it once there is one.
    QByteArray mixedSeed;
    DrawCommit::Chain chain;
    // The order number of the last logged event.
    qint64 eventsLogged = 0;
    // Tells every copy of the program that the session runs, until the session is dropped.
    std::shared_ptr<QLockFile> running;
    // The proof file's version the session is logged for (see DrawCommit).
    int proofVersion = currentProofVersion;
    // The session's last draw while it may still be voided.
    struct LastDraw {
        qint64 counter = 0;
        qint64 luckListId = 0;
        int prizeId = 0;
        QString prizes;
        // The participant's code; "" for none.
        QString participant;
    };
    std::optional<LastDraw> voidable;

    const QByteArray &pickSeed() const { return audience.isEmpty() ? seed : mixedSeed; }
};

// Makes each commit one flush of a write-ahead log, so a win is on disk in about a
// millisecond instead of a journal's several flushes. Harmless when it cannot be set;
// nothing on a server.
void prepareStore(const Database &db);

// A new session with a fresh seed, not yet stored.
Session create();
// Commits the session to the drawable prizes now: its list and C0, shown before the first
// draw. Throws DbError.
void commitPrizes(const Database &db, Session &session);
// Stores the session, giving it its id; done before any draw. The prizes are committed first
// unless they already are; the seed is stored sealed by the user's key. Throws DbError.
void store(const Database &db, Session &session, const QString &startTime);
// Logs the audience's number and mixes it into the seed of every pick. Refused (the reason in
// words) after the first draw, for a second number and for anything but 1 to 18 digits.
// Throws DbError.
QString setAudience(const Database &db, Session &session, const QString &digits);
// After a lost connection: a claim whose commit reached the store though its answer did not
// is counted, so that the next draw takes the next counter. Returns such draws in words
// ("第 3 次抽奖: 电视机"), since the operator was told they were not recorded.
// Throws DbError.
QStringList resume(const Database &db, Session &session);
// Ends the session: its end time, number of draws and chain hash, and the seed in the clear.
// Throws DbError.
void close(const Database &db, Session &session, const QString &endTime);

// At the start of a draw, with the array just built for the stage from these drawable prizes
// (stored order): its hash is kept, so that the stop need not build and hash it again.
void keepArrayHash(Session &session, const DrawProof::Prizes &stored, const QString &arrayText);

struct Pick {
    QString prizes; // "id:weight,…" in array order
    // The drawable prizes the pick was made from, in array order with their places.
    DrawProof::Prizes order;
    QByteArray arrayHash;
    quint64 index = 0;
    int prizeId = 0;
};
// The pick of the session's next draw from these drawable prizes (stored order); nothing
// when none can be drawn.
std::optional<Pick> pickNext(Session &session, const DrawProof::Prizes &stored);

// The participant a draw is for, by ticket; id 0 for a draw for nobody in particular.
struct Holder {
    int id = 0;
    QString code;
};

struct Claimed {
    qint64 counter = 0;
    Pick pick;
    qint64 luckListId = 0;
    // The prizes differed from the expected ones: a change was logged before the draw.
    bool changed = false;
};
// In one transaction: one place of the picked prize, its LuckList row and the DrawLog entry,
// preceded by a change entry when the prizes differ from the expected ones; for a holder
// also one of its draws, and the record names it. Nothing, and nothing changed, when the
// prize has no place left by now. Throws DbError, having changed nothing, also when the
// holder has no draw left by now.
std::optional<Claimed> commit(const Database &db, Session &session, const Pick &pick,
                              const QString &time, const Holder &holder = {});

// Reads the drawable prizes, picks and, in one transaction, takes one place of the prize,
// adds its LuckList row and the DrawLog entry. When the prize's last place went meanwhile
// it picks again from what is left. Nothing when no prize can be drawn. Throws DbError;
// nothing is changed then.
std::optional<Claimed> claim(const Database &db, Session &session, const QString &time,
                             const Holder &holder = {});

// The stop's claim once more, after the connection was lost during it and made anew: when
// the lost attempt's commit reached the store, that win as stored (it is this draw's);
// otherwise the draw is claimed now. Throws DbError.
std::optional<Claimed> claimAgain(const Database &db, Session &session, const QString &time,
                                  const Holder &holder = {});

// The prize's name as the records list it; "" for none. Throws DbError.
QString prizeName(const Database &db, int prizeId);

// The operator's void of the session's last draw: its winner is absent or declines.
struct Void {
    QString reason = defaultVoidReason;
    // The participant may draw again: the draw spent on the voided win is given back.
    bool keepDraw = true;
    inline static const QString defaultVoidReason = QStringLiteral("未到场");
};
struct Voided {
    qint64 counter = 0;
    int prizeId = 0;
    // Why nothing was voided, in words; "" when it was.
    QString refusal;
};
// In one transaction: the last draw's record is marked void, its prize's place returns, the
// participant's draw returns as chosen, and a void entry is logged and chained. Refused,
// having changed nothing, when the session has no draw that may be voided or another station
// voided the record meanwhile. Throws DbError, having changed nothing.
Voided voidLast(const Database &db, Session &session, const QString &time, const Void &choice);

} // namespace DrawClaim
