#pragma once

#include <QList>
#include <QVariantMap>

#include <optional>

class Database;
class RecordSet;

// Whole rows of LuckSkin, so a step can put back exactly what was there before it.
namespace DesignRows
{

// Every LuckSkin column by its name.
using Row = QVariantMap;

// The table's columns in their stored order.
const QStringList &columns();

// The row of that (trimmed) name, every column; nothing when none. Throws DbError.
std::optional<Row> read(const Database &db, const QString &name);
// Every row in drawing order (ascending depth). Throws DbError.
QList<Row> readAll(const Database &db);
// Makes the table hold exactly `row` under that name (updated in place or inserted), or
// deletes the row when `row` is empty. Throws DbError.
void write(const Database &db, const QString &name, const std::optional<Row> &row);
// `row` with every column it lacks set to the table's default for it. Throws DbError.
Row withDefaults(const Database &db, Row row);
// The depth for a new element: the largest ObjDepth + 1; `depthBase` for an empty table or
// when the largest is Null. Throws DbError.
int newDepth(const Database &db, int depthBase);
// The row as a one-row record set, for the payload builders.
RecordSet asRecord(const Row &row);

} // namespace DesignRows
