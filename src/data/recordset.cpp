/*
 * Serves a result held wholly in memory through a cursor that starts at row 0, so the first row is
 * current at once. moveNext advances the cursor until eof. Every value lookup goes through
 * currentRow, which throws DbError when there is no row. text and integer then read Null and
 * unconvertible values as empty text or 0.
 */
#include "data/recordset.h"

#include "data/dberror.h"

RecordSet::RecordSet(QStringList columns, QList<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

// Stops at the row count, so calling it at eof leaves the position unchanged.
void RecordSet::moveNext()
{
    if (m_position < m_rows.size())
        ++m_position;
}

// A linear search; with duplicate names the first match wins.
int RecordSet::columnIndex(const QString &column) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// An empty set counts as bof, so this throws even at position 0.
const QVariantList &RecordSet::currentRow() const
{
    if (bof() || eof())
        throw DbError(QStringLiteral("没有当前记录 (BOF 或 EOF)"));
    return m_rows.at(m_position);
}

// The column is checked first, so an unknown column throws even on an empty set.
QVariant RecordSet::value(const QString &column) const
{
    const int index = columnIndex(column);
    if (index < 0)
        throw DbError(QStringLiteral("在集合中找不到字段 %1").arg(column));
    return currentRow().at(index);
}

QVariant RecordSet::value(int index) const
{
    const QVariantList &row = currentRow();
    if (index < 0 || index >= row.size())
        throw DbError(QStringLiteral("字段序号 %1 超出范围").arg(index));
    return row.at(index);
}

bool RecordSet::isNull(const QString &column) const
{
    return value(column).isNull();
}

QString RecordSet::text(const QString &column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

qint64 RecordSet::integer(const QString &column) const
{
    const QVariant v = value(column);
    const bool isDouble = v.typeId() == QMetaType::Double;
    bool ok = false;
    if (!isDouble) {
        const qint64 n = v.toLongLong(&ok);
        if (ok)
            return n;
    }
    const double d = v.toDouble(&ok);
    // Beyond 64 bits, infinite or not a number: no whole number stands for it.
    if (!ok || !(d >= -0x1p63 && d < 0x1p63))
        return 0;
    return isDouble ? v.toLongLong() : qint64(d);
}
