/*
 * Runs several stations at once against one server, each thread with its own connection and draw
 * session. A shared helper holds every thread at a latch until all have tried to connect, then
 * runs a drawing loop and merges counts, errors and per-draw timings into one StationsOutcome. One
 * loop claims single places; the other claims people rounds until nothing is left.
 */
#include "support/stationsdraw.h"

#include "core/draw/drawclaim.h"
#include "core/draw/peopleround.h"
#include "core/records/recordtime.h"
#include "data/dberror.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <functional>
#include <latch>
#include <mutex>
#include <optional>
#include <thread>

namespace
{

QString now()
{
    return storedTimeText(QDateTime::currentDateTime());
}

} // namespace

namespace
{

// Each station's part, on its own connection; what it did is added to `outcome`.
void together(const ServerAddress &address, int stations, StationsOutcome &outcome,
              const std::function<void(const Database &, StationsOutcome &)> &draw)
{
    // Each thread fills its own `mine` and takes this lock only once, to merge at the end.
    std::mutex guard;
    // The latch expects one arrival per station, so no drawing starts before every connection
    // attempt has finished.
    std::latch start(stations);
    QElapsedTimer wall;
    wall.start();
    std::vector<std::thread> threads;
    for (int s = 0; s < stations; ++s) {
        threads.emplace_back([&] {
            StationsOutcome mine;
            std::optional<Database> opened;
            try {
                // A failed connection is kept as error text and that station skips drawing. An
                // exception other than DbError leaving a thread ends the process through
                // std::terminate.
                opened.emplace(ServerStore::open(address));
            } catch (const DbError &e) {
                mine.errors << e.description();
            }
            // Every station arrives, also one that could not connect, so none waits forever.
            start.arrive_and_wait();
            if (opened) {
                try {
                    draw(*opened, mine);
                } catch (const DbError &e) {
                    mine.errors << e.description();
                }
            }
            const std::lock_guard lock(guard);
            outcome.claimed += mine.claimed;
            outcome.empty += mine.empty;
            outcome.errors += mine.errors;
            outcome.drawMs.insert(outcome.drawMs.end(), mine.drawMs.begin(), mine.drawMs.end());
        });
    }
    for (std::thread &t : threads)
        t.join();
    // The time covers connecting, waiting at the latch and drawing, up to the last join.
    outcome.seconds = wall.nsecsElapsed() / 1e9;
}

} // namespace

StationsOutcome peopleTogether(const ServerAddress &address, int stations, int prizeId, int wanted)
{
    StationsOutcome outcome;
    together(address, stations, outcome, [&](const Database &db, StationsOutcome &mine) {
        DrawClaim::Session session = DrawClaim::create();
        DrawClaim::store(db, session, now());
        for (;;) {
            // As many as are left, when fewer than wanted.
            std::optional<PeopleRound::Round> round;
            // Tries wanted, then one fewer, down to 1. With wanted 3, if open yields no round for
            // 3 but one for 2, a round of 2 is drawn; no count at all ends this station.
            for (int count = wanted; count >= 1 && !round; --count)
                round = PeopleRound::open(db, session, prizeId, count, {}, now()).round;
            if (!round)
                return;
            QElapsedTimer timer;
            timer.start();
            const PeopleRound::Claimed claimed =
                PeopleRound::claim(db, session, *round, now(), round->wanted);
            // Only the claim is timed, not opening the round.
            mine.drawMs.push_back(timer.nsecsElapsed() / 1e6);
            mine.claimed += int(claimed.winners.size());
            mine.empty += claimed.reopened ? 1 : 0;
            if (!claimed.refusal.isEmpty())
                return;
        }
    });
    return outcome;
}

StationsOutcome drawTogether(const ServerAddress &address, int stations, int draws,
                             const DrawClaim::Holder &holder)
{
    StationsOutcome outcome;
    together(address, stations, outcome, [&](const Database &db, StationsOutcome &mine) {
        DrawClaim::Session session = DrawClaim::create();
        DrawClaim::store(db, session, now());
        // Each draw counts as claimed or empty, so a connected station that throws nothing adds
        // exactly `draws` to the two.
        for (int i = 0; i < draws; ++i) {
            QElapsedTimer timer;
            timer.start();
            if (DrawClaim::claim(db, session, now(), holder))
                ++mine.claimed;
            else
                ++mine.empty;
            mine.drawMs.push_back(timer.nsecsElapsed() / 1e6);
        }
    });
    return outcome;
}
