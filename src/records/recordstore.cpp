/*
 * Reads the prize records joined to their prize rows, sorted by time or by prize, and deletes
 * records by id or all at once; a record whose prize row is missing is left out by the inner join.
 */
#include "records/recordstore.h"

#include "data/database.h"

namespace
{

// Ends in a space so an ORDER BY clause can be appended directly.
const QString selectJoined =
    QStringLiteral("SELECT LuckList.ID, LuckList.jpTime, JPList.JPName, JPList.JXName"
                   " FROM LuckList JOIN JPList ON LuckList.jpID = JPList.ID ");
// Records of the same second keep the order in which they were written.
const QString byTime = QStringLiteral("ORDER BY LuckList.jpTime ASC, LuckList.ID ASC");
const QString byPrize = QStringLiteral(
    "ORDER BY JPList.OrderNum ASC, JPList.JPName ASC, LuckList.jpTime ASC, LuckList.ID ASC");

// Well below SQLite's limit on bound values in one statement.
constexpr int idsPerStatement = 500;

// A NULL column reads as an empty string; any other value is trimmed.
QString trimmedText(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

} // namespace

QList<LuckRecord> loadLuckRecords(const Database &db, RecordOrder order)
{
    const RecordSet rs =
        db.query(selectJoined + (order == RecordOrder::ByPrize ? byPrize : byTime));
    // Columns are found by name, so the order of the select list does not matter to the reading.
    const int id = rs.columnIndex(QStringLiteral("ID"));
    const int time = rs.columnIndex(QStringLiteral("jpTime"));
    const int name = rs.columnIndex(QStringLiteral("JPName"));
    const int message = rs.columnIndex(QStringLiteral("JXName"));
    QList<LuckRecord> records;
    records.reserve(rs.recordCount());
    for (const QVariantList &row : rs.rows())
        records.append({row.at(id).toLongLong(), trimmedText(row.at(name)),
                        trimmedText(row.at(time)), trimmedText(row.at(message))});
    return records;
}

void deleteLuckRecords(const Database &db, const QList<qint64> &ids)
{
    Transaction tx(db);
    // Ids are bound in chunks: 1200 ids run as statements of 500, 500 and 200, all committed
    // together; an empty list commits nothing.
    for (qsizetype from = 0; from < ids.size(); from += idsPerStatement) {
        const QList<qint64> chunk = ids.mid(from, idsPerStatement);
        QVariantList values;
        values.reserve(chunk.size());
        for (qint64 id : chunk)
            values << id;
        // Three ids give "?,?,?," and chop leaves "?,?,?".
        QString marks = QStringLiteral("?,").repeated(chunk.size());
        marks.chop(1);
        db.exec(QStringLiteral("DELETE FROM LuckList WHERE ID IN (%1)").arg(marks), values);
    }
    tx.commit();
}

void deleteAllLuckRecords(const Database &db)
{
    db.exec(QStringLiteral("DELETE FROM LuckList"));
}
