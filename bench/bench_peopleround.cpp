// The people draw on the file: a round of 50 winners claimed at the stop among 10 000
// participants, durable, and the opening of a round over them (part of the draw window's load).
#include "benchmark.h"
#include "peoplerounds.h"

#include "data/database.h"
#include "ui/session.h"

namespace
{

constexpr int participants = 10000;
constexpr int winners = 50;

void addPrize(const Database &db)
{
    db.exec(QStringLiteral("INSERT INTO JPList (ID, JXName, JXNum, JXGroup, JPName, OrderNum)"
                           " VALUES (?, ?, ?, ?, ?, ?)"),
            {1, QStringLiteral("恭喜"), 100000, 1, QStringLiteral("三等奖"), 1});
}

} // namespace

BENCHMARK("people-claim")
{
    const Database &db = session().MainDb;
    addPrize(db);
    PeopleRounds::addParticipants(db, participants);
    const double ms = PeopleRounds::claimMedianMs(db, 1, winners, 25);
    return Bench::figure(QStringLiteral("median_ms"), ms) +
           QStringLiteral(" winners=%1 participants=%2").arg(winners).arg(participants);
}

// Opened after 1 500 wins, so that the check for wins standing has records to look through.
BENCHMARK("people-open")
{
    const Database &db = session().MainDb;
    addPrize(db);
    PeopleRounds::addParticipants(db, participants);
    PeopleRounds::claimMedianMs(db, 1, winners, 27);
    const double ms = PeopleRounds::openMedianMs(db, 1, winners, 15);
    return Bench::figure(QStringLiteral("median_ms"), ms) +
           QStringLiteral(" participants=%1 records=1500").arg(participants);
}
