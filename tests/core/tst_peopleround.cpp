// People rounds on the file: the list committed at the opening, every winner of the stop
// claimed at once and only once, a round gone stale opened again, a void and its redraw,
// and every edit of the log or the records found by the check.
#include "core/draw/drawclaim.h"
#include "core/draw/drawreplay.h"
#include "core/draw/peopleround.h"
#include "core/people/participantstore.h"
#include "data/database.h"
#include "support/tempprogramfolder.h"

#include <QtTest>

// Rule is a column type in the claim data, so it must be registered for QFETCH.
Q_DECLARE_METATYPE(Eligibility::Rule)

namespace
{

// Every event is stamped with this time, and the void line the check is expected to print ends
// with it.
const QString someTime = QStringLiteral("2026-12-13 10:00:00");
// Several SQL strings below write ID = 7 literally, so they depend on this value.
constexpr int prize = 7;

// Reads the first column of the first row as a 64-bit integer, for counts and single cells.
qint64 number(const Database &db, const QString &sql, const QVariantList &values = {})
{
    return db.query(sql, values).value(0).toLongLong();
}

// Participants P1, P2, … in groups 第0组 to 第2组, with 1 + i % `spread` draws each.
void addPeople(const Database &db, int count, int spread = 1)
{
    // The tests assume the i-th row gets id i, since each winner's code must read P<id>. Groups
    // cycle by i % 3, and draws are 1 + i % spread: spread 2 gives P1 2, P2 1 and P3 2, while
    // spread 1 gives everyone 1.
    QList<ParticipantValues> rows;
    for (int i = 1; i <= count; ++i)
        rows << ParticipantValues{QStringLiteral("P%1").arg(i), QStringLiteral("人员%1").arg(i),
                                  QStringLiteral("第%1组").arg(i % 3), 1 + i % spread, 0};
    ParticipantStore::addAll(db, rows);
}

// Replaces the created seed with fixed bytes and their hash before storing, so the stored session
// matches the seed the picks use and every run replays.
DrawClaim::Session fixedSession(const Database &db)
{
    DrawClaim::Session session = DrawClaim::create();
    session.seed = QByteArray(DrawProof::seedSize, '\x2a');
    session.seedHash = DrawProof::sha256(session.seed);
    DrawClaim::store(db, session, someTime);
    return session;
}

QList<int> idsOf(const QList<PeopleRound::Winner> &winners)
{
    QList<int> ids;
    for (const PeopleRound::Winner &w : winners)
        ids << w.person.id;
    return ids;
}

QStringList linesOf(const DrawReplay::Report &r)
{
    // Puts every kind of report line in one list, so a test can find its expected text wherever
    // the report files it.
    return QStringList{r.summary} + r.failures + r.flags + r.notes;
}

} // namespace

