/*
 * Times people rounds on whatever database is passed. Each timing function stores a fresh
 * DrawClaim session, repeats its operation three unmeasured times plus `runs` measured ones and
 * returns the median. A claim run opens its round before the timer starts, so only the claim is
 * measured.
 */
#include "peoplerounds.h"

#include "core/draw/peopleround.h"
#include "core/people/participantstore.h"
#include "core/records/recordtime.h"
#include "data/database.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace PeopleRounds
{

namespace
{

constexpr int warmups = 3;

QString now()
{
    // Each call reads the clock anew.
    return storedTimeText(QDateTime::currentDateTime());
}

PeopleRound::Round opened(const Database &db, DrawClaim::Session &session, int prizeId, int winners)
{
    PeopleRound::Opened round = PeopleRound::open(db, session, prizeId, winners, {}, now());
    // A refused opening ends the run with the refusal's text.
    if (!round.round)
        qFatal("no round opened: %s", qPrintable(round.refusal));
    return *round.round;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // The middle element after sorting, index size / 2, or 0 when there are no values.
    return values.empty() ? 0 : values[values.size() / 2];
}

DrawClaim::Session stored(const Database &db)
{
    // The store is prepared before the session is created and stored.
    DrawClaim::prepareStore(db);
    DrawClaim::Session session = DrawClaim::create();
    DrawClaim::store(db, session, now());
    return session;
}

} // namespace

void addParticipants(const Database &db, int count)
{
    QList<ParticipantValues> rows;
    rows.reserve(count);
    for (int i = 1; i <= count; ++i)
        rows << ParticipantValues{QStringLiteral("P%1").arg(i), QStringLiteral("参与者%1").arg(i),
                                  QStringLiteral("第%1组").arg(i % 40), 1, 0};
    ParticipantStore::addAll(db, rows);
}

double claimMedianMs(const Database &db, int prizeId, int winners, int runs)
{
    DrawClaim::Session session = stored(db);
    std::vector<double> ms;
    for (int i = 0; i < warmups + runs; ++i) {
        // A new round is opened before every claim, outside the timed part.
        PeopleRound::Round round = opened(db, session, prizeId, winners);
        QElapsedTimer timer;
        timer.start();
        const PeopleRound::Claimed claimed = PeopleRound::claim(db, session, round, now(), winners);
        const double took = timer.nsecsElapsed() / 1e6;
        // Every claim must return exactly `winners` winners, warmups included.
        if (claimed.winners.size() != winners)
            qFatal("the round was not claimed whole");
        if (i >= warmups)
            ms.push_back(took);
    }
    return median(ms);
}

double openMedianMs(const Database &db, int prizeId, int winners, int runs)
{
    DrawClaim::Session session = stored(db);
    std::vector<double> ms;
    for (int i = 0; i < warmups + runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        // The timed part includes reading the current time and checking for a refusal.
        opened(db, session, prizeId, winners);
        if (i >= warmups)
            ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(ms);
}

} // namespace PeopleRounds
