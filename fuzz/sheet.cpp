// A participant sheet chosen for "导入..." can be damaged or made by anyone. Reading it ends in
// cells within the sheet limits or in a message, never in both. Each input is read as a file as
// it stands, and once more as the sheet of an otherwise sound workbook (and as its shared
// strings), so that inputs reach the XML reading past the archive.
#include "core/people/csvsheet.h"
#include "core/people/peopleimport.h"
#include "core/people/sheetfile.h"
#include "fuzzinput.h"

#include <zip.h>

#include <QFile>

namespace
{

const QByteArray workbook =
    "<workbook><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\" xmlns:r=\"r\"/></sheets>"
    "</workbook>";
const QByteArray relations =
    "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/>"
    "</Relationships>";
const QByteArray soundSheet =
    "<worksheet><sheetData><row r=\"1\"><c t=\"s\"><v>0</v></c></row></sheetData></worksheet>";

void checkSheet(const Sheet &sheet)
{
    fuzzCheck(!sheet.failed() || sheet.rows.isEmpty(), "a refused sheet has no rows");
    int last = 0;
    for (const SheetRow &row : sheet.rows) {
        fuzzCheck(row.number > last && row.number <= SheetLimits::rows + 1, "rows in order");
        last = row.number;
        fuzzCheck(row.cells.size() <= SheetLimits::columns, "columns within the limit");
        for (const QString &cell : row.cells)
            fuzzCheck(cell.size() <= SheetLimits::cellChars, "cells within the limit");
    }
    if (!sheet.rows.isEmpty())
        PeopleImport::plan(sheet, PeopleImport::guessMapping(sheet.rows.first().cells), {});
}

void readFile(const QString &path, const QByteArray &bytes)
{
    {
        QFile out(path);
        fuzzCheck(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size(),
                  "input written");
    }
    checkSheet(SheetFile::read(path));
}

void readWorkbook(const QString &path, const QByteArray &sheet, const QByteArray &strings)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    fuzzCheck(zip != nullptr, "workbook created");
    const std::pair<const char *, QByteArray> members[] = {
        {"xl/workbook.xml", workbook},
        {"xl/_rels/workbook.xml.rels", relations},
        {"xl/worksheets/sheet1.xml", sheet},
        {"xl/sharedStrings.xml", strings}};
    for (const auto &[name, data] : members) {
        fuzzCheck(zipOpenNewFileInZip64(zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr,
                                        Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0) == ZIP_OK &&
                      zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) == ZIP_OK &&
                      zipCloseFileInZip(zip) == ZIP_OK,
                  "member written");
    }
    zipClose(zip, nullptr);
    checkSheet(SheetFile::read(path));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString scratch = fuzzScratch();
    checkSheet(CsvSheet::read(bytes));
    readFile(scratch + QStringLiteral("input.xlsx"), bytes);
    readWorkbook(scratch + QStringLiteral("sheet.xlsx"), bytes, "<sst><si><t>编号</t></si></sst>");
    readWorkbook(scratch + QStringLiteral("strings.xlsx"), soundSheet, bytes);
    return 0;
}