class PeopleRoundTest : public QObject
{
    Q_OBJECT

private slots:
    // The stop claims all winners: the ones the seed picks over the committed list, nobody
    // twice, one place and one draw each, a record naming each; the check lists the round.
    void claimsEveryWinnerOnce_data()
    {
        // The listed note counts the round's draws: five winners take counters 1 to 5.
        QTest::addColumn<int>("people");
        QTest::addColumn<int>("spread");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<Eligibility::Rule>("rule");
        QTest::addColumn<QString>("listed");
        QTest::newRow("one of three")
            << 3 << 1 << 1 << Eligibility::Rule{} << "第 1 次抽奖: 抽取人员 电视机 × 1";
        QTest::newRow("everyone of five")
            << 5 << 1 << 5 << Eligibility::Rule{} << "第 1–5 次抽奖: 抽取人员 电视机 × 5";
        // Spread 3 gives 1 to 3 draws each, and the Rule's last flag weights by draws left.
        QTest::newRow("fifty of 200 by draws left")
            << 200 << 3 << 50 << Eligibility::Rule{false, {}, true}
            << "第 1–50 次抽奖: 抽取人员 电视机 × 50";
        // Group 第1组 holds P1, P4, …, P28, ten people, so every winner must come from them.
        QTest::newRow("one group")
            << 30 << 1 << 4 << Eligibility::Rule{false, {QStringLiteral("第1组")}, false}
            << "第 1–4 次抽奖: 抽取人员 电视机 × 4";
    }
    void claimsEveryWinnerOnce()
    {
        QFETCH(int, people);
        QFETCH(int, spread);
        QFETCH(int, wanted);
        QFETCH(Eligibility::Rule, rule);
        QFETCH(QString, listed);
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        // Prize 7 with 60 places and weight 1.
        folder.addPrize(prize, "电视机", 60, 1);
        addPeople(db, people, spread);
        DrawClaim::Session session = fixedSession(db);
        const PeopleRound::Opened opened =
            PeopleRound::open(db, session, prize, wanted, rule, someTime);
        // open gives either a round or a refusal text.
        QVERIFY2(opened.round, qPrintable(opened.refusal));
        PeopleRound::Round round = *opened.round;
        QVERIFY(round.caption().startsWith("抽奖承诺: "));
        // people and entries are parallel lists over the committed list.
        QCOMPARE(round.people.size(), round.entries.size());

        const PeopleRound::Claimed claimed =
            PeopleRound::claim(db, session, round, someTime, wanted);
        QCOMPARE(claimed.refusal, QString());
        QVERIFY(!claimed.reopened);
        const QList<int> ids = idsOf(claimed.winners);
        // The stop replays PeoplePick over the committed entries from counter 1, a fresh session's
        // first.
        QCOMPARE(ids, PeoplePick::round(session.seed, 1, round.entries, wanted));
        QCOMPARE(QSet<int>(ids.begin(), ids.end()).size(), wanted);
        for (const PeopleRound::Winner &w : claimed.winners) {
            QCOMPARE(w.person.code, QStringLiteral("P%1").arg(w.person.id));
            if (!rule.groups.isEmpty())
                QCOMPARE(w.person.group, rule.groups.first());
            // Each winner has its own LuckList row for this prize and is marked Used against it in
            // UserList.
            QCOMPARE(number(db, "SELECT ParticipantID FROM LuckList WHERE ID = ? AND jpID = ?",
                            {w.luckListId, prize}),
                     qint64(w.person.id));
            QCOMPARE(number(db, "SELECT Used FROM UserList WHERE ID = ? AND JxID = ?",
                            {w.person.id, prize}),
                     qint64(1));
        }
        // One counter per winner, 1 to wanted, and the session's next counter is one past.
        QCOMPARE(claimed.winners.last().counter, qint64(wanted));
        QCOMPARE(session.nextCounter, qint64(wanted + 1));
        // Places drop by one per winner: 60 − 4 = 56 for the one-group row.
        QCOMPARE(number(db, "SELECT JXNum FROM JPList WHERE ID = 7"), qint64(60 - wanted));
        QCOMPARE(number(db, "SELECT SUM(Used) FROM UserList"), qint64(wanted));
        QCOMPARE(number(db, "SELECT count(*) FROM LuckList"), qint64(wanted));
        // One LuckList record and one DrawLog row per winner.
        QCOMPARE(number(db, "SELECT count(*) FROM DrawLog"), qint64(wanted));

        // The session is closed before the check; checkAll gives one report per session, and this
        // folder has only one.
        DrawClaim::close(db, session, someTime);
        const DrawReplay::Report report = DrawReplay::checkAll(db).first();
        QVERIFY2(report.passed(), qPrintable(report.failures.join('\n')));
        QVERIFY2(report.notes.contains(listed), qPrintable(report.notes.join('\n')));
    }

    // What the host asks for beyond what the prize or the list holds is refused in words,
    // with nothing logged.
    void openingIsRefused_data()
    {
        // Rounds take 1 to 50 people. Prize 8 has 2 places, prize 9 none, and six people are
        // listed.
        QTest::addColumn<int>("prizeId");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("none") << prize << 0 << "每轮抽取 1 至 50 人";
        QTest::newRow("more than fifty") << prize << 51 << "每轮抽取 1 至 50 人";
        QTest::newRow("more than the places") << 8 << 3 << "这个奖项只剩 2 个名额";
        QTest::newRow("more than the people") << prize << 7 << "只有 6 人可以抽取";
        QTest::newRow("a prize without places") << 9 << 1 << "这个奖项没有名额了,或不能抽取";
        // A prize that does not exist gets the same words as one with no places.
        QTest::newRow("no such prize") << 99 << 1 << "这个奖项没有名额了,或不能抽取";
    }
    void openingIsRefused()
    {
        QFETCH(int, prizeId);
        QFETCH(int, wanted);
        QFETCH(QString, refusal);
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(prize, "电视机", 60, 1);
        folder.addPrize(8, "雨伞", 2, 1);
        folder.addPrize(9, "水杯", 0, 1);
        addPeople(db, 6);
        DrawClaim::Session session = fixedSession(db);
        const PeopleRound::Opened opened =
            PeopleRound::open(db, session, prizeId, wanted, {}, someTime);
        QVERIFY(!opened.round);
        QCOMPARE(opened.refusal, refusal);
        // A refused opening logs no event and leaves the session's count at 0.
        QCOMPARE(number(db, "SELECT count(*) FROM DrawEvent"), qint64(0));
        QCOMPARE(session.eventsLogged, qint64(0));
    }

