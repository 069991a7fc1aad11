#pragma once

#include "data/database.h"

#include <QMap>
#include <QStringList>

// A station killed with kill -9 while it claims wins: the child process's loop, the kill,
// and what the store must show afterwards, for the file and the server alike.
namespace KilledClaims
{

// The child's loop: a new draw session, then claims until none is left, printing the count
// after each commit; with `voiding`, every claim is voided again right after it.
int claimUntilKilled(const Database &db, bool voiding = false);
// The same with people rounds of `winners` winners of prize `prizeId`, each round opened and
// claimed at once, printing the number of rounds claimed.
int claimPeopleUntilKilled(const Database &db, int prizeId, int winners);

// Runs this test program again with `arguments`, waits until it has made `atLeast` claims and
// a random moment more, then kills it with SIGKILL. "" when it went so; else what did not.
QString runAndKill(const QStringList &arguments, int atLeast);

// Each prize's places.
using Places = QMap<int, qint64>;
Places placesOf(const Database &db);

// For every prize, the places gone match its records that stand; every record has exactly one
// log entry and every entry its own record; every voided record has one void entry and every
// void entry its voided record; every record is named as never shown; `sessions` sessions
// replay and check out. A QTest check: the failure is reported on the running test.
void checkConsistent(const Database &db, const Places &before, int sessions);

} // namespace KilledClaims
