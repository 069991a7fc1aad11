#include "core/draw/drawclaim.h"
#include "core/draw/drawreplay.h"
#include "core/draw/peopleround.h"
#include "core/people/participantstore.h"
#include "data/dberror.h"
#include "data/schema.h"
#include "data/serverstore.h"
#include "data/sqldialect.h"
#include "support/freshserverdb.h"
#include "support/killedclaims.h"
#include "support/pgserver.h"
#include "support/stationsdraw.h"

#include <QtTest>

#include <memory>

const QString someTime = QStringLiteral("2026-12-13 10:00:00");

// Each prize's places and weight.
using PrizeRows = QList<QPair<int, int>>;

// Several stations claiming places on one server at the same moment: no place is handed out
// twice, and every log entry names its own record.
class ServerClaimTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PgServer> m_server;

    // A new server database with the tables and these prizes.
    ServerAddress storeWith(const PrizeRows &prizes)
    {
        const ServerAddress address = freshServerAddress(*m_server);
        const Database db = ServerStore::open(address);
        Schema::upgradeMainDb(db);
        for (int i = 0; i < prizes.size(); ++i)
            db.exec("INSERT INTO JPList (ID, JXName, JXNum, JXGroup, JPName, OrderNum)"
                    " VALUES (?, ?, ?, ?, ?, ?)",
                    {i + 1, "恭喜", prizes[i].first, prizes[i].second, QString("奖品%1").arg(i + 1),
                     i + 1});
        return address;
    }

    // Participants P1 … P`count`, each with `entries` draws.
    static void addPeople(const Database &db, int count, int entries)
    {
        QList<ParticipantValues> rows;
        for (int i = 1; i <= count; ++i)
            rows << ParticipantValues{QString("P%1").arg(i), QString("人员%1").arg(i), "", entries,
                                      0};
        ParticipantStore::addAll(db, rows);
    }

    static void checksOut(const Database &db)
    {
        for (const DrawReplay::Report &r : DrawReplay::checkAll(db))
            QVERIFY2(r.passed(), qPrintable(r.failures.join('\n')));
    }

