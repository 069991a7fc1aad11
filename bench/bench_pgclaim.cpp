// Claiming a place on a PostgreSQL server shared by several stations: one durable claim, and
// eight stations drawing at once until every place is gone.
#include "benchmark.h"
#include "peoplerounds.h"

#include "core/draw/drawclaim.h"
#include "core/people/participantstore.h"
#include "core/records/recordtime.h"
#include "data/dberror.h"
#include "data/schema.h"
#include "data/serverstore.h"
#include "data/sqldialect.h"
#include "support/pgserver.h"
#include "support/stationsdraw.h"

#include <QDateTime>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

// A durable local server with one database whose tables the schema module made.
struct ServerStoreFixture {
    // Owned by the fixture, so the server is released together with it.
    std::unique_ptr<PgServer> server;
    // Host, port, database and user that every connection of the benchmark opens with.
    ServerAddress address;

    ServerStoreFixture()
    {
        // No server available aborts with the reason instead of running on without one.
        if (const QString reason = PgServer::unavailableReason(); !reason.isEmpty())
            qFatal("no PostgreSQL server for this benchmark: %s", qPrintable(reason));
        // Durable commits, so the timings include commits that reach the disk.
        server = std::make_unique<PgServer>(PgServer::Commits::Durable);
        if (!server->isRunning() || !server->createDatabase(QStringLiteral("tamsu")))
            qFatal("the benchmark's server did not start: %s", qPrintable(server->error()));
        address = {server->host(), server->port(), QStringLiteral("tamsu"), PgServer::superUser};
        // The schema module builds the tables on a fresh connection before any benchmark adds
        // rows.
        Schema::upgradeMainDb(ServerStore::open(address));
    }

    // `count` prizes with `places` places each and weights 1 to `count`.
    void addPrizes(int count, int places) const
    {
        // A connection of its own, with every prize inserted in one transaction.
        const Database db = ServerStore::open(address);
        Transaction tx(db);
        for (int id = 1; id <= count; ++id)
            db.exec(QStringLiteral("INSERT INTO JPList (ID, JXName, JXNum, JXGroup, JPName,"
                                   " OrderNum) VALUES (?, ?, ?, ?, ?, ?)"),
                    {id, QStringLiteral("恭喜"), places, id, QStringLiteral("奖品%1").arg(id), id});
        tx.commit();
    }
};

QString now()
{
    return storedTimeText(QDateTime::currentDateTime());
}

// Takes its argument by value so sorting leaves the caller's list alone; an empty list yields 0,
// otherwise the upper middle value, index 2 of 4.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// First column of the first row as a 64-bit count.
qint64 countOf(const Database &db, const QString &sql, const QVariantList &values = {})
{
    return db.query(sql, values).value(0).toLongLong();
}

} // namespace

BENCHMARK("pg-claim")
{
    // A new server per benchmark; 100 000 places per prize are far more than the timed claims
    // take, and a claim that finds none aborts.
    const ServerStoreFixture store;
    store.addPrizes(20, 100000);
    const Database db = ServerStore::open(store.address);
    DrawClaim::Session session = DrawClaim::create();
    // The draw session is stored once, before timing, so each timed call is a claim alone.
    DrawClaim::store(db, session, now());
    const double ms = Bench::medianMs(20, 300, [&] {
        if (!DrawClaim::claim(db, session, now()))
            qFatal("no place left to claim");
    });
    return Bench::figure(QStringLiteral("median_ms"), ms) + QStringLiteral(" durable=1");
}

// A people round of 50 winners among 10 000 participants claimed at the stop, durable.
BENCHMARK("pg-people-claim")
{
    const ServerStoreFixture store;
    store.addPrizes(1, 100000);
    const Database db = ServerStore::open(store.address);
    PeopleRounds::addParticipants(db, 10000);
    const double ms = PeopleRounds::claimMedianMs(db, 1, 50, 25);
    return Bench::figure(QStringLiteral("median_ms"), ms) +
           QStringLiteral(" durable=1 winners=50 participants=10000");
}

// The same claim in ticket mode: it also spends one of the participant's draws.
BENCHMARK("pg-claim-ticket")
{
    const ServerStoreFixture store;
    store.addPrizes(20, 100000);
    const Database db = ServerStore::open(store.address);
    const int id = ParticipantStore::add(db, {QStringLiteral("T1"), {}, {}, 100000, 0});
    DrawClaim::Session session = DrawClaim::create();
    DrawClaim::store(db, session, now());
    const DrawClaim::Holder holder{id, QStringLiteral("T1")};
    const double ms = Bench::medianMs(20, 300, [&] {
        if (!DrawClaim::claim(db, session, now(), holder))
            qFatal("no place left to claim");
    });
    return Bench::figure(QStringLiteral("median_ms"), ms) + QStringLiteral(" durable=1");
}

