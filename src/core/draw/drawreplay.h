#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// Redoing every logged draw from its session's seed: the check that the winners on record
// are the ones the committed seed and prizes picked, that the log is whole, and that every
// winner record of the logged period has its draw.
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
    // The participant's code; "" for a draw for nobody in particular.
    QString participant;

    // A people round's winner: no prize list; `index` holds the participant's id and
    // `arrayHash` the round list's.
    bool isPick() const { return prizes.isEmpty(); }
};

// An entry between draws: the audience's number, a changed prize list or a void.
struct LoggedEvent {
    qint64 seq = 0;
    QString kind; // "audience", "change", "void" or "people"
    qint64 afterDraws = 0;
    QString time;
    // The digits, the new list, the voided draw's counter, or a people round's
    // "prize id\twanted\tlist".
    QString detail;
    QString commitment;
    QString reason; // a void's
};

struct LoggedSession {
    qint64 id = 0;
    QString start;
    QString end;  // empty: the program ended without closing it
    QString seed; // empty while sealed
    QString seedHash;
    QList<LoggedDraw> draws; // by counter
    // Empty for a session logged before prize lists were committed.
    QString prizes;
    QString commitment;
    QString keyId;
    QString audience;
    QString station;
    qint64 drawCount = -1; // as the end stored it; -1 for none
    QString chainHash;
    QList<LoggedEvent> events; // by seq
    // As stored: 0 for a session logged before versions were stored.
    int proofVersion = 0;

    bool committed() const { return !commitment.isEmpty(); }
    // The proof file's version: 1 without a commitment, else 3 as stored or 2.
    int version() const { return !committed() ? 1 : proofVersion >= 3 ? 3 : 2; }
};

enum class Read { WithDraws, SessionsOnly };
// The sessions in the order they began, each with its draws and events unless SessionsOnly;
// `only` picks one. Throws DbError.
QList<LoggedSession> readSessions(const Database &db, qint64 only = 0, Read read = Read::WithDraws);

// A session's log entries in their order: events (index into `events`) and draws (index
// into `draws`).
struct Entry {
    bool isDraw = false;
    qsizetype at = 0;
};
QList<Entry> logOrder(const LoggedSession &session);
// The entry's line of the proof file, as the chain hashes it.
QString lineOf(const LoggedSession &session, const Entry &entry);

struct StoredRecord {
    int prizeId = 0;
    QString time;
    QString prizeName;
    qint64 participantId = 0;
    // The participant's code as listed now; not listed once removed from the list.
    QString participantCode;
    bool participantListed = false;
    // Empty unless the record was voided.
    QString voidTime;
    QString voidReason;
};
using StoredRecords = QHash<qint64, StoredRecord>;
StoredRecords readRecords(const Database &db);

struct Report {
    qint64 sessionId = 0;
    QString heading;
    // Changes to the log or the records that the seed does not account for.
    QStringList failures;
    // What needs the reader's attention though nothing failed: a session broken off, or left
    // before its first draw.
    QStringList flags;
    // What is worth knowing but fails nothing: deleted records, changes of the prizes.
    QStringList notes;
    QString summary;
    bool passed() const { return failures.isEmpty(); }
};

inline const QString leftBeforeFirstDraw = QStringLiteral("开场后未抽奖即退出(可能是重新开场)");
inline const QString uncommittedNote =
    QStringLiteral("本场记录于奖项列表纳入抽奖承诺之前: 只核对种子和每次抽奖,奖项列表未经承诺");

// `running`: the session still runs, so no end is expected yet.
Report check(const LoggedSession &session, const StoredRecords &records, bool running = false);
// Every session, read and checked after revealing this user's sessions left without an end;
// `running` names the open draw window's. A report on the log as a whole (session 0) follows
// when sessions are missing or records lack their draw. Throws DbError.
QList<Report> checkAll(const Database &db, qint64 running = 0);
// The reports in words, one block per session; flagged sessions and the log as a whole first.
QString describe(const QList<Report> &reports);

} // namespace DrawReplay
