#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// Redoing every logged draw from its session's seed: the check that the winners on record
// are the ones the committed seed and the prizes of that moment picked.
namespace DrawReplay
{

struct LoggedDraw {
    qint64 counter = 0;
    QString time;
    QString prizes;
    QString arrayHash;
    qint64 index = 0;
    int prizeId = 0;
    qint64 luckListId = 0;
};

struct LoggedSession {
    qint64 id = 0;
    QString start;
    QString end; // empty: the program ended without closing it
    QString seed;
    QString seedHash;
    QList<LoggedDraw> draws; // by counter
};

enum class Read { WithDraws, SessionsOnly };
// The sessions in the order they began, each with its draws unless SessionsOnly; `only` picks
// one. Throws DbError.
QList<LoggedSession> readSessions(const Database &db, qint64 only = 0, Read read = Read::WithDraws);

struct StoredRecord {
    int prizeId = 0;
    QString time;
};
using StoredRecords = QHash<qint64, StoredRecord>;
StoredRecords readRecords(const Database &db);

struct Report {
    qint64 sessionId = 0;
    QString heading;
    // Changes to the log or the records that the seed does not account for.
    QStringList failures;
    // What is worth knowing but fails nothing: deleted records, a session not ended.
    QStringList notes;
    QString summary;
    bool passed() const { return failures.isEmpty(); }
};

// `running`: the session is the open draw window's, so no end time is expected yet.
Report check(const LoggedSession &session, const StoredRecords &records, bool running = false);
// Every session, read and checked; `running` names the open draw window's. Throws DbError.
QList<Report> checkAll(const Database &db, qint64 running = 0);
// The reports in words, one block per session.
QString describe(const QList<Report> &reports);

} // namespace DrawReplay
