/*
 * Collects the rows and cells a reader passes in, checking each one against SheetLimits as it
 * arrives. The first failure is kept as the sheet's error and every later call returns false, so a
 * reader only has to stop once failed() is true. take() hands the sheet over and resets the
 * builder for reuse.
 */
#include "core/people/sheet.h"

#include <algorithm>

bool SheetBuilder::startRow(int number)
{
    if (failed())
        return false;
    if (!m_sheet.rows.isEmpty() && number <= m_sheet.rows.last().number)
        return fail(QStringLiteral("文件已损坏：第 %1 行出现了两次或顺序错乱。").arg(number));
    if (number < 1)
        return fail(QStringLiteral("文件已损坏：行号无效。"));
    // The header row comes on top of SheetLimits::rows: with 200000, row 200001 is taken and row
    // 200002 is refused.
    if (number > SheetLimits::rows + 1)
        return fail(
            QStringLiteral("文件的行数超过了 %1 行，请分成几个文件导入。").arg(SheetLimits::rows));
    m_sheet.rows.append(SheetRow{number, {}});
    return true;
}

bool SheetBuilder::setCell(int column, const QString &text)
{
    if (failed())
        return false;
    if (m_sheet.rows.isEmpty())
        return fail(QStringLiteral("文件已损坏：单元格不在任何一行中。"));
    if (column < 0 || column >= SheetLimits::columns)
        return fail(QStringLiteral("文件的列数超过了 %1 列。").arg(SheetLimits::columns));
    if (text.size() > SheetLimits::cellChars)
        return fail(QStringLiteral("第 %1 行有单元格超过了 %2 个字符。")
                        .arg(m_sheet.rows.last().number)
                        .arg(SheetLimits::cellChars));
    QStringList &cells = m_sheet.rows.last().cells;
    // Setting column 3 in an empty row first pads the row to four cells, so the gaps read as "".
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    return true;
}

bool SheetBuilder::fail(const QString &error)
{
    if (m_sheet.error.isEmpty())
        m_sheet.error = error;
    return false;
}

Sheet SheetBuilder::take()
{
    Sheet sheet = std::move(m_sheet);
    m_sheet = {};
    if (sheet.failed()) {
        sheet.rows.clear();
        return sheet;
    }
    // Rows whose every cell is blank after trimming are dropped, and so are rows with no cells.
    // The remaining rows keep their spreadsheet numbers.
    sheet.rows.removeIf([](const SheetRow &row) {
        return std::all_of(row.cells.cbegin(), row.cells.cend(),
                           [](const QString &cell) { return cell.trimmed().isEmpty(); });
    });
    return sheet;
}