    // Between the opening and the stop a winner stopped being eligible or the places went:
    // nothing is claimed, the round opens again over the fresh list, and its stop claims.
    void staleRoundOpensAgain_data()
    {
        // meanwhile is either the marker "prize draw" or SQL whose single ? binds the culprit's
        // id.
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("wantedAfter");
        QTest::newRow("a winner drew a prize elsewhere") << "prize draw" << 3;
        QTest::newRow("a winner's draws used up")
            << "UPDATE UserList SET Used = Entries WHERE ID = ?" << 3;
        QTest::newRow("a winner removed from the list") << "DELETE FROM UserList WHERE ID = ?" << 3;
        // AND ? > 0 only gives the bound id a place; ids are positive, so the update always runs.
        QTest::newRow("the prize's places went")
            << "UPDATE JPList SET JXNum = 2 WHERE ID = 7 AND ? > 0" << 2;
    }
    void staleRoundOpensAgain()
    {
        QFETCH(QString, meanwhile);
        QFETCH(int, wantedAfter);
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(prize, "电视机", 60, 1);
        folder.addPrize(8, "雨伞", 60, 1);
        // Eight people with 2 and 1 draws alternately.
        addPeople(db, 8, 2);
        DrawClaim::Session session = fixedSession(db);
        PeopleRound::Round round = *PeopleRound::open(db, session, prize, 3, {}, someTime).round;
        // The stop's last winner, computed ahead from the same seed and counter, so exactly one of
        // the three is spoiled.
        const int culprit =
            PeoplePick::round(session.pickSeed(), quint64(session.nextCounter), round.entries, 3)
                .last();
        if (meanwhile == "prize draw") {
            // Another station claims a prize draw for the culprit, making them a winner elsewhere.
            DrawClaim::Session other = DrawClaim::create();
            DrawClaim::store(db, other, someTime);
            QVERIFY(DrawClaim::claim(db, other, someTime,
                                     {culprit, QStringLiteral("P%1").arg(culprit)}));
            DrawClaim::close(db, other, someTime);
        } else {
            db.exec(meanwhile, {culprit});
        }
        // Taken after the meanwhile step, so the stale claim can be shown to write nothing.
        const qint64 records = number(db, "SELECT count(*) FROM LuckList");
        const qint64 places = number(db, "SELECT JXNum FROM JPList WHERE ID = 7");
        const QByteArray staleCommitment = round.commitment;

        // On reopening, claim updates round in place: a new commitment, wanted cut to the places
        // left, and a second people event.
        const PeopleRound::Claimed stale = PeopleRound::claim(db, session, round, someTime, 3);
        QVERIFY(stale.reopened);
        QVERIFY(stale.winners.isEmpty());
        QCOMPARE(number(db, "SELECT count(*) FROM LuckList"), records);
        QCOMPARE(number(db, "SELECT JXNum FROM JPList WHERE ID = 7"), places);
        // A stale round spends no counter.
        QCOMPARE(session.nextCounter, qint64(1));
        QVERIFY(round.commitment != staleCommitment);
        QCOMPARE(round.wanted, wantedAfter);
        QCOMPARE(number(db, "SELECT count(*) FROM DrawEvent WHERE Kind = 'people'"), qint64(2));
        if (wantedAfter == 3)
            QVERIFY(!round.person(culprit));

        const PeopleRound::Claimed claimed =
            PeopleRound::claim(db, session, round, someTime, round.wanted);
        QCOMPARE(claimed.winners.size(), wantedAfter);
        QVERIFY(!idsOf(claimed.winners).contains(culprit) || wantedAfter < 3);
        DrawClaim::close(db, session, someTime);
        // Both stations' reports must pass, the other one included.
        for (const DrawReplay::Report &r : DrawReplay::checkAll(db))
            QVERIFY2(r.passed(), qPrintable(r.failures.join('\n')));
    }

