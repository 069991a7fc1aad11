#pragma once

#include <QDateTime>
#include <QString>

class Database;

// Recording a win reported by the stage: the prize's places go down by one and a LuckList
// row is added, together or not at all.
namespace WinRecord {

// The stage's "getluck" args as a prize id: a number rounded to a whole 16-bit value, or 0
// when the args are not a number or out of range (0 matches no prize).
int prizeIdFromArgs(const QString &args);

// "YYYY-MM-DD HH:MM:SS" in local time, the stored form of jpTime.
QString timeText(const QDateTime &when);

// Makes each commit one flush of a write-ahead log, so a win is on disk in about a
// millisecond instead of a journal's several flushes. Harmless when it cannot be set.
void prepareStore(const Database &db);

// Runs both changes in one transaction, committed (and so on disk) before it returns.
// Throws DbError; nothing is changed then.
void record(const Database &db, int prizeId, const QString &time);

// What the operator is told when a win could not be stored.
QString failureMessage(int prizeId, const QString &time, const QString &description);

} // namespace WinRecord
