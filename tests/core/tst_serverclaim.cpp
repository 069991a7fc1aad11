#include "core/draw/drawclaim.h"
#include "core/draw/drawreplay.h"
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

private slots:
    void initTestCase() { PG_SERVER_START(m_server); }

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
    ServerClaimTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_serverclaim.moc"
