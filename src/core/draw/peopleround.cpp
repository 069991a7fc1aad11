/*
 * Opens and claims people rounds against the store, keeping the in-memory session in step with
 * what was committed. openRound and commitPicks each run inside one transaction that holds the
 * Draws turn. Each re-reads the drawable prizes, logs a change entry when they differ from the
 * expected ones, then writes its own rows. Each works on a copy of the session, `after`, which is
 * moved into place only after commit, so a throw leaves the caller's session as it was. claim
 * computes the winners from the session seed and counters before writing. When the store refuses
 * them, it opens the round again over the fresh list. claimAgain returns the stored winners of a
 * claim whose commit did land.
 */
#include "core/draw/peopleround.h"

#include "core/draw/drawcommit.h"
#include "core/draw/randomarray.h"
#include "core/draw/sessionlog.h"
#include "core/draw/shownwins.h"
#include "data/database.h"
#include "data/sqldialect.h"

#include <algorithm>

namespace PeopleRound
{

using namespace SessionLog;

namespace
{

// The names, groups and codes of the eligible, both lists in id order.
QList<Person> peopleOf(const Database &db, const PeoplePick::Entries &entries)
{
    // Merges two lists that are both in id order: the coded users and the eligible entries. The
    // entry cursor `at` only moves on a match.
    const RecordSet rs = db.query(QStringLiteral(
        "SELECT ID, Code, Name, GroupName FROM UserList WHERE Code IS NOT NULL ORDER BY ID"));
    QList<Person> people;
    people.reserve(entries.size());
    qsizetype at = 0;
    for (const QVariantList &row : rs.rows()) {
        // Every entry has been matched, so the remaining rows are not needed.
        if (at == entries.size())
            break;
        const int id = row.at(0).toInt();
        if (id != entries.at(at).id)
            continue;
        people.append({id, row.at(1).toString(), row.at(2).toString(), row.at(3).toString()});
        ++at;
    }
    return people;
}

std::optional<RandomArray::Item> drawable(const DrawProof::Prizes &prizes, int prizeId)
{
    const auto it = std::find_if(prizes.cbegin(), prizes.cend(),
                                 [&](const RandomArray::Item &p) { return p.id == prizeId; });
    return it == prizes.cend() ? std::nullopt : std::optional<RandomArray::Item>(*it);
}

// Logs a change entry first when the prizes differ from the ones the session expects.
void logChangeIfAny(const Database &db, const DrawClaim::Session &session,
                    DrawClaim::Session &after, const DrawProof::Prizes &prizes, const QString &time)
{
    const QString list = DrawCommit::listText(prizes);
    // The texts are compared: the same list of prizes and places means no change entry is needed.
    if (list == DrawCommit::listText(session.expected))
        return;
    // nextCounter is one past the last draw, so a nextCounter of 5 means 4 draws so far.
    const qint64 drawsSoFar = session.nextCounter - 1;
    const QByteArray commitment = DrawCommit::changed(session.commitment, drawsSoFar, list);
    logEvent(db, session, QStringLiteral("change"), drawsSoFar, time, list, commitment);
    takeChange(after, drawsSoFar, time, list, commitment);
}

enum class Count { Exact, AtMost };

Opened openRound(const Database &db, DrawClaim::Session &session, int prizeId, int wanted,
                 const Eligibility::Rule &rule, const QString &time, Count count)
{
    // A session id of 0 means the session was never stored.
    if (session.id == 0)
        return {std::nullopt, QStringLiteral("抽奖尚未开场")};
    if (wanted < 1 || wanted > maxWinners)
        return {std::nullopt, QStringLiteral("每轮抽取 1 至 %1 人").arg(maxWinners)};
    Round round;
    round.prizeId = prizeId;
    round.rule = rule;
    round.entries = Eligibility::eligible(Eligibility::candidates(db), rule);
    if (round.entries.isEmpty())
        return {std::nullopt, QStringLiteral("没有可以抽取的人员")};
    // AtMost trims to the people eligible, while Exact refuses. With 10 wanted and 6 eligible,
    // AtMost draws 6 and Exact answers "只有 6 人可以抽取".
    if (count == Count::AtMost)
        wanted = std::min<int>(wanted, round.entries.size());
    if (wanted > round.entries.size())
        return {std::nullopt, QStringLiteral("只有 %1 人可以抽取").arg(round.entries.size())};

    // The refusals after this point return without calling commit.
    Transaction tx(db);
    // In turn with the other stations: the event ids and the prizes read are this round's.
    SqlDialect::takeTurn(db, SqlDialect::Turn::Draws);
    // Read again inside the turn, because places may have changed since the caller last looked.
    const DrawProof::Prizes prizes = DrawProof::inArrayOrder(RandomArray::drawablePrizes(db));
    const std::optional<RandomArray::Item> prize = drawable(prizes, prizeId);
    if (!prize)
        return {std::nullopt, QStringLiteral("这个奖项没有名额了,或不能抽取")};
    // The same trim as above, now against the prize's places left.
    if (count == Count::AtMost)
        wanted = std::min(wanted, prize->places);
    if (wanted > prize->places)
        return {std::nullopt, QStringLiteral("这个奖项只剩 %1 个名额").arg(prize->places)};
    round.wanted = wanted;
    round.people = peopleOf(db, round.entries);
    round.arrayHash = PeoplePick::arrayHash(round.entries);
    round.length = PeoplePick::length(round.entries);

    // Entries are logged against the copy; the caller's session takes them on only after the
    // commit succeeds.
    DrawClaim::Session after = session;
    // The change entry, if any, comes first, so after.commitment is already the changed one that
    // the people commitment chains from.
    logChangeIfAny(db, session, after, prizes, time);
    const qint64 drawsSoFar = session.nextCounter - 1;
    const QString list = PeoplePick::listText(round.entries);
    const QString detail = DrawCommit::peopleDetail(prizeId, wanted, list);
    round.commitment = DrawCommit::people(after.commitment, drawsSoFar, prizeId, list);
    logEvent(db, after, QStringLiteral("people"), drawsSoFar, time, detail, round.commitment);
    tx.commit();
    takePeople(after, drawsSoFar, time, detail, round.commitment);
    session = std::move(after);
    return {std::move(round), {}};
}

// For example, 3 gives "?,?,?".
QString placeholders(qsizetype count)
{
    QStringList marks(count, QStringLiteral("?"));
    return marks.join(QLatin1Char(','));
}

// Every winner claimed, or nothing when a guard failed: the prize lacks the places, or a
// winner has no draw left or, unless several wins are allowed, a win that stands.
std::optional<QList<Winner>> commitPicks(const Database &db, DrawClaim::Session &session,
                                         const Round &round, const QList<int> &picked,
                                         const QString &time)
{
    Transaction tx(db);
    SqlDialect::takeTurn(db, SqlDialect::Turn::Draws);
    const DrawProof::Prizes prizes = DrawProof::inArrayOrder(RandomArray::drawablePrizes(db));
    // The prize may have run out or become undrawable since the round opened.
    if (!drawable(prizes, round.prizeId))
        return std::nullopt;
    const qint64 places = picked.size();
    // A conditional decrement: with JXNum 2 and 3 picked, no row matches and the whole claim is
    // dropped uncommitted.
    if (db.exec(QStringLiteral("UPDATE JPList SET JXNum = JXNum - ? WHERE ID = ? AND JXNum >= ?"),
                {places, round.prizeId, places}) != 1)
        return std::nullopt;
    // Another station may have drawn them since the round opened.
    const QString noStandingWin =
        round.rule.severalWins ? QString()
                               : QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM LuckList"
                                                " WHERE ParticipantID = ? AND VoidTime = '')");
    // Used < Entries requires a draw left. Without severalWins, it also requires no unvoided win,
    // meaning no LuckList row whose VoidTime is ''.
    const QString takeDraw = QStringLiteral("UPDATE UserList SET Used = Used + 1, JxID = ?"
                                            " WHERE ID = ? AND Used < Entries") +
                             noStandingWin;
    for (const int id : picked) {
        QVariantList values{round.prizeId, id};
        // Third bind for the ParticipantID in the NOT EXISTS subquery.
        if (!round.rule.severalWins)
            values << id;
        // One refused winner drops them all, because nothing in this transaction is committed.
        if (db.exec(takeDraw, values) != 1)
            return std::nullopt;
    }
    // The codes as they are now, so that the log names each winner as the records do.
    QHash<int, QString> codes;
    const RecordSet rs = db.query(
        QStringLiteral("SELECT ID, Code FROM UserList WHERE ID IN (%1)").arg(placeholders(places)),
        QVariantList(picked.cbegin(), picked.cend()));
    for (const QVariantList &row : rs.rows())
        codes.insert(row.at(0).toInt(), notNull(row.at(1).toString()));

