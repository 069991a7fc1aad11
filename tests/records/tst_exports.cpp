/*
 * Tests the records exports from the bottom up: the text field quoting, the comma-separated text
 * writer, the workbook writer, the column width tally and the records window's two export buttons.
 * Results are read back independently. Text files are parsed after their UTF-8 byte order mark,
 * and workbooks are unpacked with the external `unzip` program and their XML parts read with
 * QXmlStreamReader. Window cases seed a TestFolder database through addRecords, queue dialog
 * answers in ScriptedDialogs, and click a button. They then compare the read-back table with the
 * expected rows and check, with storedData, that the database was left unchanged.
 */
#include "core/records/columnwidths.h"
#include "core/records/recordtime.h"
#include "core/records/spreadsheetexport.h"
#include "core/records/textexport.h"
#include "records/frmlucklist.h"
#include "records/longwork.h"
#include "records/lucklistmodel.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"
#include "ui/session.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

#include <xlsxwriter.h>

using Table = QList<QStringList>;

namespace
{

// Column titles that every three-column export writes first; expected tables are this row followed
// by the data rows.
const QStringList header{"奖品名称", "中奖时间", "中奖提示"};
// The records window writes its columns, the station's too when a listed record names one.
const QStringList stationHeader = header + QStringList{"抽奖台"};

// The lambda captures `rows` by value, so the table stays usable after a temporary such as
// awkwardRows() is gone.
ExportTable tableOf(const Table &rows)
{
    return {header, int(rows.size()), [rows](int r, int c) { return rows.at(r).at(c); }};
}

// Texts that have broken exports: separators, quotes, line breaks, emoji, long texts,
// texts a spreadsheet would take for numbers or formulas or escapes.
Table awkwardRows()
{
    // Every row has three cells to match the header. The 1000-character run of one wide character
    // is long enough to reach the width cap in xlsxLook.
    return {{"电视机, 55寸", "2024/5/1 10:00:00", "他说\"恭喜\""},
            {"多行\n奖品", "2024/5/1 10:01:00", "a\r\nb"},
            {"a|b|c", "", "🎉🎊 中奖"},
            {QString(1000, QChar(0x957F)), "x", ""},
            {"=1+2", "0012", "_x0041_"},
            {"\"", ",", "\r"}};
}

// Gives empty bytes when the file cannot be opened, so a missing output fails the later comparison
// instead of throwing.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Comma-separated text as a spreadsheet program reads it: quoted fields may hold
// separators, doubled quotes and line breaks; records end in CR LF.
Table parseCsv(const QString &text)
{
    Table rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // A two-state scanner. Inside quotes, a doubled quote yields one quote and a single quote
    // closes the field. Outside quotes, a comma ends the field and CR LF ends the record, while a
    // lone CR or LF stays in the field. For example, `"a""b",c` followed by CR LF gives the record
    // {a"b, c}.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text.at(i + 1) == '"')
                field += c, ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row << field, field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n') {
            rows << (row << field), row.clear(), field.clear(), ++i;
        } else {
            field += c;
        }
    }
    // Flushes a last record that has no CR LF after it. Text that ends in CR LF adds no empty
    // record here.
    if (!row.isEmpty() || !field.isEmpty())
        rows << (row << field);
    return rows;
}

