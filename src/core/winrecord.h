#pragma once

#include <QDateTime>
#include <QString>

class Database;

// How wins are stored: their time's form and the store's durability (the claim itself is
// DrawClaim's).
namespace WinRecord
{

// "YYYY-MM-DD HH:MM:SS" in local time, the stored form of jpTime.
QString timeText(const QDateTime &when);

// Makes each commit one flush of a write-ahead log, so a win is on disk in about a
// millisecond instead of a journal's several flushes. Harmless when it cannot be set;
// nothing on a server.
void prepareStore(const Database &db);

} // namespace WinRecord