    // A round of four, its last winner voided and drawn again, then a prize draw: the check
    // lists the round and the void, and finds every edit of the picks, the list or records.
    void voidRedrawAndEditsAreChecked_data()
    {
        // Each edit is made after the close and must make the check fail with its text.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("expected");
        // Four round picks plus the redraw: counters 1 to 5, all in the same round.
        QTest::newRow("as drawn") << ""
                                  << "第 1–5 次抽奖: 抽取人员 电视机 × 5";
        // x % 9 + 1 always differs from x for x ≥ 0: 3 becomes 4, 9 becomes 1.
        QTest::newRow("a pick's winner changed")
            << "UPDATE DrawLog SET PickedIndex = PickedIndex % 9 + 1 WHERE Counter = 2"
            << "抽取人员与承诺不符";
        // Drops the pair 3:1, from the committed list text, taking one person out.
        QTest::newRow("the round's list changed")
            << "UPDATE DrawEvent SET Detail = REPLACE(Detail, '3:1,', '') WHERE Kind = 'people'"
            << "的抽取人员名单与抽奖承诺不符";
        QTest::newRow("a record names another participant")
            << "UPDATE LuckList SET ParticipantID = ParticipantID % 9 + 1 WHERE ID = 1"
            << "第 1 次抽奖: 中奖者与记录不符";
        QTest::newRow("a pick's prize changed")
            << "UPDATE DrawLog SET PrizeID = 8 WHERE Counter = 3"
            << "第 3 次抽奖: 与承诺的奖项不符";
        QTest::newRow("a pick deleted") << "DELETE FROM DrawLog WHERE Counter = 4"
                                        << "第 4 次抽奖: 记录缺失";
        QTest::newRow("the void deleted") << "DELETE FROM DrawEvent WHERE Kind = 'void'"
                                          << "中奖记录标为作废,日志中却没有作废记录";
    }
    void voidRedrawAndEditsAreChecked()
    {
        QFETCH(QString, edit);
        QFETCH(QString, expected);
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        // The round takes the prize's last places; the void puts one back.
        folder.addPrize(prize, "电视机", 4, 1);
        // Prize 8 is what the closing prize draw takes.
        folder.addPrize(8, "雨伞", 5, 1);
        addPeople(db, 10);
        DrawClaim::Session session = fixedSession(db);
        PeopleRound::Round round = *PeopleRound::open(db, session, prize, 4, {}, someTime).round;
        const QList<int> first = idsOf(PeopleRound::claim(db, session, round, someTime, 4).winners);
        QCOMPARE(first.size(), 4);
        // voidLast, given no reason, voids the last pick, counter 4, and its winner's Used goes
        // back to 0.
        const DrawClaim::Voided voided = DrawClaim::voidLast(db, session, someTime, {});
        QCOMPARE(voided.refusal, QString());
        QCOMPARE(voided.counter, qint64(4));
        QCOMPARE(number(db, "SELECT Used FROM UserList WHERE ID = ?", {first.last()}), qint64(0));
        // The redraw uses the next counter and skips all four drawn, the voided winner included.
        const PeopleRound::Claimed redraw = PeopleRound::claim(db, session, round, someTime, 1);
        QCOMPARE(redraw.winners.size(), 1);
        QCOMPARE(redraw.winners.first().counter, qint64(5));
        // Nobody drawn in the round comes again, the voided winner neither.
        QVERIFY(!first.contains(redraw.winners.first().person.id));
        QCOMPARE(number(db, "SELECT JXNum FROM JPList WHERE ID = 7"), qint64(0));
        // No person is given, so this is a prize draw; only prize 8 still has places.
        const auto prizeDraw = DrawClaim::claim(db, session, someTime);
        QVERIFY(prizeDraw);
        QCOMPARE(prizeDraw->pick.prizeId, 8);
        // The void gave back exactly what the round's picks had taken: nothing to change.
        QVERIFY(!prizeDraw->changed);
        DrawClaim::close(db, session, someTime);
        // Edits touch only the closed log and the records.
        if (!edit.isEmpty())
            db.exec(edit);

        const DrawReplay::Report report = DrawReplay::checkAll(db).first();
        const QStringList lines = linesOf(report);
        QCOMPARE(report.passed(), edit.isEmpty());
        QVERIFY2(std::any_of(lines.begin(), lines.end(),
                             [&](const QString &line) { return line.contains(expected); }),
                 qPrintable(lines.join('\n')));
        // The void was given no reason, yet the expected line names one along with the event time.
        if (edit.isEmpty())
            QVERIFY2(lines.contains("作废: 第 4 次抽奖 电视机 未到场 (2026-12-13 10:00:00)"),
                     qPrintable(lines.join('\n')));
    }

