// The checkable draw: the pick at a stop, and the replay of a long log.
#include "benchmark.h"

#include "core/drawclaim.h"
#include "core/drawreplay.h"
#include "ui/session.h"

namespace {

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
    // The same with the array's 100 000 entries hashed anew, as when a prize has just run out.
    const double hashed = Bench::medianMs(5, 100, [&] {
        session.hashedPrizes.clear();
        DrawClaim::pickNext(session, prizes);
        ++session.nextCounter;
    });
    return Bench::figure(QStringLiteral("median_ms"), stop) + QLatin1Char(' ')
           + Bench::figure(QStringLiteral("with_array_hash_ms"), hashed)
           + QStringLiteral(" entries=100000");
}

BENCHMARK("draw-verify")
{
    constexpr int draws = 10000;
    const Database &db = session().MainDb;
    const DrawProof::Prizes prizes = prizesOf(20, 2000);
    DrawClaim::Session s = DrawClaim::create();
    DrawClaim::store(db, s, someTime);
    {
        // The log of 10 000 draws as claims would leave it, written in one go.
        Transaction tx(db);
        for (int k = 1; k <= draws; ++k) {
            const DrawClaim::Pick pick = *DrawClaim::pickNext(s, prizes);
            db.exec(QStringLiteral("INSERT INTO LuckList (ID, jpID, jpTime) VALUES (?, ?, ?)"),
                    {k, pick.prizeId, someTime});
            db.exec(QStringLiteral("INSERT INTO DrawLog (ID, SessionID, Counter, Prizes, ArrayHash,"
                                   " PickedIndex, PrizeID, LuckListID, Time)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {k, s.id, k, pick.prizes, QString::fromLatin1(pick.arrayHash.toHex()),
                     qint64(pick.index), pick.prizeId, k, someTime});
            ++s.nextCounter;
        }
        tx.commit();
    }
    DrawClaim::close(db, s, someTime);
    bool passed = false;
    const double median = Bench::medianMs(1, 5, [&] {
        passed = DrawReplay::checkAll(db).value(0).passed();
    });
    if (!passed)
        qFatal("the replay found the generated log wrong");
    return Bench::figure(QStringLiteral("median_ms"), median)
           + QStringLiteral(" draws=%1").arg(draws);
}
