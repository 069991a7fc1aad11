/*
 * Reads and writes whole LuckSkin rows as maps from column name to value, over the column list
 * DefaultDesign::elementColumns() gives, in its order. Every lookup matches trimmed ObjName
 * against the trimmed name, so names differing only in surrounding spaces are one element. read()
 * takes the oldest such row, write() updates, inserts or deletes to match a given row, and
 * withDefaults() fills missing columns from the defaults the table itself declares.
 */
#include "core/design/designrows.h"

#include "data/database.h"
#include "data/defaultdesign.h"
#include "data/recordset.h"

namespace DesignRows
{

namespace
{

QString columnList()
{
    return columns().join(QStringLiteral(", "));
}

bool exists(const Database &db, const QString &name)
{
    return !db.query(QStringLiteral("SELECT 1 FROM LuckSkin WHERE trim(ObjName) = ? LIMIT 1"),
                     {name.trimmed()})
                .isEmpty();
}

QVariantList valuesOf(const Row &row)
{
    QVariantList values;
    // Values follow columns() order, which the UPDATE built in write() relies on; a column the row
    // lacks binds as an invalid QVariant.
    for (const QString &column : columns())
        values << row.value(column);
    return values;
}

// A default as the table states it: a quoted text, a number or nothing.
QVariant defaultValue(const QVariant &stated)
{
    if (stated.isNull())
        return {};
    const QString text = stated.toString().trimmed();
    // 'it''s' becomes it's, 12 becomes the number 12, NULL in any case gives a null value, and any
    // other text stays text.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))
        return text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    if (ok)
        return number;
    return text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 ? QVariant() : text;
}

// The record set's current row, its columns being those of the table.
Row rowAt(const RecordSet &r)
{
    Row row;
    // Columns are read by position, so the query must select columns() in that order, as
    // columnList() does.
    for (int i = 0; i < columns().size(); ++i)
        row.insert(columns().at(i), r.value(i));
    return row;
}

} // namespace

const QStringList &columns()
{
    // Built once on the first call and shared by every later one.
    static const QStringList list = DefaultDesign::elementColumns();
    return list;
}

std::optional<Row> read(const Database &db, const QString &name)
{
    // ORDER BY rowid with LIMIT 1 picks the oldest row when several share the trimmed name.
    const RecordSet r = db.query(QStringLiteral("SELECT ") + columnList() +
                                     QStringLiteral(" FROM LuckSkin WHERE trim(ObjName) = ?"
                                                    " ORDER BY rowid LIMIT 1"),
                                 {name.trimmed()});
    if (r.isEmpty())
        return std::nullopt;
    return rowAt(r);
}

QList<Row> readAll(const Database &db)
{
    RecordSet r = db.query(QStringLiteral("SELECT ") + columnList() +
                           QStringLiteral(" FROM LuckSkin ORDER BY ObjDepth ASC, rowid ASC"));
    QList<Row> rows;
    for (; !r.eof(); r.moveNext())
        rows << rowAt(r);
    return rows;
}

void write(const Database &db, const QString &name, const std::optional<Row> &row)
{
    if (!row) {
        // Deletes every row with that trimmed name, not only the first.
        db.exec(QStringLiteral("DELETE FROM LuckSkin WHERE trim(ObjName) = ?"), {name.trimmed()});
        return;
    }
    QVariantList values = valuesOf(*row);
    // Updating in place keeps the row's position among elements of equal depth.
    if (exists(db, name)) {
        // The name binds the WHERE placeholder after all the column values; the SET clause reads
        // "A = ?, B = ?" and updates every row with that name.
        values << name.trimmed();
        db.exec(QStringLiteral("UPDATE LuckSkin SET ") + columns().join(QStringLiteral(" = ?, ")) +
                    QStringLiteral(" = ? WHERE trim(ObjName) = ?"),
                values);
        return;
    }
    db.exec(DefaultDesign::elementInsertSql(), values);
}

Row withDefaults(const Database &db, Row row)
{
    RecordSet info = db.query(QStringLiteral("PRAGMA table_info(LuckSkin)"));
    for (; !info.eof(); info.moveNext()) {
        const QString column = info.text(QStringLiteral("name"));
        // Only columns in columns() that the row lacks are filled; values already present, null
        // ones included, stay as they are.
        if (columns().contains(column) && !row.contains(column))
            row.insert(column, defaultValue(info.value(QStringLiteral("dflt_value"))));
    }
    return row;
}

int newDepth(const Database &db, int depthBase)
{
    const RecordSet r = db.query(QStringLiteral("SELECT max(ObjDepth) FROM LuckSkin"));
    // max() over an empty table still gives one row, holding Null, so both checks are needed.
    if (r.isEmpty() || r.value(0).isNull())
        return depthBase;
    // A largest depth of 7 gives 8.
    return int(r.value(0).toLongLong()) + 1;
}

RecordSet asRecord(const Row &row)
{
    return RecordSet(columns(), {valuesOf(row)});
}

} // namespace DesignRows