    // The stop's answer lost with the connection: claimed again, the winners stored are the
    // ones given, nothing is claimed twice, and the station's chain is the stored one.
    void claimAgainAfterALostAnswer_data()
    {
        QTest::addColumn<bool>("committed");
        QTest::newRow("the commit reached the store") << true;
        QTest::newRow("the commit was lost") << false;
    }
    void claimAgainAfterALostAnswer()
    {
        QFETCH(bool, committed);
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(prize, "电视机", 10, 1);
        addPeople(db, 10);
        DrawClaim::Session session = fixedSession(db);
        PeopleRound::Round round = *PeopleRound::open(db, session, prize, 3, {}, someTime).round;
        // Copies keep the session and round as they were before the stop, as the station that
        // never heard the answer holds them.
        DrawClaim::Session lost = session;
        PeopleRound::Round lostRound = round;
        QList<int> stored;
        // Only in this case does the real claim store winners first.
        if (committed)
            stored = idsOf(PeopleRound::claim(db, session, round, someTime, 3).winners);
        // With winners already stored, claimAgain must return those; otherwise it claims afresh.
        const PeopleRound::Claimed again =
            PeopleRound::claimAgain(db, lost, lostRound, someTime, 3);
        QCOMPARE(again.winners.size(), 3);
        if (committed) {
            QCOMPARE(idsOf(again.winners), stored);
            // The resent answer leaves the station's chain where the real claim left it.
            QCOMPARE(lost.chain.hash(), session.chain.hash());
        }
        // The round's drawn list becomes the winners given.
        QCOMPARE(lostRound.drawn, idsOf(again.winners));
        QCOMPARE(lost.nextCounter, qint64(4));
        // Three records either way, never six.
        QCOMPARE(number(db, "SELECT count(*) FROM LuckList"), qint64(3));
        DrawClaim::close(db, lost, someTime);
        QCOMPARE(DrawReplay::checkAll(db).first().summary, QString("3 次抽奖全部验证通过"));
    }

    // A station that lost its connection resumes: the rounds and picks its lost answer had
    // logged join its chain, and its next draw takes the next counter.
    void resumeTakesTheRoundsLogged()
    {
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(prize, "电视机", 10, 1);
        addPeople(db, 10);
        DrawClaim::Session session = fixedSession(db);
        // Copy taken before the round opens, as a station that missed it would hold it.
        DrawClaim::Session stale = session;
        PeopleRound::Round round = *PeopleRound::open(db, session, prize, 3, {}, someTime).round;
        QCOMPARE(PeopleRound::claim(db, session, round, someTime, 3).winners.size(), 3);
        // resume returns the three picks logged meanwhile and brings counter and chain up to the
        // live session's.
        QCOMPARE(DrawClaim::resume(db, stale).size(), 3);
        QCOMPARE(stale.nextCounter, session.nextCounter);
        QCOMPARE(stale.chain.hash(), session.chain.hash());
        // This prize draw takes counter 4, so the check counts four draws.
        QVERIFY(DrawClaim::claim(db, stale, someTime));
        DrawClaim::close(db, stale, someTime);
        QCOMPARE(DrawReplay::checkAll(db).first().summary, QString("4 次抽奖全部验证通过"));
    }
};

QTEST_GUILESS_MAIN(PeopleRoundTest)
#include "tst_peopleround.moc"
