#pragma once

#include <QList>
#include <QString>

class Database;

// The two orders of the records list, by the index of its order box.
enum class RecordOrder { ByTime = 0, ByPrize = 1 };

// One winner record joined with its prize; texts trimmed, Null read as empty.
struct LuckRecord {
    qint64 id = 0;
    QString prizeName;
    // As stored: 'YYYY-MM-DD HH:MM:SS'.
    QString time;
    QString message;
    // The draw station that recorded the win; empty for records from before stations.
    QString station;
    // The participant the win was drawn for by ticket (0: none) and its code, name and group
    // as listed now; empty texts once the participant is removed from the list.
    qint64 participantId = 0;
    QString code;
    QString person;
    QString group;
    // Set when the win was voided (its winner absent): when, and why.
    QString voidTime;
    QString voidReason;

    bool voided() const { return !voidTime.isEmpty(); }
};

// Records whose prize still exists, in the given order. Throws DbError.
QList<LuckRecord> loadLuckRecords(const Database &db, RecordOrder order);
// Whether any of these records names a station. A station on its own file names none, and
// its list and exports keep the three columns users' own templates expect.
bool namesStations(const QList<LuckRecord> &records);
// Whether any of these records was drawn for a participant; only then do the list and the
// exports show who won.
bool namesParticipants(const QList<LuckRecord> &records);
// Whether any of these records was voided; only then do the list and the exports show it.
bool namesVoids(const QList<LuckRecord> &records);
// Deletes the records with these ids in one transaction; unknown ids are ignored.
void deleteLuckRecords(const Database &db, const QList<qint64> &ids);
// Deletes every record, listed or not.
void deleteAllLuckRecords(const Database &db);
