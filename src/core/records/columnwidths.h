#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// How wide the columns of an exported workbook must be for their texts to show whole, in the
// workbook's unit (the width of one digit). A wide character (Chinese, Japanese, Korean,
// full-width forms, emoji) takes about two; one long message is cut at a cap rather than
// pushing every other column off the screen.
class ColumnWidths
{
public:
    static constexpr double minimum = 8;
    static constexpr double maximum = 60;
    // Room beside the text so that it does not touch the cell's edges.
    static constexpr double padding = 2;

    // The width of `text` on one line, in digit widths.
    static int textWidth(const QString &text);

    // Takes a row's cells into account; the header is a row like the others.
    void add(const QStringList &cells);
    // One width per column seen, between `minimum` and `maximum`.
    QList<double> widths() const;

private:
    QList<int> m_widest;
};
