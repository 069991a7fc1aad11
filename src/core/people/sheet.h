#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One row of an imported sheet as the spreadsheet numbers it (1 for the first).
struct SheetRow {
    int number = 0;
    QStringList cells;
};

// The cells of an imported sheet, or why it could not be read.
struct Sheet {
    QList<SheetRow> rows;
    QString error;

    bool failed() const { return !error.isEmpty(); }
};

// An imported sheet comes from outside: whatever it says, reading it takes bounded memory and
// time. Beyond a bound the sheet is refused with a message naming it, never cut short.
namespace SheetLimits
{
inline constexpr qint64 fileBytes = 64 * 1024 * 1024;
// The most a member of a workbook archive may unpack to.
inline constexpr qint64 memberBytes = 128 * 1024 * 1024;
inline constexpr int archiveMembers = 10000;
inline constexpr int rows = 200000;
inline constexpr int columns = 100;
inline constexpr int cellChars = 1000;
inline constexpr int sharedStrings = 2000000;
} // namespace SheetLimits

// Gathers a sheet's cells within SheetLimits; the first bound passed ends the sheet with an
// error.
class SheetBuilder
{
public:
    // Starts row `number`; numbers only grow.
    bool startRow(int number);
    // Puts a cell in the current row at `column` (0 for the first); gaps stay empty.
    bool setCell(int column, const QString &text);
    // Sets the error unless one is set already; always false.
    bool fail(const QString &error);
    bool failed() const { return !m_sheet.error.isEmpty(); }
    // The sheet without its empty rows.
    Sheet take();

private:
    Sheet m_sheet;
};