BENCHMARK("pg-contention")
{
    constexpr int stations = 8;
    // 8 stations × 500 draws = 4 000 attempts against 3 000 places, so the places run out before
    // the stations finish.
    constexpr int drawsPerStation = 500;
    constexpr int prizes = 20;
    constexpr int placesPerPrize = 150; // 3 000 places in all
    const ServerStoreFixture store;
    store.addPrizes(prizes, placesPerPrize);

    const StationsOutcome outcome = drawTogether(store.address, stations, drawsPerStation);

    const Database db = ServerStore::open(store.address);
    // Widened to 64 bits to compare with the counts: 20 × 150 = 3 000.
    const qint64 places = qint64(prizes) * placesPerPrize;
    const qint64 records = countOf(db, QStringLiteral("SELECT count(*) FROM LuckList"));
    const qint64 logged = countOf(db, QStringLiteral("SELECT count(*) FROM DrawLog"));
    // COALESCE turns the NULL sum of an empty table into 0.
    const qint64 left = countOf(db, QStringLiteral("SELECT COALESCE(SUM(JXNum), 0) FROM JPList"));
    // A negative place count would mean a prize handed out past its places.
    const qint64 negative =
        countOf(db, QStringLiteral("SELECT count(*) FROM JPList WHERE JXNum < 0"));
    // Every prize won exactly as often as it had places.
    const qint64 offPrizes = countOf(
        db,
        QStringLiteral("SELECT count(*) FROM JPList p WHERE (SELECT count(*) FROM LuckList l"
                       " WHERE l.jpID = p.ID) <> ?"),
        {placesPerPrize});
    // Exactly once holds only if records, log entries and the stations' own claim count all equal
    // 3 000, no place is left and none went negative.
    const bool exactlyOnce = records == places && logged == places && outcome.claimed == places &&
                             left == 0 && negative == 0 && offPrizes == 0;
    // Only the first error is printed; the figures report how many there were.
    if (!outcome.errors.isEmpty())
        QTextStream(stderr) << "first error: " << outcome.errors.first() << '\n';
    // claims_per_s divides the stations' successful claims by their elapsed seconds, with one
    // decimal.
    return Bench::figure(QStringLiteral("median_ms"), median(outcome.drawMs)) +
           QStringLiteral(" claims_per_s=%1 handed_out=%2 places=%3 exactly_once=%4 empty=%5"
                          " errors=%6 stations=%7")
               .arg(QString::number(outcome.claimed / outcome.seconds, 'f', 1))
               .arg(records)
               .arg(places)
               .arg(exactlyOnce ? 1 : 0)
               .arg(outcome.empty)
               .arg(outcome.errors.size())
               .arg(stations);
}

// A stop while another station holds the draw lock past the bound: how long the claim waits
// before it gives up as busy, and that it recorded nothing.
BENCHMARK("pg-claim-busy")
{
    constexpr int runs = 3;
    const ServerStoreFixture store;
    store.addPrizes(5, 100);
    const Database db = ServerStore::open(store.address);
    DrawClaim::Session session = DrawClaim::create();
    DrawClaim::store(db, session, now());
    const Database other = ServerStore::open(store.address);
    // This transaction and its draws turn stay held through every timed claim, so each claim waits
    // out the lock timeout; they are released when held goes out of scope after the figures are
    // built.
    Transaction held(other);
    SqlDialect::takeTurn(other, SqlDialect::Turn::Draws);
    int busy = 0;
    const double ms = Bench::medianMs(0, runs, [&] {
        try {
            DrawClaim::claim(db, session, now());
        } catch (const DbError &e) {
            // Counts only busy failures; any other database error is caught but not counted.
            busy += e.isBusy() ? 1 : 0;
        }
    });
    return Bench::figure(QStringLiteral("median_ms"), ms) +
           QStringLiteral(" lock_timeout_ms=%1 busy=%2/%3 recorded=%4")
               .arg(ServerStore::lockTimeoutMs)
               .arg(busy)
               .arg(runs)
               .arg(countOf(db, QStringLiteral("SELECT count(*) FROM LuckList")));
}
