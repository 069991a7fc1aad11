/*
 * Tests how people lists are imported. CsvSheet and SheetFile turn file bytes into a Sheet of
 * numbered rows of cells, or into an error message. PeopleImport guesses from header words which
 * column holds the code, name, group and entry count, and plan() turns the data rows into
 * participant values plus bad rows with their row numbers, checked against codes already stored.
 * Well-formed workbooks are written with libxlsxwriter; broken or hostile archives are written
 * member by member through minizip. Each hostile case must end in a message and no rows, and every
 * file lives in one temporary directory.
 */
#include "core/people/csvsheet.h"
#include "core/people/peopleimport.h"
#include "core/people/sheetfile.h"
#include "core/people/xlsxsheet.h"
#include "support/filebytes.h"

#include <xlsxwriter.h>
#include <zip.h>

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using Cells = QList<QStringList>;
// PeopleField is used as a QTest data column, which needs metatype registration.
Q_DECLARE_METATYPE(PeopleField)

namespace
{

// Drops the row numbers so that only the cell text is compared.
Cells cellsOf(const Sheet &sheet)
{
    Cells cells;
    for (const SheetRow &row : sheet.rows)
        cells << row.cells;
    return cells;
}

// Numbers the rows from 1 in order, so the header is row 1 and the first data row is row 2, as in
// a real sheet.
Sheet sheetOf(const Cells &cells)
{
    Sheet sheet;
    int number = 0;
    for (const QStringList &row : cells)
        sheet.rows.append(SheetRow{++number, row});
    return sheet;
}

// A workbook member by member, for archives no spreadsheet program would write.
void writeZip(const QString &path, const QList<std::pair<QString, QByteArray>> &members)
{
    // APPEND_STATUS_CREATE starts a new archive; if it cannot be created, qFatal aborts the whole
    // test run.
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        qFatal("cannot create %s", qPrintable(path));
    for (const auto &[name, data] : members) {
        // Each member is deflated at the default level with the zip64 flag set; a failure at open,
        // write or close aborts the run.
        if (zipOpenNewFileInZip64(zip, name.toUtf8().constData(), nullptr, nullptr, 0, nullptr, 0,
                                  nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1) != ZIP_OK ||
            zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK)
            qFatal("cannot write %s", qPrintable(name));
    }
    // The archive's central directory is only written on close, so the file is not a readable zip
    // before this call.
    zipClose(zip, nullptr);
}

// A minimal workbook naming one sheet, linked through relationship id rId1.
const QByteArray workbookXml =
    "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
    "2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
// Points rId1 at worksheets/sheet1.xml, relative to xl/, which is the member that workbookWith
// writes.
const QByteArray relsXml =
    "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
    "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
    "officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "</Relationships>";

// The prolog goes between the XML declaration and the root element; the entity tests put their
// DOCTYPE there.
QByteArray sheetXml(const QByteArray &rows, const QByteArray &prolog = {})
{
    return "<?xml version=\"1.0\"?>" + prolog +
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>" +
           rows + "</sheetData></worksheet>";
}

using Members = QList<std::pair<QString, QByteArray>>;

// The three members of a minimal workbook; passing other rels redirects where the sheet is looked
// for.
Members workbookWith(const QByteArray &sheet, const QByteArray &rels = relsXml)
{
    return {{"xl/workbook.xml", workbookXml},
            {"xl/_rels/workbook.xml.rels", rels},
            {"xl/worksheets/sheet1.xml", sheet}};
}

} // namespace

