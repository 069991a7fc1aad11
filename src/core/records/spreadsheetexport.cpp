/*
 * Writes an ExportTable to an xlsx workbook through libxlsxwriter and turns its errors into a
 * SpreadsheetError. ExportToSpreadsheet creates the workbook, validates the sheet name and adds
 * the sheet. writeTable then checks the row limit and writes the header and each row, while
 * ColumnWidths collects the text widths. Finally arrange applies the widths and freezes the
 * header. The first failing library call stops the export, and a failed workbook is freed without
 * being closed.
 */
#include "core/records/spreadsheetexport.h"

#include "core/records/columnwidths.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <xlsxwriter.h>

namespace
{

SpreadsheetError errorOf(lxw_error code, const QString &path)
{
    // Codes the user can act on get a translated text naming the cause; any other code falls back
    // to the library's own description.
    QString description;
    switch (code) {
    case LXW_ERROR_CREATING_XLSX_FILE:
        description = QCoreApplication::translate("SpreadsheetExport",
                                                  "无法创建文件“%1”，请确认文件夹存在并且可以写入")
                          .arg(path);
        break;
    case LXW_ERROR_CREATING_TMPFILE:
        description = QCoreApplication::translate("SpreadsheetExport", "无法创建临时文件");
        break;
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        description = QCoreApplication::translate("SpreadsheetExport",
                                                  "有内容超过了表格单元格允许的 32767 个字符");
        break;
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        description =
            QCoreApplication::translate("SpreadsheetExport", "记录太多，超过了一个工作表的行数");
        break;
    default:
        description = QString::fromUtf8(lxw_strerror(code));
    }
    return {int(code), description};
}

// The workbook reads "_xHHHH_" as an escaped character; a text that holds one literally
// gets its underscore escaped so that it reads back as written.
QByteArray cellText(const QString &text)
{
    // A text without an underscore cannot hold an escape, so it skips the regular expression.
    if (!text.contains(QLatin1Char('_')))
        return text.toUtf8();
    static const QRegularExpression escapeLike(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString escaped = text;
    // The lookahead leaves all but the underscore untouched, so "a_x0041_b" becomes
    // "a_x005F_x0041_b", which reads back as "a_x0041_b".
    escaped.replace(escapeLike, QStringLiteral("_x005F_"));
    return escaped.toUtf8();
}

lxw_error writeRow(lxw_worksheet *sheet, lxw_row_t row, const QStringList &cells,
                   lxw_format *format = nullptr)
{
    // Writing stops at the first failing cell and returns its code.
    for (int column = 0; column < cells.size(); ++column) {
        const lxw_error e = worksheet_write_string(sheet, row, lxw_col_t(column),
                                                   cellText(cells.at(column)).constData(), format);
        if (e != LXW_NO_ERROR)
            return e;
    }
    return LXW_NO_ERROR;
}

// Bold on a light fill with a line below, so the header reads as one.
lxw_format *headerFormat(lxw_workbook *book)
{
    // On a failed allocation this returns null, and writeRow then writes the header without a
    // format.
    lxw_format *format = workbook_add_format(book);
    if (!format)
        return nullptr;
    format_set_bold(format);
    format_set_pattern(format, LXW_PATTERN_SOLID);
    format_set_bg_color(format, 0xDDEBF7);
    format_set_bottom(format, LXW_BORDER_THIN);
    return format;
}

// Widths from the texts written, and the header kept in sight while scrolling.
lxw_error arrange(lxw_worksheet *sheet, const ColumnWidths &widths)
{
    const QList<double> columns = widths.widths();
    for (qsizetype column = 0; column < columns.size(); ++column) {
        const lxw_error e = worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column),
                                                 columns.at(column), nullptr);
        if (e != LXW_NO_ERROR)
            return e;
    }
    worksheet_freeze_panes(sheet, 1, 0);
    return LXW_NO_ERROR;
}

lxw_error writeTable(lxw_workbook *book, lxw_worksheet *sheet, const ExportTable &table,
                     const ExportProgress &progress)
{
    // The +1 is the header row. The sum is done in 64 bits and checked before any cell is written,
    // so a too-long table fails at once.
    if (qint64(table.rowCount) + 1 > LXW_ROW_MAX)
        return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    ColumnWidths widths;
    widths.add(table.header);
    lxw_error e = writeRow(sheet, 0, table.header, headerFormat(book));
    QStringList cells;
    for (int row = 0; row < table.rowCount && e == LXW_NO_ERROR; ++row) {
        cells.clear();
        for (int column = 0; column < table.header.size(); ++column)
            cells << table.cell(row, column);
        widths.add(cells);
        e = writeRow(sheet, lxw_row_t(row + 1), cells);
        // Reports after every exportProgressStep rows, at 500, 1000 and so on; the remainder after
        // the last step is not reported.
        if (progress && (row + 1) % exportProgressStep == 0)
            progress(row + 1);
    }
    // Widths are set only once every row has added its texts.
    return e == LXW_NO_ERROR ? arrange(sheet, widths) : e;
}

} // namespace

SpreadsheetError ExportToSpreadsheet(const ExportTable &table, const QString &path,
                                     const QString &sheetName, const ExportProgress &progress)
{
    // libxlsxwriter takes a byte path, so the name is encoded for the file system.
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *book = workbook_new(file.constData());
    if (!book)
        return errorOf(LXW_ERROR_MEMORY_MALLOC_FAILED, path);
    const QByteArray name = sheetName.toUtf8();
    lxw_error e = workbook_validate_sheet_name(book, name.constData());
    if (e == LXW_NO_ERROR) {
        lxw_worksheet *sheet = workbook_add_worksheet(book, name.constData());
        e = sheet ? writeTable(book, sheet, table, progress) : LXW_ERROR_MEMORY_MALLOC_FAILED;
    }
    if (e != LXW_NO_ERROR) {
        // Closing would still write the file; a failed export leaves nothing behind.
        lxw_workbook_free(book);
        return errorOf(e, path);
    }
    // Closing writes the file and frees the workbook; a failure here is reported with the path.
    e = workbook_close(book);
    return e == LXW_NO_ERROR ? SpreadsheetError{} : errorOf(e, path);
}
