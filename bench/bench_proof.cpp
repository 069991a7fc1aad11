// The checkable draw: the pick at a stop, and the replay of a long log.
#include "benchmark.h"

#include "core/draw/drawclaim.h"
#include "core/draw/drawreplay.h"
#include "ui/session.h"

namespace
{

const QString someTime = QStringLiteral("2026-12-13 10:00:00");

// Prizes whose weights add up to `entries`, in `count` prizes.
DrawProof::Prizes prizesOf(int count, int entries)
{
    DrawProof::Prizes prizes;
    for (int id = 1; id <= count; ++id)
        prizes.append({id, entries / count + (id <= entries % count ? 1 : 0)});
    return prizes;
}

} // namespace

BENCHMARK("draw-pick")
{
    // 100 000 entries: four prizes of the largest weight a prize can have, and a fifth.
    const DrawProof::Prizes prizes = prizesOf(4, 100000);
    DrawClaim::Session session = DrawClaim::create();
    // What a stop costs: the array's hash is kept while the prizes stay the same.
    const double stop = Bench::medianMs(50, 2000, [&] {
        DrawClaim::pickNext(session, prizes);
        ++session.nextCounter;
    });
    // The same with the array's 100 000 entries hashed anew, as when another station changed
    // the prizes between the start, which hashes the array it builds, and the stop.
    const double hashed = Bench::medianMs(5, 100, [&] {
        session.arrayHashes = {};
        DrawClaim::pickNext(session, prizes);
        ++session.nextCounter;
    });
    return Bench::figure(QStringLiteral("median_ms"), stop) + QLatin1Char(' ') +
           Bench::figure(QStringLiteral("with_array_hash_ms"), hashed) +
           QStringLiteral(" entries=100000");
}

BENCHMARK("draw-verify")
{
    constexpr int draws = 10000;
    const Database &db = session().MainDb;
    // Setting up needs no flush to disk; the replay only reads.
    db.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    {
        Transaction tx(db);
        for (int id = 1; id <= 20; ++id) {
            db.exec(
                QStringLiteral("INSERT INTO JPList (ID, JXName, JXNum, JXGroup, JPName, OrderNum)"
                               " VALUES (?, ?, ?, ?, ?, ?)"),
                {id, QStringLiteral("恭喜"), draws, id * 5, QStringLiteral("奖品%1").arg(id), id});
        }
        tx.commit();
    }
    DrawClaim::Session s = DrawClaim::create();
    DrawClaim::store(db, s, someTime);
    for (int k = 1; k <= draws; ++k)
        DrawClaim::claim(db, s, someTime);
    DrawClaim::close(db, s, someTime);
    bool passed = false;
    const double median =
        Bench::medianMs(1, 5, [&] { passed = DrawReplay::checkAll(db).value(0).passed(); });
    if (!passed)
        qFatal("the replay found the log of the claims wrong");
    return Bench::figure(QStringLiteral("median_ms"), median) +
           QStringLiteral(" draws=%1").arg(draws);
}