// An imported sheet is read the same from either kind of file and whatever it holds, ends in
// cells or in a clear message: no crash, no unbounded memory, no entity expansion.
class PeopleImportTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Each test file is placed in the directory that QTemporaryDir removes when the test object is
    // destroyed.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void csvEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A header plus one data row with CRLF line ends; every encoding below must read back to
        // the same cells.
        const QString text = QStringLiteral("编号,姓名,部门\r\n001,张三,销售部\r\n");
        QTest::newRow("UTF-8") << text.toUtf8();
        // The UTF-8 byte-order mark must be dropped rather than becoming part of the first cell.
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        QStringEncoder gb("GB18030");
        // GB18030 carries no mark, so the reader has to tell it from UTF-8 by the bytes alone.
        QTest::newRow("GB18030") << QByteArray(gb.encode(text));
        // WriteBom gives UTF-16LE text that begins with its byte-order mark.
        QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        QTest::newRow("UTF-16 with its mark") << QByteArray(utf16.encode(text));
    }
    void csvEncodings()
    {
        QFETCH(QByteArray, bytes);
        const Sheet sheet = CsvSheet::read(bytes);
        QCOMPARE(sheet.error, QString());
        QCOMPARE(cellsOf(sheet), (Cells{{"编号", "姓名", "部门"}, {"001", "张三", "销售部"}}));
    }

    void csvFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<QString>("error");
        // An empty error column means the parse must succeed; otherwise the message must contain
        // the fragment given.
        QTest::newRow("comma in quotes") << "a,\"b,c\"\n" << Cells{{"a", "b,c"}} << "";
        QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\",x\n"
                                        << Cells{{"say \"hi\"", "x"}} << "";
        QTest::newRow("line break in quotes")
            << "\"l1\r\nl2\",x\ny,z" << Cells{{"l1\r\nl2", "x"}, {"y", "z"}} << "";
        QTest::newRow("empty fields") << "a,,\n,b,\n" << Cells{{"a", "", ""}, {"", "b", ""}} << "";
        // A line holding only "," gives no row, unlike "a,,", which keeps its empty fields.
        QTest::newRow("blank lines skipped") << "\n\na\r\n\r\n,\nb" << Cells{{"a"}, {"b"}} << "";
        // A lone CR ends a line just as LF and CRLF do.
        QTest::newRow("old Mac line ends") << "a,b\rc,d\r" << Cells{{"a", "b"}, {"c", "d"}} << "";
        // Text without commas is split on tabs.
        QTest::newRow("tabs") << "编号\t姓名\n1\t王五" << Cells{{"编号", "姓名"}, {"1", "王五"}}
                              << "";
        QTest::newRow("unended quote") << "a,b\n\"c,d\nx" << Cells{} << "第 2 行的引号没有结束";
        // SheetLimits::columns commas give columns + 1 fields, one more than allowed.
        QTest::newRow("too many columns") << QString(",").repeated(SheetLimits::columns) + "\n"
                                          << Cells{} << "列数超过";
        // One character over SheetLimits::cellChars on row 2 is rejected, and the message names
        // the row.
        QTest::newRow("cell too long") << "a\n" + QString("x").repeated(SheetLimits::cellChars + 1)
                                       << Cells{} << "第 2 行有单元格超过";
    }
    void csvFields()
    {
        QFETCH(QString, text);
        QFETCH(Cells, cells);
        QFETCH(QString, error);
        const Sheet sheet = CsvSheet::parse(text);
        QVERIFY2(error.isEmpty() ? !sheet.failed() : sheet.error.contains(error),
                 qPrintable(sheet.error));
        QCOMPARE(cellsOf(sheet), cells);
    }

    void csvRowNumbersCountRecords()
    {
        // The row number counts records, not physical lines: the quoted "a\nb" spans two lines but
        // is record 2, and the blank line still counts, so "c" is record 4.
        const Sheet sheet = CsvSheet::parse("编号\n\"a\nb\"\n\nc\n");
        QCOMPARE(sheet.rows.size(), 3);
        QCOMPARE(sheet.rows.at(1).number, 2);
        QCOMPARE(sheet.rows.at(2).number, 4);
    }

    void headerWords_data()
    {
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QList<PeopleField>>("mapping");
        using F = PeopleField;
        // Each header word maps to one field; 可抽次数 maps to Entries.
        QTest::newRow("plain") << QStringList{"编号", "姓名", "分组", "可抽次数"}
                               << QList<F>{F::Code, F::Name, F::Group, F::Entries};
        // A key word inside a longer header with spaces around it still matches, and an unknown
        // header maps to None.
        QTest::newRow("words inside") << QStringList{" 员工工号 ", "所属部门", "姓名", "备注"}
                                      << QList<F>{F::Code, F::Group, F::Name, F::None};
        // A phone-number column is taken as the code column.
        QTest::newRow("phone") << QStringList{"手机号", "抽奖次数"}
                               << QList<F>{F::Code, F::Entries};
        // 券号 and 手机 both suggest Code; only the first column gets it and the other maps to None.
        QTest::newRow("first column wins")
            << QStringList{"券号", "手机", "姓名"} << QList<F>{F::Code, F::None, F::Name};
        QTest::newRow("none") << QStringList{"A", ""} << QList<F>{F::None, F::None};
    }
    void headerWords()
    {
        QFETCH(QStringList, header);
        QFETCH(QList<PeopleField>, mapping);
        QCOMPARE(PeopleImport::guessMapping(header), mapping);
    }

    void remapping()
    {
        using F = PeopleField;
        QList<F> mapping{F::Code, F::Name, F::None};
        // Giving column 2 the Code field takes it from column 0, which becomes None, so a field is
        // held by at most one column.
        PeopleImport::assign(mapping, 2, F::Code);
        QCOMPARE(mapping, (QList<F>{F::None, F::Name, F::Code}));
        // Assigning None clears a column without moving anything else.
        PeopleImport::assign(mapping, 1, F::None);
        QCOMPARE(mapping, (QList<F>{F::None, F::None, F::Code}));
        // The first sheet row is treated as the header, so only one data row is planned, and its
        // code comes from column 2.
        const PeopleImport::Plan plan =
            PeopleImport::plan(sheetOf({{"a", "b", "c"}, {"x", "y", "z"}}), mapping, {});
        QCOMPARE(plan.rows.size(), 1);
        QCOMPARE(plan.rows.first().code, QString("z"));
        // With no column mapped to Code, plan gives an error instead of rows.
        QCOMPARE(PeopleImport::plan(sheetOf({{"a"}, {"x"}}), {F::Name}, {}).error,
                 QString("请指定哪一列是编号。"));
    }

    void badRows_data()
    {
        QTest::addColumn<Cells>("rows");
        QTest::addColumn<QStringList>("imported");
        QTest::addColumn<QList<PeopleImport::BadRow>>("bad");
        // Values are trimmed, and an empty entry count becomes 1.
        QTest::newRow("sound") << Cells{{" A1 ", " 张三 ", "一组", "3"}, {"A2", "李四", "", ""}}
                               << QStringList{"A1|张三|一组|3", "A2|李四||1"}
                               << QList<PeopleImport::BadRow>{};
        // Blank or whitespace-only codes are rejected on rows 2 and 3, counting the header as row
        // 1; a missing name or group is allowed.
        QTest::newRow("empty code")
            << Cells{{"", "张三"}, {"  ", "李四"}, {"A3"}} << QStringList{"A3|||1"}
            << QList<PeopleImport::BadRow>{{2, "编号为空"}, {3, "编号为空"}};
        // The second A1, on row 4, is rejected, and the message names its first row, 2.
        QTest::newRow("duplicate in file")
            << Cells{{"A1"}, {"A2"}, {"A1"}} << QStringList{"A1|||1", "A2|||1"}
            << QList<PeopleImport::BadRow>{{4, "编号“A1”与第 2 行重复"}};
        // "OLD" is in the stored codes passed to plan, so its row is rejected.
        QTest::newRow("duplicate stored")
            << Cells{{"OLD"}, {"NEW"}} << QStringList{"NEW|||1"}
            << QList<PeopleImport::BadRow>{{2, "编号“OLD”已在名单中"}};
        // Only a non-negative integer within range is accepted: 2.5, x, -1 and the 20-digit value
        // are each reported, while 0 is kept.
        QTest::newRow("counts") << Cells{{"c1", "", "", "2.5"},
                                         {"c2", "", "", "x"},
                                         {"c3", "", "", "-1"},
                                         {"c4", "", "", "0"},
                                         {"c5", "", "", "99999999999999999999"}}
                                << QStringList{"c4|||0"}
                                << QList<PeopleImport::BadRow>{
                                       {2, "可抽次数“2.5”不是 0 或正整数"},
                                       {3, "可抽次数“x”不是 0 或正整数"},
                                       {4, "可抽次数“-1”不是 0 或正整数"},
                                       {6, "可抽次数“99999999999999999999”不是 0 或正整数"}};
    }
    void badRows()
    {
        QFETCH(Cells, rows);
        QFETCH(QStringList, imported);
        QFETCH(QList<PeopleImport::BadRow>, bad);
        // The header is prepended, so guessMapping maps the columns to code, name, group and
        // entries, with 次数 read as Entries.
        const Cells cells = Cells{{"编号", "姓名", "分组", "次数"}} + rows;
        const PeopleImport::Plan plan = PeopleImport::plan(
            sheetOf(cells), PeopleImport::guessMapping(cells.first()), {QStringLiteral("OLD")});
        QCOMPARE(plan.error, QString());
        QStringList got;
        // Each row is joined with "|" so it can be compared as one string.
        for (const ParticipantValues &v : plan.rows)
            got << QStringList{v.code, v.name, v.group, QString::number(v.entries)}.join('|');
        QCOMPARE(got, imported);
        // A BadRow is compared by its row number and its message.
        QCOMPARE(plan.bad, bad);
    }

    void workbookCells_data()
    {
        QTest::addColumn<bool>("inlineStrings");
        QTest::newRow("shared strings") << false;
        QTest::newRow("inline strings") << true;
    }
    void workbookCells()
    {
        QFETCH(bool, inlineStrings);
        const QString file = path(inlineStrings ? "inline.xlsx" : "shared.xlsx");
        // The writer's low-memory mode writes every text inline.
        lxw_workbook_options options{};
        // Both settings are tested so that the reader handles the shared-strings table and inline
        // strings alike.
        options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
        lxw_workbook *book = workbook_new_opt(QFile::encodeName(file).constData(), &options);
        // A second worksheet checks that only the first sheet is read.
        lxw_worksheet *first = workbook_add_worksheet(book, "名单");
        lxw_worksheet *second = workbook_add_worksheet(book, "其他");
        int r = 0;
        for (const char *h : {"手机号", "姓名", "次数", "备注"})
            worksheet_write_string(first, 0, lxw_col_t(r++), h, nullptr);
        // The phone number is stored as a number and must read back as full digits, not in
        // exponent form.
        worksheet_write_number(first, 1, 0, 13812345678.0, nullptr);
        worksheet_write_string(first, 1, 1, "张三", nullptr);
        worksheet_write_number(first, 1, 2, 2, nullptr);
        worksheet_write_number(first, 1, 3, 2.5, nullptr);
        // Sheet row 3 is left empty and is skipped; this row keeps its number 4, and its unwritten
        // cells B and C read as empty strings.
        worksheet_write_string(first, 3, 0, "A-7", nullptr);
        worksheet_write_string(first, 3, 3, "x & <y>", nullptr);
        worksheet_write_string(second, 0, 0, "not this", nullptr);
        // workbook_close writes the file; the file is read only after a successful close.
        QCOMPARE(workbook_close(book), LXW_NO_ERROR);

        const Sheet sheet = SheetFile::read(file);
        QCOMPARE(sheet.error, QString());
        QCOMPARE(cellsOf(sheet), (Cells{{"手机号", "姓名", "次数", "备注"},
                                        {"13812345678", "张三", "2", "2.5"},
                                        {"A-7", "", "", "x & <y>"}}));
        QCOMPARE(sheet.rows.at(2).number, 4);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // A stored exponent form becomes plain digits.
        QTest::newRow("exponent") << "1.3812345678E10"
                                  << "13812345678";
        QTest::newRow("whole") << "42"
                               << "42";
        // Trailing zeros of a fraction are dropped.
        QTest::newRow("fraction") << "2.50"
                                  << "2.5";
        QTest::newRow("negative") << "-1"
                                  << "-1";
        // Text that is not a number is returned unchanged.
        QTest::newRow("not a number") << "abc"
                                      << "abc";
    }
    void numbers()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(XlsxSheet::numberText(stored), shown);
    }

    void hostileFiles_data()
    {
        // Each row supplies a function that writes a bad file at the given path, plus a fragment
        // the error message must contain.
        QTest::addColumn<std::function<void(const QString &)>>("make");
        QTest::addColumn<QString>("error");
        using Make = std::function<void(const QString &)>;
        const QByteArray sound = sheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>编号</t>"
                                          "</is></c></row>");
        QTest::newRow("not a zip")
            << Make([](const QString &p) { writeFile(p, "PK\x03\x04 this is no archive at all"); })
            << "已损坏";
        QTest::newRow("cut short") << Make([sound](const QString &p) {
            writeFile(p + ".full", {});
            writeZip(p + ".full", workbookWith(sound));
            // Keeping only the first 60 bytes of a valid workbook cuts off the rest of the
            // archive, including its central directory.
            writeFile(p, bytesOf(p + ".full").left(60));
        }) << "已损坏";
        QTest::newRow("huge member") << Make([](const QString &p) {
            // One byte over SheetLimits::memberBytes of spaces deflates to a small archive, so the
            // limit must be checked on the unpacked size.
            QByteArray huge(SheetLimits::memberBytes + 1, ' ');
            writeZip(p, workbookWith(sheetXml(huge)));
        }) << "解压后超过了 128 MB";
        QTest::newRow("no workbook") << Make([sound](const QString &p) {
            // The archive has a sheet member but no xl/workbook.xml.
            writeZip(p, {{"xl/worksheets/sheet1.xml", sound}});
        }) << "已损坏";
        QTest::newRow("workbook without sheets") << Make([](const QString &p) {
            writeZip(p, {{"xl/workbook.xml", "<workbook><sheets/></workbook>"},
                         {"xl/_rels/workbook.xml.rels", relsXml}});
        }) << "没有工作表";
        QTest::newRow("sheet member missing") << Make([](const QString &p) {
            // The relationship points at a sheet member that the archive lacks.
            writeZip(p,
                     {{"xl/workbook.xml", workbookXml}, {"xl/_rels/workbook.xml.rels", relsXml}});
        }) << "没有工作表";
        QTest::newRow("sheet outside its folder") << Make([sound](const QString &p) {
            QByteArray rels = relsXml;
            // The target leaves the xl/ folder; this is treated as having no sheet rather than
            // being followed.
            rels.replace("worksheets/sheet1.xml", "../../etc/passwd");
            writeZip(p, workbookWith(sound, rels));
        }) << "没有工作表";
        QTest::newRow("entity declarations") << Make([](const QString &p) {
            // Nested entity declarations are rejected once they are declared, before any
            // expansion.
            const QByteArray bomb = "<!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\">"
                                    "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>";
            writeZip(p, workbookWith(sheetXml("<row r=\"1\"><c t=\"inlineStr\"><is><t>&b;</t>"
                                              "</is></c></row>",
                                              bomb)));
        }) << "不允许的声明";
        QTest::newRow("external entity") << Make([](const QString &p) {
            // An external SYSTEM entity gets the same refusal as inline entity declarations.
            writeZip(p, workbookWith(sheetXml("<row r=\"1\"><c t=\"inlineStr\"><is><t>&x;</t>"
                                              "</is></c></row>",
                                              "<!DOCTYPE w [<!ENTITY x SYSTEM "
                                              "\"file:///etc/passwd\">]>")));
        }) << "不允许的声明";
        QTest::newRow("broken XML") << Make([](const QString &p) {
            // The <v> element is never closed.
            writeZip(p, workbookWith(sheetXml("<row r=\"1\"><c><v>1</c></row>")));
        }) << "已损坏";
        QTest::newRow("shared string out of range") << Make([](const QString &p) {
            // Shared string index 7 is used, but the workbook has no shared strings.
            writeZip(p, workbookWith(sheetXml("<row r=\"1\"><c t=\"s\"><v>7</v></c></row>")));
        }) << "已损坏";
        QTest::newRow("row beyond the bound") << Make([](const QString &p) {
            // The row number 900000 alone exceeds the 200000-row bound.
            writeZip(p, workbookWith(sheetXml("<row r=\"900000\"><c><v>1</v></c></row>")));
        }) << "行数超过了 200000 行";
        QTest::newRow("column beyond the bound") << Make([](const QString &p) {
            // XFD is far beyond the 100-column bound.
            writeZip(p, workbookWith(sheetXml("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c></row>")));
        }) << "列数超过了 100 列";
        QTest::newRow("rows out of order") << Make([](const QString &p) {
            // Row 3 before row 2 counts as damage.
            writeZip(p, workbookWith(sheetXml("<row r=\"3\"><c><v>1</v></c></row>"
                                              "<row r=\"2\"><c><v>1</v></c></row>")));
        }) << "已损坏";
        QTest::newRow("file too large") << Make([](const QString &p) {
            QFile f(p);
            // Resizing the file makes it one byte over SheetLimits::fileBytes without writing any
            // content.
            if (!f.open(QIODevice::WriteOnly) || !f.resize(SheetLimits::fileBytes + 1))
                qFatal("cannot make a large file");
        }) << "文件超过了 64 MB";
    }
    void hostileFiles()
    {
        QFETCH(std::function<void(const QString &)>, make);
        QFETCH(QString, error);
        // The data tag with spaces turned into hyphens gives each row its own file.
        const QString file = path(QString(QTest::currentDataTag()).replace(' ', '-') + ".xlsx");
        make(file);
        const Sheet sheet = SheetFile::read(file);
        QVERIFY2(sheet.error.contains(error), qPrintable(sheet.error));
        // A failed read keeps no partial rows.
        QVERIFY(sheet.rows.isEmpty());
    }
};

QTEST_GUILESS_MAIN(PeopleImportTest)
#include "tst_peopleimport.moc"
