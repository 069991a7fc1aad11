#include "core/draw/drawclaim.h"

#include "core/draw/shownwins.h"

#include "data/database.h"
#include "data/dberror.h"
#include "data/sqldialect.h"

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

qint64 nextId(const Database &db, const QString &table)
{
    return db.query(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM %1").arg(table))
        .value(0)
        .toLongLong();
}

// The drivers bind a null text as NULL, which the column refuses.
QString notNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

Session create()
{
    Session session;
    session.seed = DrawProof::newSeed();
    session.seedHash = DrawProof::sha256(session.seed);
    return session;
}

void store(const Database &db, Session &session, const QString &startTime)
{
    Transaction tx(db);
    // Stations sharing a server take turns, so that each new id is one no other station took.
    SqlDialect::takeTurn(db, SqlDialect::Turn::Draws);
    session.id = nextId(db, QStringLiteral("DrawSession"));
    db.exec(QStringLiteral("INSERT INTO DrawSession (ID, StartTime, Seed, SeedHash)"
                           " VALUES (?, ?, ?, ?)"),
            {session.id, startTime, QString::fromLatin1(session.seed.toHex()),
             QString::fromLatin1(session.seedHash.toHex())});
    tx.commit();
}

QStringList resume(const Database &db, Session &session)
{
    const RecordSet rs =
        db.query(QStringLiteral("SELECT l.Counter, p.JPName FROM DrawLog l"
                                " LEFT JOIN JPList p ON p.ID = l.PrizeID"
                                " WHERE l.SessionID = ? AND l.Counter >= ? ORDER BY l.Counter"),
                 {session.id, session.nextCounter});
    QStringList unknown;
    for (const QVariantList &row : rs.rows()) {
        const qint64 counter = row.at(0).toLongLong();
        unknown << DrawProof::drawText(counter, row.at(1).toString());
        session.nextCounter = std::max(session.nextCounter, counter + 1);
    }
    return unknown;
}

void close(const Database &db, const Session &session, const QString &endTime)
{
    db.exec(QStringLiteral("UPDATE DrawSession SET EndTime = ? WHERE ID = ?"),
            {endTime, session.id});
}

void keepArrayHash(Session &session, const DrawProof::Prizes &stored, const QString &arrayText)
{
    session.arrayHashes.ofArray(DrawProof::prizesText(DrawProof::inArrayOrder(stored)), arrayText);
}

std::optional<Pick> pickNext(Session &session, const DrawProof::Prizes &stored)
{
    const DrawProof::Prizes order = DrawProof::inArrayOrder(stored);
    const quint64 length = DrawProof::arrayLength(order);
    if (length == 0)
        return std::nullopt;
    Pick pick;
    pick.prizes = DrawProof::prizesText(order);
    pick.arrayHash = session.arrayHashes.of(pick.prizes, order);
    pick.index =
        DrawProof::pickIndex(session.seed, quint64(session.nextCounter), pick.arrayHash, length);
    pick.prizeId = DrawProof::prizeAt(order, pick.index);
    return pick;
}

std::optional<Claimed> commit(const Database &db, Session &session, const Pick &pick,
                              const QString &time)
{
    Transaction tx(db);
    // In turn with the other stations of a server: the highest record and log ids read
    // below are then this claim's own.
    SqlDialect::takeTurn(db, SqlDialect::Turn::Draws);
    if (db.exec(QStringLiteral("UPDATE JPList SET JXNum = JXNum - 1 WHERE ID = ? AND JXNum > 0"),
                {pick.prizeId}) != 1)
        return std::nullopt;
    // Not yet shown: the stage lands on it only after this commit.
    db.exec(QStringLiteral("INSERT INTO LuckList (jpID, jpTime, Station, Shown)"
                           " VALUES (?, ?, ?, ?)"),
            {pick.prizeId, time, notNull(session.station), int(ShownWins::Shown::No)});
    Claimed claimed;
    claimed.counter = session.nextCounter;
    claimed.pick = pick;
    // Record ids only grow, so inside this transaction the highest is ours.
    claimed.luckListId =
        db.query(QStringLiteral("SELECT MAX(ID) FROM LuckList")).value(0).toLongLong();
    db.exec(QStringLiteral("INSERT INTO DrawLog (ID, SessionID, Counter, Prizes, ArrayHash,"
                           " PickedIndex, PrizeID, LuckListID, Time)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {nextId(db, QStringLiteral("DrawLog")), session.id, claimed.counter, pick.prizes,
             QString::fromLatin1(pick.arrayHash.toHex()), qint64(pick.index), pick.prizeId,
             claimed.luckListId, time});
    tx.commit();
    ++session.nextCounter;
    return claimed;
}

std::optional<Claimed> claim(const Database &db, Session &session, const QString &time)
{
    for (int round = 0; round < maxRounds; ++round) {
        const std::optional<Pick> pick = pickNext(session, RandomArray::drawablePrizes(db));
        if (!pick)
            return std::nullopt;
        // Its last place gone meanwhile: pick again from the prizes left.
        if (auto claimed = commit(db, session, *pick, time))
            return claimed;
    }
    throw DbError(QStringLiteral("奖项数量不断变化,无法完成抽奖"));
}

std::optional<Claimed> claimAgain(const Database &db, Session &session, const QString &time)
{
    const RecordSet logged = db.query(
        QStringLiteral("SELECT Prizes, ArrayHash, PickedIndex, PrizeID, LuckListID FROM DrawLog"
                       " WHERE SessionID = ? AND Counter = ?"),
        {session.id, session.nextCounter});
    if (logged.isEmpty())
        return claim(db, session, time);
    const QVariantList &row = logged.rows().first();
    Claimed claimed;
    claimed.counter = session.nextCounter;
    claimed.pick.prizes = row.at(0).toString();
    claimed.pick.arrayHash = QByteArray::fromHex(row.at(1).toString().toLatin1());
    claimed.pick.index = row.at(2).toULongLong();
    claimed.pick.prizeId = row.at(3).toInt();
    claimed.luckListId = row.at(4).toLongLong();
    ++session.nextCounter;
    return claimed;
}

} // namespace DrawClaim
