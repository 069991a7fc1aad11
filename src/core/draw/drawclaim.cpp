/*
 * Runs a draw session against the shared store: storing it with its seed sealed, taking audience
 * digits, claiming prizes, voiding the last claim, and catching up after a lost answer. The writes
 * take the stations' turn inside one transaction, and the in-memory Session takes them on only
 * after the commit. A write that fails leaves the Session as it was. resume replays logged draws
 * and events the session has not yet taken. claimAgain and voidLast use it when a commit may have
 * landed without the station learning of it.
 */
#include "core/draw/drawclaim.h"

#include "core/draw/drawseal.h"
#include "core/draw/sessionlog.h"
#include "core/draw/shownwins.h"
#include "core/people/ticketcheck.h"

#include "data/database.h"
#include "data/dberror.h"
#include "data/sqldialect.h"

#include <QLockFile>

#include <algorithm>

namespace DrawClaim
{

void prepareStore(const Database &db)
{
    try {
        SqlDialect::setJournal(db, SqlDialect::Journal::FlushedLog);
    } catch (const DbError &) {
        // The rollback journal stays; commits are just as durable, only slower.
    }
}

namespace
{

// Each round follows a place taken by someone else, so the prize list shrinks each time;
// a list that never settles is a store fault, not a draw.
constexpr int maxRounds = 1000;

} // namespace

using namespace SessionLog;

// A fresh seed and its SHA-256 hash; nothing is stored yet.
Session create()
{
    Session session;
    session.seed = DrawProof::newSeed();
    session.seedHash = DrawProof::sha256(session.seed);
    return session;
}

// Fixes the prize list the commitment covers: the drawable prizes in array order, as text, bound
// to the seed hash. A later claim whose list differs logs a change against it.
void commitPrizes(const Database &db, Session &session)
{
    session.expected = DrawProof::inArrayOrder(RandomArray::drawablePrizes(db));
    session.committedList = DrawCommit::listText(session.expected);
    session.commitment = DrawCommit::initial(session.seedHash, session.committedList);
}

void store(const Database &db, Session &session, const QString &startTime)
{
    // A session whose prizes are already committed keeps that commitment.
    if (session.commitment.isEmpty())
        commitPrizes(db, session);
    const DrawSeal::Key key = DrawSeal::userKey();
    session.chain = DrawCommit::Chain(session.commitment);
    Transaction tx(db);
    // Stations sharing a server take turns, so that each new id is one no other station took.
    SqlDialect::takeTurn(db, SqlDialect::Turn::Draws);
    session.id = nextId(db, QStringLiteral("DrawSession"));
    // The seed stays sealed until the session ends.
    db.exec(QStringLiteral("INSERT INTO DrawSession (ID, StartTime, Seed, SeedHash, Prizes,"
                           " Commitment, SealedSeed, KeyID, Station, ProofVersion)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {session.id, startTime, QStringLiteral(""), hex(session.seedHash),
             notNull(session.committedList), hex(session.commitment),
             hex(DrawSeal::seal(key, session.seed, session.seedHash)), key.id,
             notNull(session.station), session.proofVersion});
    tx.commit();
    // Held only once the row is committed, under the key's id and the session's id.
    session.running = DrawSeal::holdRunning(key.id, session.id);
}

QString setAudience(const Database &db, Session &session, const QString &digits)
{
    // A rejected input gives a message and changes nothing; success gives an empty string.
    if (!DrawCommit::isAudienceNumber(digits))
        return QStringLiteral("现场幸运数字须为 1 至 18 位数字");
    // Only before the first draw and before any event: id 0 means the session was never stored,
    // and a counter above 1 means a draw was made.
    if (session.id == 0 || session.nextCounter > 1 || session.eventsLogged > 0)
        return QStringLiteral("本场已经开始抽奖,不能再输入现场幸运数字");
    Transaction tx(db);
    // The event's id is one no other station takes meanwhile.
    SqlDialect::takeTurn(db, SqlDialect::Turn::Draws);
    logEvent(db, session, QStringLiteral("audience"), 0, {}, digits, {});
    db.exec(QStringLiteral("UPDATE DrawSession SET Audience = ? WHERE ID = ?"),
            {digits, session.id});
    tx.commit();
    // Memory follows the commit: the digits mix into the pick seed and join the chain as one more
    // logged event.
    session.audience = digits;
    session.mixedSeed = DrawCommit::pickSeed(session.seed, digits);
    session.chain.add(DrawCommit::audienceLine(digits));
    ++session.eventsLogged;
    return {};
}

// Brings the session up to what the store holds, taking events after the eventsLogged count and
// draws from nextCounter on, merged by draw count. Gives the text of each draw it replays.
QStringList resume(const Database &db, Session &session)
{
    // A lost commit may have logged a change before its draw, or a void after it; all join
    // the chain in order.
    const RecordSet events = db.query(
        QStringLiteral("SELECT AfterDraws, Time, Detail, Commitment, Kind, Reason FROM DrawEvent"
                       " WHERE SessionID = ? AND Seq > ? AND Kind IN (?, ?, ?) ORDER BY Seq"),
        {session.id, session.eventsLogged, QStringLiteral("change"), QStringLiteral("void"),
         QStringLiteral("people")});
    const RecordSet rs = db.query(
        QStringLiteral("SELECT l.Counter, p.JPName, l.Time, l.Prizes, l.ArrayHash, l.PickedIndex,"
                       " l.PrizeID, l.LuckListID, l.Participant FROM DrawLog l"
                       " LEFT JOIN JPList p ON p.ID = l.PrizeID"
                       " WHERE l.SessionID = ? AND l.Counter >= ? ORDER BY l.Counter"),
        {session.id, session.nextCounter});
    QStringList unknown;
    qsizetype event = 0;
    // Applies, in Seq order, each event logged after at most the given number of draws; the index
    // carries over between calls, so each event is applied once.
    const auto eventsUpTo = [&](qint64 draws) {
        for (; event < events.rows().size() && events.rows().at(event).at(0).toLongLong() <= draws;
             ++event) {
            // Event columns: 0 AfterDraws, 1 Time, 2 Detail, 3 Commitment, 4 Kind, 5 Reason.
            const QVariantList &e = events.rows().at(event);
            if (e.at(4).toString() == QLatin1String("people")) {
                takePeople(session, e.at(0).toLongLong(), e.at(1).toString(), e.at(2).toString(),
                           QByteArray::fromHex(e.at(3).toString().toLatin1()));
                continue;
            }
            if (e.at(4).toString() == QLatin1String("void")) {
                // A void's Detail holds the counter of the voided draw, as voidLast writes it.
                const qint64 counter = e.at(2).toLongLong();
                const RecordSet drawn =
                    db.query(QStringLiteral("SELECT PrizeID, Prizes FROM DrawLog"
                                            " WHERE SessionID = ? AND Counter = ?"),
                             {session.id, counter});
                // Only the last draw is voided; the session knows its list, also a pick's.
                const QString prizes = session.voidable && session.voidable->counter == counter
                                           ? session.voidable->prizes
                                           : drawn.value(1).toString();
                takeVoid(session, e.at(0).toLongLong(), e.at(1).toString(), counter,
                         e.at(5).toString(), drawn.value(0).toInt(), prizes);
                continue;
            }
            takeChange(session, e.at(0).toLongLong(), e.at(1).toString(), e.at(2).toString(),
                       QByteArray::fromHex(e.at(3).toString().toLatin1()));
        }
    };
    for (const QVariantList &row : rs.rows()) {
        const qint64 counter = row.at(0).toLongLong();
        // Events logged after two draws are applied before draw 3 is replayed.
        eventsUpTo(counter - 1);
        unknown << DrawProof::drawText(counter, row.at(1).toString());
        // A people round's pick keeps no prize list; its index is the participant's id.
        if (row.at(3).toString().isEmpty()) {
            takePick(session, counter, row.at(2).toString(), row.at(5).toInt(),
                     row.at(8).toString(), row.at(6).toInt(), row.at(7).toLongLong());
            continue;
        }
        takeDraw(session, counter, row.at(2).toString(), row.at(3).toString(),
                 row.at(4).toString().trimmed(), row.at(5).toLongLong(), row.at(6).toInt(),
                 row.at(7).toLongLong(), row.at(8).toString());
    }
    // Events after the last replayed draw, such as a void, join too.
    eventsUpTo(session.nextCounter - 1);
    return unknown;
}

// Reveals the seed and stores the draw count and final chain hash; a nextCounter of 6 records 5
// draws.
void close(const Database &db, Session &session, const QString &endTime)
{
    db.exec(QStringLiteral("UPDATE DrawSession SET EndTime = ?, Seed = ?, DrawCount = ?,"
                           " ChainHash = ? WHERE ID = ?"),
            {endTime, hex(session.seed), session.nextCounter - 1, hex(session.chain.hash()),
             session.id});
    session.running.reset();
}

// Keeps arrayText under the array-order text of the stored prizes.
void keepArrayHash(Session &session, const DrawProof::Prizes &stored, const QString &arrayText)
{
    session.arrayHashes.ofArray(DrawProof::prizesText(DrawProof::inArrayOrder(stored)), arrayText);
}

std::optional<Pick> pickNext(Session &session, const DrawProof::Prizes &stored)
{
    const DrawProof::Prizes order = DrawProof::inArrayOrder(stored);
    const quint64 length = DrawProof::arrayLength(order);
    // No place left in any prize: there is nothing to pick.
    if (length == 0)
        return std::nullopt;
    Pick pick;
    pick.order = order;
    pick.prizes = DrawProof::prizesText(order);
    pick.arrayHash = session.arrayHashes.of(pick.prizes, order);
    // The index comes from the pick seed, this draw's counter and the array's hash, and falls
    // among length places.
    pick.index = DrawProof::pickIndex(session.pickSeed(), quint64(session.nextCounter),
                                      pick.arrayHash, length);
    pick.prizeId = DrawProof::prizeAt(order, pick.index);
    return pick;
}

// Claims one pick in a single transaction. Gives nothing when the prize's last place went
// meanwhile, so claim can pick again, and throws when the holder's ticket is used up.
std::optional<Claimed> commit(const Database &db, Session &session, const Pick &pick,
                              const QString &time, const Holder &holder)
{
    Transaction tx(db);
    // In turn with the other stations of a server: the highest record and log ids read
    // below are then this claim's own.
    SqlDialect::takeTurn(db, SqlDialect::Turn::Draws);
    // Exactly one row changed means a place was still there and is now taken.
    if (db.exec(QStringLiteral("UPDATE JPList SET JXNum = JXNum - 1 WHERE ID = ? AND JXNum > 0"),
                {pick.prizeId}) != 1)
        return std::nullopt;
    // The guard keeps a ticket's last draw from going to two stations at once.
    if (holder.id != 0 &&
        db.exec(QStringLiteral("UPDATE UserList SET Used = Used + 1, JxID = ? WHERE ID = ?"
                               " AND Used < Entries"),
                {pick.prizeId, holder.id}) != 1)
        throw DbError(TicketCheck::usedUpMessage(holder.code));
    // Taken on only once committed, so a claim that fails leaves the session as it was.
    Session after = session;
    // A list other than the committed one is logged as a change at the current draw count, before
    // this draw's log row.
    const qint64 drawsSoFar = session.nextCounter - 1;
    const QString list = DrawCommit::listText(pick.order);
    const bool changed = list != DrawCommit::listText(session.expected);
    if (changed) {
        const QByteArray commitment = DrawCommit::changed(session.commitment, drawsSoFar, list);
        logEvent(db, session, QStringLiteral("change"), drawsSoFar, time, list, commitment);
        takeChange(after, drawsSoFar, time, list, commitment);
    }
    // Not yet shown: the stage lands on it only after this commit.
    db.exec(QStringLiteral("INSERT INTO LuckList (jpID, jpTime, Station, Shown, ParticipantID)"
                           " VALUES (?, ?, ?, ?, ?)"),
            {pick.prizeId, time, notNull(session.station), int(ShownWins::Shown::No), holder.id});
    Claimed claimed;
    claimed.counter = session.nextCounter;
    claimed.pick = pick;
    // Record ids only grow, so inside this transaction the highest is ours.
    claimed.luckListId =
        db.query(QStringLiteral("SELECT MAX(ID) FROM LuckList")).value(0).toLongLong();
    // A draw with no holder logs an empty participant.
    const QString participant = holder.id != 0 ? notNull(holder.code) : QStringLiteral("");
    db.exec(QStringLiteral("INSERT INTO DrawLog (ID, SessionID, Counter, Prizes, ArrayHash,"
                           " PickedIndex, PrizeID, LuckListID, Time, Participant)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {nextId(db, QStringLiteral("DrawLog")), session.id, claimed.counter, pick.prizes,
             hex(pick.arrayHash), qint64(pick.index), pick.prizeId, claimed.luckListId, time,
             participant});
    // Only after the commit does the copy take this draw and replace the caller's session.
    tx.commit();
    takeDraw(after, claimed.counter, time, pick.prizes, hex(pick.arrayHash), qint64(pick.index),
             pick.prizeId, claimed.luckListId, participant);
    session = std::move(after);
    // Tells the caller a change was logged with this draw.
    claimed.changed = changed;
    return claimed;
}

// Picks from the prizes as they stand and commits, again each time another station took the picked
// place first. Gives nothing when no prize is left.
std::optional<Claimed> claim(const Database &db, Session &session, const QString &time,
                             const Holder &holder)
{
    // After 1000 rounds without a claim it throws instead of looping on.
    for (int round = 0; round < maxRounds; ++round) {
        const std::optional<Pick> pick = pickNext(session, RandomArray::drawablePrizes(db));
        if (!pick)
            return std::nullopt;
        // Its last place gone meanwhile: pick again from the prizes left.
        if (auto claimed = commit(db, session, *pick, time, holder))
            return claimed;
    }
    throw DbError(QStringLiteral("奖项数量不断变化,无法完成抽奖"));
}

// For a retry after a claim whose answer was lost. When this counter is already logged, the
// session replays it and the logged pick is given back, so nothing is drawn twice.
std::optional<Claimed> claimAgain(const Database &db, Session &session, const QString &time,
                                  const Holder &holder)
{
    const qint64 counter = session.nextCounter;
    const RecordSet logged = db.query(
        QStringLiteral("SELECT Prizes, ArrayHash, PickedIndex, PrizeID, LuckListID FROM DrawLog"
                       " WHERE SessionID = ? AND Counter = ?"),
        {session.id, counter});
    // Not logged: the earlier claim never landed, so claim now.
    if (logged.isEmpty())
        return claim(db, session, time, holder);
    resume(db, session);
    const QVariantList &row = logged.rows().first();
    Claimed claimed;
    claimed.counter = counter;
    claimed.pick.prizes = row.at(0).toString();
    claimed.pick.arrayHash = QByteArray::fromHex(row.at(1).toString().toLatin1());
    claimed.pick.index = row.at(2).toULongLong();
    claimed.pick.prizeId = row.at(3).toInt();
    claimed.luckListId = row.at(4).toLongLong();
    return claimed;
}

QString prizeName(const Database &db, int prizeId)
{
    return db.query(QStringLiteral("SELECT JPName FROM JPList WHERE ID = ?"), {prizeId})
        .value(0)
        .toString()
        .trimmed();
}

// Voids the session's last claim and gives its place back. Gives the counter and prize with an
// empty message on success; with nothing to void, zeros and a message.
Voided voidLast(const Database &db, Session &session, const QString &time, const Void &choice)
{
    if (!session.voidable)
        return {0, 0, QStringLiteral("本场还没有可以作废的抽奖")};
    const Session::LastDraw last = *session.voidable;
    {
        Transaction tx(db);
        SqlDialect::takeTurn(db, SqlDialect::Turn::Draws);
        // The guard gives the place back once, however many stations void the same record.
        if (db.exec(QStringLiteral("UPDATE LuckList SET VoidTime = ?, VoidReason = ?"
                                   " WHERE ID = ? AND VoidTime = ''"),
                    {time, notNull(choice.reason), last.luckListId}) == 1) {
            db.exec(QStringLiteral("UPDATE JPList SET JXNum = JXNum + 1 WHERE ID = ?"),
                    {last.prizeId});
            // The record names who won, so the holder's ticket is set back too; 0 means no holder.
            const qint64 participant =
                db.query(QStringLiteral("SELECT ParticipantID FROM LuckList WHERE ID = ?"),
                         {last.luckListId})
                    .value(0)
                    .toLongLong();
            if (participant != 0) {
                // keepDraw gives the holder back the use this draw took.
                if (choice.keepDraw)
                    db.exec(QStringLiteral(
                                "UPDATE UserList SET Used = Used - 1 WHERE ID = ? AND Used > 0"),
                            {participant});
                // The prize it names is the participant's latest win still standing, if any.
                db.exec(QStringLiteral("UPDATE UserList SET JxID = COALESCE((SELECT jpID FROM"
                                       " LuckList WHERE ParticipantID = ? AND VoidTime = ''"
                                       " ORDER BY ID DESC LIMIT 1), 0) WHERE ID = ? AND JxID = ?"),
                        {participant, participant, last.prizeId});
            }
            // Logged with the voided draw's counter as its detail, at the current draw count.
            const qint64 drawsSoFar = session.nextCounter - 1;
            logEvent(db, session, QStringLiteral("void"), drawsSoFar, time,
                     QString::number(last.counter), {}, notNull(choice.reason));
            tx.commit();
            takeVoid(session, drawsSoFar, time, last.counter, notNull(choice.reason), last.prizeId,
                     last.prizes);
            return {last.counter, last.prizeId, {}};
        }
    }
    // Voided meanwhile, maybe by this very station whose answer was lost: its entry joins the
    // chain. Or the record was deleted in the records window.
    resume(db, session);
    // Either way, this draw can no longer be voided from here.
    session.voidable.reset();
    // The message tells a void done elsewhere from a record that was deleted.
    const bool recorded =
        !db.query(QStringLiteral("SELECT ID FROM LuckList WHERE ID = ?"), {last.luckListId})
             .isEmpty();
    return {last.counter, last.prizeId,
            recorded ? QStringLiteral("这次抽奖已经作废")
                     : QStringLiteral("这次抽奖的中奖记录已被删除,无法作废")};
}

} // namespace DrawClaim
