/*
 * Turns the bytes of an exported sheet into text and then into rows of cells. decode picks an
 * encoding, and parse walks the text one character at a time with a small quote state, handing
 * each finished cell and row to a SheetBuilder; read chains the two. Row numbers count records, so
 * a line break inside quotes does not advance them.
 */
#include "core/people/csvsheet.h"

#include <QStringDecoder>

namespace CsvSheet
{

QString decode(const QByteArray &bytes)
{
    // A mark names its encoding; without one, text that is valid UTF-8 is UTF-8.
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);
        return decoder.decode(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(bytes);
    // Valid UTF-8 wins; only bytes that fail as UTF-8 fall back to GB18030.
    if (!utf8.hasError())
        return text;
    QStringDecoder gb18030("GB18030");
    return gb18030.decode(bytes);
}

namespace
{

QChar separatorOf(const QString &text)
{
    // With no line break, indexOf gives -1 and left returns the whole text. A first line with both
    // tabs and commas is read as comma separated.
    const QString firstLine = text.left(text.indexOf(QLatin1Char('\n')));
    return firstLine.contains(QLatin1Char('\t')) && !firstLine.contains(QLatin1Char(','))
               ? QLatin1Char('\t')
               : QLatin1Char(',');
}

} // namespace

Sheet parse(const QString &text)
{
    const QChar separator = separatorOf(text);
    SheetBuilder sheet;
    int row = 1;
    int column = 0;
    QString field;
    bool quoted = false;
    bool rowStarted = false;
    int quoteRow = 0;
    // Opens the row on its first cell, so startRow precedes every setCell of that row.
    const auto endField = [&]() {
        if (!rowStarted) {
            sheet.startRow(row);
            rowStarted = true;
        }
        sheet.setCell(column++, field);
        field.clear();
    };
    const auto endRow = [&]() {
        endField();
        ++row;
        column = 0;
        rowStarted = false;
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size && !sheet.failed(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != QLatin1Char('"')) {
                field += c;
            } else if (i + 1 < size && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            quoteRow = row;
        } else if (c == separator) {
            endField();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CRLF counts as one break, and a lone CR or LF also ends the row. An empty line
            // becomes a row with one empty cell.
            if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRow();
        } else {
            field += c;
        }
    }
    if (quoted)
        sheet.fail(QStringLiteral("文件已损坏：第 %1 行的引号没有结束。").arg(quoteRow));
    else if (!field.isEmpty() || column > 0)
        endRow();
    return sheet.take();
}

Sheet read(const QByteArray &bytes)
{
    return parse(decode(bytes));
}

} // namespace CsvSheet