private slots:
    void initTestCase() { PG_SERVER_START(m_server); }

    // A round's winners claimed on the server in one go: nobody twice, one place and one draw
    // each, and records naming them.
    void peopleRoundOnAServer()
    {
        const ServerAddress address = storeWith({{60, 1}});
        const Database db = ServerStore::open(address);
        addPeople(db, 30, 1);
        DrawClaim::Session session = DrawClaim::create();
        DrawClaim::store(db, session, someTime);
        PeopleRound::Round round = *PeopleRound::open(db, session, 1, 10, {}, someTime).round;
        const PeopleRound::Claimed claimed = PeopleRound::claim(db, session, round, someTime, 10);
        QCOMPARE(claimed.winners.size(), 10);
        QSet<int> ids;
        for (const PeopleRound::Winner &w : claimed.winners) {
            ids << w.person.id;
            QCOMPARE(db.query("SELECT ParticipantID FROM LuckList WHERE ID = ?", {w.luckListId})
                         .value(0)
                         .toInt(),
                     w.person.id);
        }
        QCOMPARE(ids.size(), 10);
        QCOMPARE(db.query("SELECT JXNum FROM JPList WHERE ID = 1").value(0).toInt(), 50);
        QCOMPARE(db.query("SELECT SUM(Used) FROM UserList").value(0).toInt(), 10);
        QCOMPARE(db.query("SELECT count(*) FROM DrawLog").value(0).toInt(), 10);
        DrawClaim::close(db, session, someTime);
        checksOut(db);
    }

    // Eight stations drawing people rounds from the same short list at once: each person wins
    // once however the rounds overlap, no place goes twice, and every session checks out.
    void stationsRacePeopleRounds()
    {
        constexpr int people = 12;
        const ServerAddress address = storeWith({{100, 1}});
        const Database db = ServerStore::open(address);
        addPeople(db, people, 3);
        const StationsOutcome outcome = peopleTogether(address, 8, 1, 2);
        QVERIFY2(outcome.errors.isEmpty(), qPrintable(outcome.errors.join('\n')));
        QCOMPARE(outcome.claimed, people);
        qInfo("%d rounds were opened again", outcome.empty);
        QCOMPARE(db.query("SELECT count(*) FROM LuckList").value(0).toInt(), people);
        QCOMPARE(db.query("SELECT count(DISTINCT ParticipantID) FROM LuckList").value(0).toInt(),
                 people);
        QCOMPARE(db.query("SELECT JXNum FROM JPList WHERE ID = 1").value(0).toInt(), 100 - people);
        QCOMPARE(db.query("SELECT SUM(Used) FROM UserList").value(0).toInt(), people);
        checksOut(db);
    }

    // People rounds of 50 killed with kill -9 on the server: each round whole or not at all.
    void killDuringPeopleClaims()
    {
        const ServerAddress address = storeWith({{1000000, 1}});
        const Database db = ServerStore::open(address);
        addPeople(db, 200, 1000000);
        const KilledClaims::Places before = KilledClaims::placesOf(db);
        for (int round = 1; round <= 3; ++round) {
            QCOMPARE(KilledClaims::runAndKill({"--people-until-killed", address.host,
                                               QString::number(address.port), address.database},
                                              2 * round),
                     QString());
            KilledClaims::checkConsistent(db, before, round);
            QCOMPARE(db.query("SELECT count(*) FROM LuckList").value(0).toInt() % 50, 0);
            if (QTest::currentTestFailed())
                return;
        }
    }

    void everyPlaceOnceAndEveryLogEntryNamesItsOwnRecord_data()
    {
        QTest::addColumn<PrizeRows>("prizes");
        QTest::addColumn<int>("draws");
        QTest::addColumn<int>("claimed");
        QTest::newRow("the last place, eight stations at once") << PrizeRows{{1, 5}} << 1 << 1;
        // 120 places for 8 stations drawing 20 times each: 40 draws find nothing left.
        QTest::newRow("all places of three prizes")
            << PrizeRows{{50, 1}, {40, 3}, {30, 7}} << 20 << 120;
    }
    void everyPlaceOnceAndEveryLogEntryNamesItsOwnRecord()
    {
        QFETCH(PrizeRows, prizes);
        QFETCH(int, draws);
        QFETCH(int, claimed);
        constexpr int stations = 8;
        const ServerAddress address = storeWith(prizes);
        const StationsOutcome outcome = drawTogether(address, stations, draws);
        QVERIFY2(outcome.errors.isEmpty(), qPrintable(outcome.errors.join('\n')));
        QCOMPARE(outcome.claimed, claimed);
        QCOMPARE(outcome.empty, stations * draws - claimed);
        const Database db = ServerStore::open(address);
        QCOMPARE(db.query("SELECT SUM(JXNum) FROM JPList").value(0).toInt(), 0);
        QCOMPARE(db.query("SELECT count(*) FROM LuckList").value(0).toInt(), claimed);
        QCOMPARE(db.query("SELECT count(DISTINCT LuckListID) FROM DrawLog").value(0).toInt(),
                 claimed);
        // Each entry's record is the win of the prize it logged.
        QCOMPARE(db.query("SELECT count(*) FROM DrawLog g JOIN LuckList l ON l.ID = g.LuckListID"
                          " WHERE l.jpID = g.PrizeID")
                     .value(0)
                     .toInt(),
                 claimed);
        QCOMPARE(db.query("SELECT count(DISTINCT ID) FROM DrawSession").value(0).toInt(), stations);
        // Each station logged the places the others took as changes before its own draws.
        for (const DrawReplay::Report &r : DrawReplay::checkAll(db))
            QVERIFY2(r.passed(), qPrintable(r.failures.join('\n')));
    }

    // Another station holds the draw lock, or a prize's row, for longer than a claim waits:
    // the claim gives up as busy, having changed nothing, and the next one goes through. The
    // holder lets go only after the claim returns, so a claim without a bound never would.
    void claimBehindAHeldLockGivesUp_data()
    {
        QTest::addColumn<bool>("drawLock");
        QTest::newRow("the draw lock") << true;
        QTest::newRow("the prize's row") << false;
    }
    void claimBehindAHeldLockGivesUp()
    {
        QFETCH(bool, drawLock);
        const ServerAddress address = storeWith({{5, 1}});
        const Database db = ServerStore::open(address);
        DrawClaim::Session session = DrawClaim::create();
        DrawClaim::store(db, session, someTime);
        const KilledClaims::Places before = KilledClaims::placesOf(db);
        {
            const Database other = ServerStore::open(address);
            Transaction held(other);
            if (drawLock)
                SqlDialect::takeTurn(other, SqlDialect::Turn::Draws);
            else
                other.exec("UPDATE JPList SET JPName = JPName");
            QElapsedTimer waited;
            waited.start();
            try {
                DrawClaim::claim(db, session, someTime);
                QFAIL("claimed behind a held lock");
            } catch (const DbError &e) {
                QVERIFY2(e.isBusy(), qPrintable(e.description()));
            }
            qInfo("a claim behind %s gave up after %lld ms", QTest::currentDataTag(),
                  waited.elapsed());
        }
        QCOMPARE(KilledClaims::placesOf(db), before);
        QCOMPARE(db.query("SELECT count(*) FROM LuckList").value(0).toInt(), 0);
        QCOMPARE(db.query("SELECT count(*) FROM DrawLog").value(0).toInt(), 0);
        QCOMPARE(session.nextCounter, qint64(1));
        QVERIFY(DrawClaim::claim(db, session, someTime));
    }

    // A station killed with kill -9 at random moments while it claims: whatever its
    // connection had begun is rolled back by the server, so places, records and log agree.
    void killDuringClaims()
    {
        const ServerAddress address = storeWith({{100000, 3}, {100000, 2}});
        const Database db = ServerStore::open(address);
        const KilledClaims::Places before = KilledClaims::placesOf(db);
        for (int round = 1; round <= 4; ++round) {
            QCOMPARE(KilledClaims::runAndKill({"--claim-until-killed", address.host,
                                               QString::number(address.port), address.database},
                                              10 * round),
                     QString());
            KilledClaims::checkConsistent(db, before, round);
            if (QTest::currentTestFailed())
                return;
        }
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && QByteArray(argv[1]) == "--claim-until-killed")
        return KilledClaims::claimUntilKilled(ServerStore::open(
            {QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]).toInt(),
             QString::fromLocal8Bit(argv[4]), PgServer::superUser}));
    if (argc == 5 && QByteArray(argv[1]) == "--people-until-killed")
        return KilledClaims::claimPeopleUntilKilled(
            ServerStore::open({QString::fromLocal8Bit(argv[2]),
                               QString::fromLocal8Bit(argv[3]).toInt(),
                               QString::fromLocal8Bit(argv[4]), PgServer::superUser}),
            1, 50);
    ServerClaimTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_serverclaim.moc"
