#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

// A read-only result read whole into memory, so its row count is known at once.
// Columns are found without regard to letter case.
class RecordSet
{
public:
    RecordSet() = default;
    RecordSet(QStringList columns, QList<QVariantList> rows);

    bool eof() const { return m_position >= m_rows.size(); }
    bool bof() const { return m_rows.isEmpty() || m_position < 0; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int recordCount() const { return int(m_rows.size()); }
    int position() const { return m_position; }
    void moveNext();

    // Throws DbError when the column does not exist or there is no current row.
    QVariant value(const QString &column) const;
    QVariant value(int index) const;
    bool isNull(const QString &column) const;
    // The value as text; Null reads as the empty text.
    QString text(const QString &column) const;
    // The value as a number; Null, non-numeric or beyond 64 bits reads as 0.
    qint64 integer(const QString &column) const;

    int columnIndex(const QString &column) const;
    const QStringList &columns() const { return m_columns; }
    const QList<QVariantList> &rows() const { return m_rows; }

private:
    const QVariantList &currentRow() const;

    QStringList m_columns;
    QList<QVariantList> m_rows;
    int m_position = 0;
};