// `-p` writes a single entry of the archive to standard output. A timeout of 30 s, a nonzero exit
// or a missing program all give empty bytes, and the readers then find no elements.
QByteArray unzip(const QString &file, const QString &entry)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, entry});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// "_xHHHH_" stands for one character in workbook texts.
QString unescapeXlsx(QString text)
{
    // The four hex digits give one UTF-16 code unit. The text between matches is copied unchanged,
    // so "a_x…_b" becomes "a", one character, then "b".
    static const QRegularExpression escaped(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype from = 0;
    for (auto it = escaped.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(from, m.capturedStart() - from);
        out += QChar(m.captured(1).toUShort(nullptr, 16));
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

// Each <si> opens a new entry and every <t> inside it is appended to that entry, so a string split
// into several runs becomes one text. A string's position in the list is the index that worksheet
// cells store.
QStringList sharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si"))
            strings << QString();
        else if (r.isStartElement() && r.name() == QLatin1String("t"))
            strings.last() += unescapeXlsx(r.readElementText());
    }
    return strings;
}

// Cells are indexed by row, then column. allText turns false once any cell lacks t="s", meaning it
// was stored as a number, formula or inline text instead of a shared string.
struct Sheet {
    Table cells;
    bool allText = true;
};

// The first worksheet, padded to three columns; every cell must be a shared text.
Sheet readSheet(const QString &file)
{
    // The shared strings come first because each worksheet cell holds only an index into them.
    const QStringList strings = sharedStrings(unzip(file, QStringLiteral("xl/sharedStrings.xml")));
    QXmlStreamReader r(unzip(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    Sheet sheet;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement() || r.name() != QLatin1String("c"))
            continue;
        const QString ref = r.attributes().value(QLatin1String("r")).toString();
        sheet.allText =
            sheet.allText && r.attributes().value(QLatin1String("t")) == QLatin1String("s");
        // The column comes from the first letter alone, which covers A to Z. The row is taken from
        // the digits after it, turned 0-based, so "C12" becomes column 2, row 11.
        const int column = ref.at(0).unicode() - 'A';
        const int row = ref.mid(1).toInt() - 1;
        // Moves to the cell's <v> child, whose text is the shared-string index.
        r.readNextStartElement();
        const int index = r.readElementText().toInt();
        // Rows and columns grow on demand, so skipped cells stay empty strings.
        while (sheet.cells.size() <= row)
            sheet.cells << QStringList();
        QStringList &cells = sheet.cells[row];
        while (cells.size() <= column)
            cells << QString();
        // value() gives an empty string for an index outside the list.
        cells[column] = strings.value(index);
    }
    // Cells left out at a row's end are empty too.
    qsizetype width = 0;
    // Pads every row to the widest row seen, not to a fixed count.
    for (const QStringList &cells : sheet.cells)
        width = std::max(width, cells.size());
    for (QStringList &cells : sheet.cells)
        cells.resize(width);
    return sheet;
}

// How the first worksheet looks: its column widths, its frozen rows and, per cell of row 1
// and row 2, whether it is bold, filled solid and lined below.
struct Look {
    QList<double> widths;
    int frozenRows = 0;
    QList<QStringList> rowStyles;
};

// An absent attribute gives an empty string, which toInt() turns into 0, the first font, fill,
// border or format.
QString attribute(const QXmlStreamReader &r, const char *name)
{
    return r.attributes().value(QLatin1String(name)).toString();
}

// Each cell format of the workbook as "bold fill line", the parts it lacks left out.
QStringList cellFormats(const QByteArray &styles)
{
    // These are parallel lists numbered the way styles.xml numbers them: one bold flag per <font>,
    // one patternType per <patternFill>, one style per <bottom>, and one format per <xf>.
    // `section` is a stack of the enclosing lists, so <xf> elements outside cellXfs are skipped.
    QList<bool> bold;
    QStringList fills;
    QStringList bottoms;
    QStringList formats;
    QStringList section;
    QXmlStreamReader r(styles);
    while (!r.atEnd()) {
        r.readNext();
        const QStringView name = r.name();
        // Pops the stack when the innermost open section closes.
        if (r.isEndElement() && name == section.value(section.size() - 1))
            section.removeLast();
        if (!r.isStartElement())
            continue;
        if (name == u"fonts" || name == u"fills" || name == u"borders" || name == u"cellXfs")
            section << name.toString();
        else if (name == u"font")
            bold << false;
        else if (name == u"b" && !bold.isEmpty())
            bold.last() = true;
        else if (name == u"patternFill")
            fills << attribute(r, "patternType");
        else if (name == u"bottom")
            bottoms << attribute(r, "style");
        else if (name == u"xf" && section.value(section.size() - 1) == u"cellXfs")
            formats << QStringList{bold.value(attribute(r, "fontId").toInt()) ? "bold" : "",
                                   fills.value(attribute(r, "fillId").toInt()) == "solid" ? "fill"
                                                                                          : "",
                                   bottoms.value(attribute(r, "borderId").toInt()).isEmpty()
                                       ? ""
                                       : "line"}
                           .join(' ')
                           .simplified();
    }
    return formats;
}

Look readLook(const QString &file)
{
    const QStringList formats = cellFormats(unzip(file, QStringLiteral("xl/styles.xml")));
    QXmlStreamReader r(unzip(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    Look look;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        // Widths are taken in <col> order, so the index matches the column when each <col> covers
        // one column.
        if (r.name() == u"col")
            look.widths << attribute(r, "width").toDouble();
        else if (r.name() == u"pane" && attribute(r, "state") == "frozen")
            look.frozenRows = attribute(r, "ySplit").toInt();
        else if (r.name() == u"row" && attribute(r, "r").toInt() <= 2)
            look.rowStyles << QStringList();
        else if (r.name() == u"c" && attribute(r, "r").mid(1).toInt() <= 2)
            look.rowStyles.last() << formats.value(attribute(r, "s").toInt());
    }
    return look;
}

Table readBack(const QString &kind, const QString &path)
{
    // Text output must begin with the UTF-8 byte order mark, otherwise an empty table is returned
    // and the comparison fails.
    if (kind == QLatin1String("xlsx"))
        return readSheet(path).cells;
    const QByteArray bytes = readAll(path);
    return bytes.startsWith("\xEF\xBB\xBF") ? parseCsv(QString::fromUtf8(bytes.mid(3))) : Table();
}

QString listTime(int hour, int minute)
{
    // Builds the time of day on the fixture date through the same formatter the list uses, so
    // expected cells match what the window shows.
    return shortDateLongTime(QDateTime(QDate(2024, 5, 1), QTime(hour, minute)));
}

// Two prizes with awkward texts, three listed records and one whose prize is gone; with
// `stations` two of the listed records name their station, else only the unlisted one.
void addRecords(const TestFolder &folder, bool stations = true)
{
    folder.addPrize(1, "电视机, 55寸", 5, 1, "他说\"恭喜\"", {}, 2);
    folder.addPrize(2, "🎉 a|b", 5, 1, {}, {}, 1);
    const Database &db = session().MainDb;
    const QString insert =
        QStringLiteral("INSERT INTO LuckList (jpID, jpTime, Station) VALUES (?, ?, ?)");
    db.exec(insert, {1, "2024-05-01 09:00:00", stations ? "东门, 1号" : ""});
    db.exec(insert, {2, "2024-05-01 10:30:00", ""});
    db.exec(insert, {1, "2024-05-01 11:15:00", stations ? "舞台" : ""});
    // Prize 99 does not exist, so this record is not listed. It names a station even without
    // `stations`, which shows that only listed records decide the station column.
    db.exec(insert, {99, "2024-05-01 08:00:00", "舞台"});
}

// Joins every value of both tables in ID order, with '|' after each, so any insert, update or
// delete changes the string. Window cases compare it before and after an export.
QString storedData()
{
    const Database &db = session().MainDb;
    QString dump;
    for (const char *sql :
         {"SELECT * FROM LuckList ORDER BY ID", "SELECT * FROM JPList ORDER BY ID"}) {
        const RecordSet rs = db.query(QString::fromLatin1(sql));
        for (const QVariantList &row : rs.rows())
            for (const QVariant &v : row)
                dump += v.toString() + '|';
    }
    return dump;
}

QPushButton *exportButton(const frmLuckList &window, const QString &kind)
{
    // Maps the kind to the button's object name: "xlsx" gives cmdToExcel, and anything else gives
    // cmdTotxt.
    return window.findChild<QPushButton *>(kind == QLatin1String("xlsx") ? "cmdToExcel"
                                                                         : "cmdTotxt");
}

} // namespace

// Each private slot is one Qt Test case, and a slot ending in _data feeds rows to the slot of the
// same name.
class ExportsTest : public QObject
{
    Q_OBJECT

private slots:
    void textField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        // A field is quoted only when it holds a comma, a quote, CR or LF, and quotes inside are
        // doubled. Pipes and emoji pass through unquoted.
        QTest::newRow("plain") << "一等奖"
                               << "一等奖";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("pipe and emoji") << "a|b 🎉"
                                        << "a|b 🎉";
        QTest::newRow("comma") << "电视机, 55寸"
                               << "\"电视机, 55寸\"";
        QTest::newRow("quotes doubled") << "他说\"好\""
                                        << "\"他说\"\"好\"\"\"";
        QTest::newRow("line feed") << "a\nb"
                                   << "\"a\nb\"";
        QTest::newRow("carriage return") << "a\rb"
                                         << "\"a\rb\"";
    }
    void textField()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(textExportField(text), written);
    }

    // Two records write three lines; an empty last field ends its line with ",".
    void textFileBytes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("中奖记录.txt");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The 5000 bytes written beforehand prove the writer truncates an existing file rather
        // than writing over its start.
        old.write(QByteArray(5000, 'x'));
        old.close();
        const Table rows{{"一等奖", "2024/5/1 10:00:00", "恭喜发财"},
                         {"二等奖", "2024/5/1 10:01:00", ""}};
        // An empty string means success; otherwise the writer returns a message.
        QCOMPARE(writeTextExport(path, tableOf(rows)), QString());
        // The byte order mark, then the header, then one line per record, each ending in CR LF.
        QCOMPARE(readAll(path),
                 QByteArray("\xEF\xBB\xBF") + QStringLiteral("奖品名称,中奖时间,中奖提示\r\n"
                                                             "一等奖,2024/5/1 10:00:00,恭喜发财\r\n"
                                                             "二等奖,2024/5/1 10:01:00,\r\n")
                                                  .toUtf8());
    }

    void textRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("out.txt");
        QCOMPARE(writeTextExport(path, tableOf(awkwardRows())), QString());
        const QByteArray bytes = readAll(path);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // Reading back gives the header and every awkward row, including a lone CR and a lone
        // quote, so the quoting loses nothing.
        QCOMPARE(parseCsv(QString::fromUtf8(bytes.mid(3))), Table{header} + awkwardRows());
    }

    void xlsxRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("中奖记录.xlsx");
        // failed() is false on success.
        QVERIFY(!ExportToSpreadsheet(tableOf(awkwardRows()), path, "中奖记录").failed());
        const Sheet sheet = readSheet(path);
        // Every cell is a shared string, so "=1+2" and "0012" stay text rather than becoming a
        // formula or the number 12.
        QVERIFY(sheet.allText);
        // readSheet unescapes _xHHHH_, so "_x0041_" reads back literally only if the writer
        // escaped it.
        QCOMPARE(sheet.cells, Table{header} + awkwardRows());
        // The third argument of ExportToSpreadsheet names the sheet.
        QVERIFY(unzip(path, "xl/workbook.xml").contains(R"(<sheet name="中奖记录")"));
    }

    // Wide characters take two digit widths; line breaks and combining marks take none.
    void textWidth_data()
    {
        // Worked widths: "电视机, 55寸" has four wide characters (8) plus ", 55" (4), giving 12. "🎉 a"
        // is 2 + 1 + 1 = 4. "多行\r\n奖品" is 4 + 0 + 4 = 8.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("latin") << "Prize 10" << 8;
        QTest::newRow("chinese") << "奖品名称" << 8;
        QTest::newRow("mixed") << "电视机, 55寸" << 12;
        QTest::newRow("time") << "2024/5/1 10:00:00" << 17;
        QTest::newRow("full-width") << "ＡＢ！" << 6;
        QTest::newRow("kana and hangul") << "かな한국" << 8;
        QTest::newRow("emoji") << "🎉 a" << 4;
        QTest::newRow("ideograph beyond the first plane") << "𠀋" << 2;
        QTest::newRow("line breaks") << "多行\r\n奖品" << 8;
        QTest::newRow("combining mark") << "e\u0301" << 1;
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << 1;
    }
    void textWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QCOMPARE(ColumnWidths::textWidth(text), width);
    }

    // The widest cell of each column, header included, with room beside it, kept between
    // the floor and the cap; a longer row adds columns.
    void columnWidths_data()
    {
        // Each width is the widest text plus 2, raised to a floor of 8 and capped at 60. A header
        // of four wide characters gives 8 + 2 = 10. "a" gives 3, raised to 8. The time gives 17 +
        // 2 = 19. The 1000 wide characters are capped at 60. In the ragged rows, "abcdefghij"
        // gives 12 in a second column that only the second row has.
        QTest::addColumn<Table>("rows");
        QTest::addColumn<QList<double>>("widths");
        QTest::newRow("header only") << Table{header} << QList<double>{10, 10, 10};
        QTest::newRow("cells wider than the header")
            << Table{header, {"电视机, 55寸", "2024/5/1 10:00:00", "恭喜"}}
            << QList<double>{14, 19, 10};
        QTest::newRow("short texts keep the floor")
            << Table{{"a", "", "1"}} << QList<double>{8, 8, 8};
        QTest::newRow("long message capped")
            << Table{header, {"奖", "t", QString(1000, QChar(0x957F))}, {"奖", "t", "x"}}
            << QList<double>{10, 10, 60};
        QTest::newRow("ragged rows")
            << Table{{"奖"}, {"一等奖", "abcdefghij"}} << QList<double>{8, 12};
    }
    void columnWidths()
    {
        QFETCH(Table, rows);
        QFETCH(QList<double>, widths);
        // add() folds one row into the running maxima, and widths() gives one value per column
        // seen.
        ColumnWidths tally;
        for (const QStringList &row : rows)
            tally.add(row);
        QCOMPARE(tally.widths(), widths);
    }

    // The workbook still reads back whole, with its columns sized, the header bold on a
    // fill with a line below, and row 1 frozen.
    void xlsxLook()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("中奖记录.xlsx");
        QVERIFY(!ExportToSpreadsheet(tableOf(awkwardRows()), path, "中奖记录").failed());
        QCOMPARE(readSheet(path).cells, Table{header} + awkwardRows());
        const Look look = readLook(path);
        // The workbook stores each width rounded up to whole pixels.
        const QList<double> expected{60, 19, 12};
        QCOMPARE(look.widths.size(), expected.size());
        for (int c = 0; c < expected.size(); ++c)
            QVERIFY2(look.widths[c] >= expected[c] && look.widths[c] < expected[c] + 1,
                     qPrintable(QString::number(look.widths[c])));
        QCOMPARE(look.frozenRows, 1);
        // Every header cell is bold, filled solid and lined below, and the first data row uses the
        // plain default format.
        QCOMPARE(look.rowStyles,
                 (QList<QStringList>{QStringList(3, "bold fill line"), QStringList(3, "")}));
    }

    // Missing folder, a file where the folder should be, a folder where the file should be.
    void unwritablePaths_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("missing folder") << "missing/out";
        QTest::newRow("parent is a file") << "file/out";
        QTest::newRow("target is a folder") << "folder";
    }
    void unwritablePaths()
    {
        QFETCH(QString, relative);
        QTemporaryDir dir;
        QFile file(dir.filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Making "folder.txt" and "folder.xlsx" directories means the "folder" row aims each
        // writer at a directory.
        QVERIFY(QDir(dir.path()).mkdir("folder.txt"));
        QVERIFY(QDir(dir.path()).mkdir("folder.xlsx"));
        const QString path = dir.filePath(relative);
        // A non-empty result is the text writer's error message.
        QVERIFY(!writeTextExport(path + ".txt", tableOf(awkwardRows())).isEmpty());
        const SpreadsheetError error =
            ExportToSpreadsheet(tableOf(awkwardRows()), path + ".xlsx", "中奖记录");
        // LXW_ERROR_CREATING_XLSX_FILE is libxlsxwriter's code for a file that could not be
        // created, and the description names the path.
        QCOMPARE(error.number, int(LXW_ERROR_CREATING_XLSX_FILE));
        QVERIFY(error.description.contains(path + ".xlsx"));
        // The listing is unchanged, so neither writer created a folder or left a partial file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList({"file", "folder.txt", "folder.xlsx"}));
    }

    void windowExport_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("done");
        QTest::addColumn<bool>("stations");
        QTest::addColumn<bool>("people");
        // Filters in "description|pattern" form, as the scripted file dialog records them.
        const QString text = "Text Files (*.txt)|*.txt";
        const QString workbook = "Excel Files (*.xlsx)|*.xlsx";
        QTest::newRow("text") << "txt" << text << "导出名单完毕" << true << false;
        QTest::newRow("workbook") << "xlsx" << workbook << "名单导出完毕!" << true << false;
        QTest::newRow("text, no station") << "txt" << text << "导出名单完毕" << false << false;
        QTest::newRow("workbook, no station")
            << "xlsx" << workbook << "名单导出完毕!" << false << false;
        QTest::newRow("text, a winner by ticket")
            << "txt" << text << "导出名单完毕" << false << true;
        QTest::newRow("workbook, a winner by ticket, stations")
            << "xlsx" << workbook << "名单导出完毕!" << true << true;
    }
    // Every listed row in the list's order ("按奖品查询" here), checked or not, with the
    // time as the list shows it; the station's column only when a listed record names one.
    // The winner's code, name and group follow only when a listed record was drawn for a
    // participant. The database is left as it was.
    void windowExport()
    {
        QFETCH(QString, kind);
        QFETCH(QString, filter);
        QFETCH(QString, done);
        QFETCH(bool, stations);
        QFETCH(bool, people);
        TestFolder folder;
        addRecords(folder, stations);
        // Creates participant 5 and links it to the 11:15 record, so only that row gets a code,
        // name and group.
        if (people) {
            session().MainDb.exec("INSERT INTO UserList (ID, Code, Name, GroupName) VALUES"
                                  " (5, 'A001', '张三', '销售部')");
            session().MainDb.exec("UPDATE LuckList SET ParticipantID = 5 WHERE jpTime = ?",
                                  {"2024-05-01 11:15:00"});
        }
        const QString before = storedData();
        ScriptedDialogs dialogs;
        frmLuckList window;
        // Index 1 is the by-prize order.
        window.findChild<QComboBox *>("comboRs")->setCurrentIndex(1);
        window.LoadRecords();
        LuckListModel *m = window.model();
        // Checks one row to show that checked state does not limit what is exported.
        m->setData(m->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        const QString path = folder.file("导出." + kind);
        // Queues the path the scripted file dialog will return.
        dialogs.fileNames << path;
        QTest::mouseClick(exportButton(window, kind), Qt::LeftButton);
        QCOMPARE(dialogs.fileDialogTitles, QStringList{"导出文件"});
        QCOMPARE(dialogs.fileDialogFilters, QStringList{filter});
        QCOMPARE(dialogs.suggestedPaths, QStringList{"中奖记录." + kind});
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.at(0).icon, QMessageBox::Information);
        QCOMPARE(dialogs.shown.at(0).title, QStringLiteral("提示"));
        // The success message is the done text, a line break and the path in native separators.
        QCOMPARE(dialogs.lastText(), done + "\n" + QDir::toNativeSeparators(path));
        // By-prize order puts prize 2 first, then prize 1's records by time. Record 4, whose prize
        // 99 is gone, is absent.
        Table expected{header,
                       {"🎉 a|b", listTime(10, 30), ""},
                       {"电视机, 55寸", listTime(9, 0), "他说\"恭喜\""},
                       {"电视机, 55寸", listTime(11, 15), "他说\"恭喜\""}};
        // The station column is added; the 10:30 record names none, so its cell is empty.
        if (stations) {
            expected[0] = stationHeader;
            expected[1] << "";
            expected[2] << "东门, 1号";
            expected[3] << "舞台";
        }
        if (people) {
            expected[0] << "编号"
                        << "姓名"
                        << "分组";
            expected[1] << ""
                        << ""
                        << "";
            expected[2] << ""
                        << ""
                        << "";
            expected[3] << "A001"
                        << "张三"
                        << "销售部";
        }
        QCOMPARE(readBack(kind, path), expected);
        // The button is enabled again once the export ends.
        QVERIFY(exportButton(window, kind)->isEnabled());
        QCOMPARE(storedData(), before);
    }

    // A cancelled dialog ends quietly; an unwritable place is reported; the button comes back.
    void windowExportFails_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("message");
        QTest::newRow("text cancelled") << "txt"
                                        << ""
                                        << "";
        QTest::newRow("workbook cancelled") << "xlsx"
                                            << ""
                                            << "";
        QTest::newRow("text missing folder")
            << "txt"
            << "missing/a.txt"
            << "^导出名单失败，无法写入文件“.*missing/a.txt”，.+（.+）$";
        QTest::newRow("workbook missing folder") << "xlsx"
                                                 << "missing/a.xlsx"
                                                 << "^\\d+:无法创建文件“.*missing/a.xlsx”.* $";
    }
    void windowExportFails()
    {
        QFETCH(QString, kind);
        QFETCH(QString, relative);
        QFETCH(QString, message);
        TestFolder folder;
        addRecords(folder);
        const QString before = storedData();
        ScriptedDialogs dialogs;
        // With no file name queued, the file dialog is taken as cancelled, and the rows with an
        // empty message expect no message box.
        if (!relative.isEmpty())
            dialogs.fileNames << folder.file(relative);
        frmLuckList window;
        QTest::mouseClick(exportButton(window, kind), Qt::LeftButton);
        QVERIFY(exportButton(window, kind)->isEnabled());
        QCOMPARE(storedData(), before);
        if (message.isEmpty()) {
            QVERIFY(dialogs.shown.isEmpty());
            return;
        }
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.at(0).icon, QMessageBox::Critical);
        QCOMPARE(dialogs.shown.at(0).title, QStringLiteral("错误"));
        // The patterns are anchored. The workbook message begins with the error number and a colon
        // and ends with a space.
        QVERIFY2(QRegularExpression(message).match(dialogs.lastText()).hasMatch(),
                 qPrintable(dialogs.lastText()));
        // A failed export leaves no file behind.
        QVERIFY(!QFile::exists(folder.file(relative)));
    }

    // Enough rows for the progress dialog, which lets events run while the file is written.
    void windowExportWithProgress()
    {
        TestFolder folder;
        folder.addPrize(1, "奖", 9999, 1);
        // The recursive query inserts progressFromRows + 1 records, one more than the threshold,
        // all for prize 1.
        session().MainDb.exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
            " INSERT INTO LuckList (jpID, jpTime) SELECT 1, '2024-05-01 10:00:00' FROM n",
            {LongWork::progressFromRows + 1});
        ScriptedDialogs dialogs;
        frmLuckList window;
        // The window is shown so the progress dialog has a visible parent while it is up.
        window.show();
        const QString path = folder.file("many.txt");
        dialogs.fileNames << path;
        QTest::mouseClick(exportButton(window, "txt"), Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), "导出名单完毕\n" + QDir::toNativeSeparators(path));
        // The +2 covers the header line and the extra record.
        QCOMPARE(readBack("txt", path).size(), LongWork::progressFromRows + 2);
        // The progress dialog is removed once the export finishes.
        QVERIFY(window.findChildren<QProgressDialog *>().isEmpty());
    }

    void xlsxTooLongTextLeavesNoFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("out.xlsx");
        // One text of 40000 characters, longer than libxlsxwriter accepts in a cell.
        const Table rows{{"奖", "t", QString(40000, 'a')}};
        const SpreadsheetError error = ExportToSpreadsheet(tableOf(rows), path, "中奖记录");
        QCOMPARE(error.number, int(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED));
        // The failed workbook is not left on disk.
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(ExportsTest)
#include "tst_exports.moc"