    DrawClaim::Session after = session;
    logChangeIfAny(db, session, after, prizes, time);
    QList<Winner> winners;
    // Read once and then counted up locally, since every DrawLog row of this claim is written
    // inside this turn.
    qint64 logId = nextId(db, QStringLiteral("DrawLog"));
    const QString arrayHash = hex(round.arrayHash);
    for (qsizetype i = 0; i < picked.size(); ++i) {
        Winner winner;
        // The same counters claim passed to PeoplePick::next, so the log matches the computation.
        winner.counter = session.nextCounter + i;
        const Person *person = round.person(picked.at(i));
        // Someone missing from people still gets a record, with an empty name and group.
        winner.person = person ? *person : Person{picked.at(i), {}, {}, {}};
        winner.person.code = codes.value(picked.at(i));
        // Not yet shown: the stage lands on it only after this commit.
        db.exec(QStringLiteral("INSERT INTO LuckList (jpID, jpTime, Station, Shown, ParticipantID)"
                               " VALUES (?, ?, ?, ?, ?)"),
                {round.prizeId, time, notNull(session.station), int(ShownWins::Shown::No),
                 winner.person.id});
        // Record ids only grow, so inside this turn the highest is ours.
        winner.luckListId =
            db.query(QStringLiteral("SELECT MAX(ID) FROM LuckList")).value(0).toLongLong();
        // A pick keeps no prize list; its index is the participant's id.
        db.exec(QStringLiteral("INSERT INTO DrawLog (ID, SessionID, Counter, Prizes, ArrayHash,"
                               " PickedIndex, PrizeID, LuckListID, Time, Participant)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {logId++, session.id, winner.counter, QStringLiteral(""), arrayHash,
                 winner.person.id, round.prizeId, winner.luckListId, time, winner.person.code});
        winners << winner;
    }
    // The session's chain and counter move only after the rows are committed.
    tx.commit();
    for (const Winner &w : winners)
        takePick(after, w.counter, time, w.person.id, w.person.code, round.prizeId, w.luckListId);
    session = std::move(after);
    return winners;
}

} // namespace

