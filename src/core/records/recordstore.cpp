/*
 * Loads the winner records together with their prize and participant, tells whether a loaded list
 * fills each optional column, and deletes records. loadLuckRecords first reads every prize's texts
 * into a hash by id. It then runs the joined query and fills each LuckRecord from its row, using
 * the prize texts looked up by jpID. The names* checks are false for an empty list. Deleting by id
 * runs in one transaction, in chunks of bound values.
 */
#include "core/records/recordstore.h"

#include "data/database.h"

#include <QHash>

#include <algorithm>

namespace
{

// The join decides which records are listed and in what order; the prize texts, the same
// for many records, come from a second, small query and are shared between the rows.
const QString selectJoined =
    QStringLiteral("SELECT LuckList.ID, LuckList.jpID, LuckList.jpTime, LuckList.Station,"
                   " LuckList.ParticipantID, UserList.Code, UserList.Name, UserList.GroupName,"
                   " LuckList.VoidTime, LuckList.VoidReason"
                   " FROM LuckList JOIN JPList ON LuckList.jpID = JPList.ID"
                   " LEFT JOIN UserList ON LuckList.ParticipantID <> 0"
                   " AND UserList.ID = LuckList.ParticipantID ");
const QString selectPrizes = QStringLiteral("SELECT ID, JPName, JXName FROM JPList");
// Records of the same second keep the order in which they were written.
const QString byTime = QStringLiteral("ORDER BY LuckList.jpTime ASC, LuckList.ID ASC");
const QString byPrize = QStringLiteral(
    "ORDER BY JPList.OrderNum ASC, JPList.JPName ASC, LuckList.jpTime ASC, LuckList.ID ASC");

// Well below SQLite's limit on bound values in one statement.
constexpr int idsPerStatement = 500;

QString trimmedText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

} // namespace

QList<LuckRecord> loadLuckRecords(const Database &db, RecordOrder order)
{
    struct PrizeTexts {
        QString name;
        QString message;
    };
    // The inner JOIN on JPList drops records whose prize is gone, so each jpID looked up below is
    // expected in this hash; value() would give empty texts for one that is not.
    QHash<qint64, PrizeTexts> prizes;
    const RecordSet prizeRows = db.query(selectPrizes);
    for (const QVariantList &row : prizeRows.rows())
        prizes.insert(row.at(0).toLongLong(), {trimmedText(row.at(1)), trimmedText(row.at(2))});

    const RecordSet rs =
        db.query(selectJoined + (order == RecordOrder::ByPrize ? byPrize : byTime));
    QList<LuckRecord> records;
    records.reserve(rs.recordCount());
    // Column positions follow selectJoined: 0 ID, 1 jpID, 2 jpTime, 3 Station, 4 ParticipantID, 5
    // to 7 the participant's code, name and group (Null, so empty, when the LEFT JOIN finds no
    // participant), 8 and 9 the void time and reason.
    for (const QVariantList &row : rs.rows()) {
        const PrizeTexts prize = prizes.value(row.at(1).toLongLong());
        // The braces follow LuckRecord's field order, so a field added there needs its value here
        // at the same position.
        records.append({row.at(0).toLongLong(), prize.name, trimmedText(row.at(2)), prize.message,
                        trimmedText(row.at(3)), row.at(4).toLongLong(), trimmedText(row.at(5)),
                        trimmedText(row.at(6)), trimmedText(row.at(7)), trimmedText(row.at(8)),
                        trimmedText(row.at(9))});
    }
    return records;
}

bool namesStations(const QList<LuckRecord> &records)
{
    return std::any_of(records.cbegin(), records.cend(),
                       [](const LuckRecord &r) { return !r.station.isEmpty(); });
}

bool namesParticipants(const QList<LuckRecord> &records)
{
    return std::any_of(records.cbegin(), records.cend(),
                       [](const LuckRecord &r) { return r.participantId != 0; });
}

bool namesVoids(const QList<LuckRecord> &records)
{
    return std::any_of(records.cbegin(), records.cend(),
                       [](const LuckRecord &r) { return r.voided(); });
}

void deleteLuckRecords(const Database &db, const QList<qint64> &ids)
{
    Transaction tx(db);
    // Ids go in runs of idsPerStatement: 1234 ids make statements of 500, 500 and 234
    // placeholders. An empty list runs none and commits an empty transaction.
    for (qsizetype from = 0; from < ids.size(); from += idsPerStatement) {
        const QList<qint64> chunk = ids.mid(from, idsPerStatement);
        QVariantList values;
        values.reserve(chunk.size());
        for (qint64 id : chunk)
            values << id;
        // One "?," per id with the last comma chopped, so three ids give "?,?,?".
        QString marks = QStringLiteral("?,").repeated(chunk.size());
        marks.chop(1);
        db.exec(QStringLiteral("DELETE FROM LuckList WHERE ID IN (%1)").arg(marks), values);
    }
    // Reached only after every chunk's statement has returned, so the deletes are committed
    // together.
    tx.commit();
}

void deleteAllLuckRecords(const Database &db)
{
    db.exec(QStringLiteral("DELETE FROM LuckList"));
}
