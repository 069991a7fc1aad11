#include "core/drawclaim.h"
#include "data/dberror.h"
#include "data/schema.h"
#include "data/serverstore.h"
#include "support/pgserver.h"

#include <QtTest>

#include <atomic>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Several stations claiming places on one server at the same moment: no place is handed out
// twice, and every log entry names its own record.
class ServerClaimTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PgServer> m_server;
    int m_databases = 0;

    // A new server database with the tables and these prizes: places, weight.
    ServerAddress storeWith(const QList<QPair<int, int>> &prizes)
    {
        const QString name = QString("claims%1").arg(++m_databases);
        if (!m_server->createDatabase(name))
            qFatal("cannot create a database: %s", qPrintable(m_server->error()));
        const ServerAddress address{m_server->host(), m_server->port(), name,
                                    PgServer::superUser};
        const Database db = ServerStore::open(address);
        Schema::upgradeMainDb(db);
        for (int i = 0; i < prizes.size(); ++i)
            db.exec("INSERT INTO JPList (ID, JXName, JXNum, JXGroup, JPName, OrderNum)"
                    " VALUES (?, ?, ?, ?, ?, ?)",
                    {i + 1, "恭喜", prizes[i].first, prizes[i].second, QString("奖品%1").arg(i + 1),
                     i + 1});
        return address;
    }

    struct Outcome
    {
        int claimed = 0;
        int empty = 0;
        QStringList errors;
    };

    // `stations` stations open their sessions and then draw `draws` times each, all
    // starting at the same moment.
    static Outcome drawTogether(const ServerAddress &address, int stations, int draws)
    {
        std::atomic<int> claimed{0};
        std::atomic<int> empty{0};
        std::mutex guard;
        QStringList errors;
        std::latch start(stations);
        std::vector<std::thread> threads;
        for (int s = 0; s < stations; ++s) {
            threads.emplace_back([&] {
                try {
                    const Database db = ServerStore::open(address);
                    start.arrive_and_wait();
                    DrawClaim::Session session = DrawClaim::open(db, "2026-12-13 09:00:00");
                    for (int i = 0; i < draws; ++i) {
                        if (DrawClaim::claim(db, session, "2026-12-13 09:00:01"))
                            ++claimed;
                        else
                            ++empty;
                    }
                } catch (const DbError &e) {
                    const std::lock_guard lock(guard);
                    errors << e.description();
                }
            });
        }
        for (std::thread &t : threads)
            t.join();
        return {claimed.load(), empty.load(), errors};
    }

private slots:
    void initTestCase() { PG_SERVER_START(m_server); }

    void lastPlaceGoesToOneStationOnly()
    {
        const ServerAddress address = storeWith({{1, 5}});
        const Outcome outcome = drawTogether(address, 8, 1);
        QVERIFY2(outcome.errors.isEmpty(), qPrintable(outcome.errors.join('\n')));
        QCOMPARE(outcome.claimed, 1);
        QCOMPARE(outcome.empty, 7);
        const Database db = ServerStore::open(address);
        QCOMPARE(db.query("SELECT JXNum FROM JPList").value(0).toInt(), 0);
        QCOMPARE(db.query("SELECT count(*) FROM LuckList").value(0).toInt(), 1);
        QCOMPARE(db.query("SELECT count(*) FROM DrawLog").value(0).toInt(), 1);
    }

    void everyPlaceOnceAndEveryLogEntryNamesItsOwnRecord()
    {
        // 120 places for 8 stations drawing 20 times each: 40 draws find nothing left.
        const ServerAddress address = storeWith({{50, 1}, {40, 3}, {30, 7}});
        const Outcome outcome = drawTogether(address, 8, 20);
        QVERIFY2(outcome.errors.isEmpty(), qPrintable(outcome.errors.join('\n')));
        QCOMPARE(outcome.claimed, 120);
        QCOMPARE(outcome.empty, 40);
        const Database db = ServerStore::open(address);
        QCOMPARE(db.query("SELECT SUM(JXNum) FROM JPList").value(0).toInt(), 0);
        QCOMPARE(db.query("SELECT count(*) FROM LuckList").value(0).toInt(), 120);
        QCOMPARE(db.query("SELECT count(DISTINCT LuckListID) FROM DrawLog").value(0).toInt(), 120);
        // Each entry's record is the win of the prize it logged.
        QCOMPARE(db.query("SELECT count(*) FROM DrawLog g JOIN LuckList l ON l.ID = g.LuckListID"
                          " WHERE l.jpID = g.PrizeID")
                     .value(0)
                     .toInt(),
                 120);
        QCOMPARE(db.query("SELECT count(DISTINCT ID) FROM DrawSession").value(0).toInt(), 8);
    }
};

QTEST_GUILESS_MAIN(ServerClaimTest)
#include "tst_serverclaim.moc"