QString Round::caption() const
{
    return DrawCommit::caption(commitment);
}

const Person *Round::person(int id) const
{
    // Binary search relies on people being in id order, as peopleOf builds it.
    const auto it = std::lower_bound(people.cbegin(), people.cend(), id,
                                     [](const Person &p, int wanted) { return p.id < wanted; });
    return it != people.cend() && it->id == id ? &*it : nullptr;
}

Opened open(const Database &db, DrawClaim::Session &session, int prizeId, int wanted,
            const Eligibility::Rule &rule, const QString &time)
{
    return openRound(db, session, prizeId, wanted, rule, time, Count::Exact);
}

Claimed claim(const Database &db, DrawClaim::Session &session, Round &round, const QString &time,
              int count)
{
    if (count < 1 || count > maxWinners)
        return {{}, false, QStringLiteral("每轮抽取 1 至 %1 人").arg(maxWinners)};
    // Works on a copy; round.drawn takes the new ids only if the claim commits.
    QList<int> drawn = round.drawn;
    QList<int> picked;
    for (int i = 0; i < count; ++i) {
        // Draw i of this stop uses counter nextCounter + i, matching the counters commitPicks
        // stores.
        const int id = PeoplePick::next(session.pickSeed(), quint64(session.nextCounter + i),
                                        round.entries, round.arrayHash, round.length, drawn);
        // Nobody is left in the round, so fewer than `count` may be picked.
        if (id == 0)
            break;
        drawn << id;
        picked << id;
    }
    // The round already holds everyone it can draw.
    if (picked.isEmpty())
        return {{}, false, QStringLiteral("本轮已没有可以抽取的人员")};
    if (std::optional<QList<Winner>> winners = commitPicks(db, session, round, picked, time)) {
        round.drawn = drawn;
        return {*winners, false, {}};
    }
    // The list went stale: the same count over who may be drawn now, as far as there are
    // places and people for it.
    Opened again = openRound(db, session, round.prizeId, count, round.rule, time, Count::AtMost);
    if (!again.round)
        return {{}, false, again.refusal};
    round = std::move(*again.round);
    return {{}, true, {}};
}

Claimed claimAgain(const Database &db, DrawClaim::Session &session, Round &round,
                   const QString &time, int count)
{
    // Pick rows store an empty Prizes. Counters at or past the session's nextCounter belong to a
    // claim this session never took on.
    const RecordSet logged = db.query(
        QStringLiteral("SELECT Counter, PickedIndex, LuckListID, Participant FROM DrawLog"
                       " WHERE SessionID = ? AND Counter >= ? AND Prizes = '' ORDER BY Counter"),
        {session.id, session.nextCounter});
    // The lost attempt left nothing, so the claim runs now as usual.
    if (logged.isEmpty())
        return claim(db, session, round, time, count);
    DrawClaim::resume(db, session);
    Claimed claimed;
    for (const QVariantList &row : logged.rows()) {
        Winner winner;
        winner.counter = row.at(0).toLongLong();
        // commitPicks stores the participant id as PickedIndex and the code as Participant.
        const int id = row.at(1).toInt();
        const Person *person = round.person(id);
        winner.person = person ? *person : Person{id, {}, {}, {}};
        winner.person.code = row.at(3).toString();
        winner.luckListId = row.at(2).toLongLong();
        // Recorded so that later claims in this round skip these winners.
        round.drawn << id;
        claimed.winners << winner;
    }
    return claimed;
}

} // namespace PeopleRound
