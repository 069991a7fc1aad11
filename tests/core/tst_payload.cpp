/*
 * Checks the Payload record parsers and formatters. Each record kind is parsed by its own parse
 * function and formatted again, and the result must equal the input text. Chosen fields are read
 * out of records whose free text holds "|". Short or malformed input must give an empty result.
 * Prize records built from the fixed elements of the skin database must parse back with the
 * expected name, depth, text, geometry and path.
 */
#include "core/payload/payload.h"
#include "support/tempprogramfolder.h"

#include <QtTest>

using namespace Payload;

class PayloadTest : public QObject
{
    Q_OBJECT

private slots:
    // Every record form reads back to the same text, also when a free text holds "|".
    void roundTrip_data()
    {
        // Selects which parse function roundTrip calls; any unknown kind falls through to the
        // id-list functions.
        QTest::addColumn<QString>("kind");
        // The record as the stage receives it: fields joined by "|", booleans spelled
        // "true"/"false" and colours in "0x" hexadecimal form.
        QTest::addColumn<QString>("record");
        QTest::newRow("text") << "vbAddTxt"
                              << "false|txt_abc|5|10|20|80|0xFF0000|50|8|round|你好|Arial|0x00FF00|"
                                 "24|true|false|true";
        // The free text "A|B||C" holds bars and an empty part, so this record has more
        // "|"-separated pieces than the plain text form; recoveredFields checks that the text
        // comes back whole.
        QTest::newRow("text with bar")
            << "vbAddTxt"
            << "true|JpLst_3|3|1|2|100|0x000000|0|0|box|A|B||C|宋体|0xFFFFFF|12|false|true|false";
        QTest::newRow("image") << "vbAddImg"
                               << "false|img_x|4|1|2|300|200|90|true|/p/Skin/Src/a.png";
        // The image path "/a|b.jpg" is the last field and holds a bar, which must stay part of the
        // path.
        QTest::newRow("image path with bar") << "vbAddImg"
                                             << "false|ImgLst_9|9|1|2|3|4|100|false|/a|b.jpg";
        QTest::newRow("scroll") << "vbAddStxt"
                                << "false|scr_q|6|1|0|1000|1920|60|0x000000|40|box|0|新年|快乐|100|"
                                   "Arial|0xFFFFFF|30|false|false|false|3";
        QTest::newRow("toolbar") << "vbAddToolbar"
                                 << "sst_tool|1500|920|7";
        // The prize box has a six-field form and a longer form with font fields; both must format
        // back to exactly the form they were read in.
        QTest::newRow("prize box, draw form") << "vbAddJpBox"
                                              << "ssm_jpbox|560|170|800|780|1";
        QTest::newRow("prize box, designer form")
            << "vbAddJpBox"
            << "ssm_jpbox|560|170|800|780|1|Arial|0xFFE7A0|48|true|false|false";
        QTest::newRow("background colour") << "setAsBgColor"
                                           << "1920|1080|0x8B0000";
        // The path mixes "/" and "\" and comes back unchanged here, whereas prizeImageRecord turns
        // backslashes into "/".
        QTest::newRow("background picture") << "setAsBgImg"
                                            << "/opt/t/Skin\\Src\\sys_bg.jpg|2|1|1920|1080";
        // The repeated id 3 shows that the id list keeps duplicates and order.
        QTest::newRow("ids") << "vbAddLstArr"
                             << "5|3|3|12";
    }
    void roundTrip()
    {
        QFETCH(QString, kind);
        QFETCH(QString, record);
        QString again;
        // Each parse result is dereferenced without a check, so every row of roundTrip_data must
        // be a record that parses.
        if (kind == "vbAddTxt")
            again = format(*parseText(record));
        else if (kind == "vbAddImg")
            again = format(*parseImage(record));
        else if (kind == "vbAddStxt")
            again = format(*parseScrollText(record));
        else if (kind == "vbAddToolbar")
            again = format(*parseToolbar(record));
        else if (kind == "vbAddJpBox")
            again = format(*parsePrizeBox(record));
        else if (kind == "setAsBgColor")
            again = format(*parseBackgroundColor(record));
        else if (kind == "setAsBgImg")
            again = format(*parseBackgroundImage(record));
        else
            again = formatIds(parseIds(record));
        // Exact text equality: the field order, hexadecimal colours, number forms and boolean
        // spelling must all be reproduced.
        QCOMPARE(again, record);
    }

    void recoveredFields()
    {
        const auto text = parseText(
            "false|JpLst_3|3|1|2|100|0x000000|0|0|box|A|B||C|宋体|0xFFFFFF|12|false|true|false");
        QVERIFY(text);
        // The empty part between the two bars survives, so the text is not split on "|".
        QCOMPARE(text->text, QString("A|B||C"));
        QCOMPARE(text->font.family, QString("宋体"));
        QCOMPARE(text->font.size, 12);
        // Of the three trailing flags false|true|false, the middle one is read as italic.
        QVERIFY(text->font.italic);
        const auto scroll = parseScrollText("false|scr_q|6|1|0|1000|1920|60|0x000000|40|box|0|新年|"
                                            "快乐|100|Arial|0xFFFFFF|30|false|false|false|3");
        QVERIFY(scroll);
        // The scroll text "新年|快乐" is rebuilt from two pieces, and the speed 3 comes from the last
        // field.
        QCOMPARE(scroll->text, QString("新年|快乐"));
        QCOMPARE(scroll->speed, 3);
        QCOMPARE(scroll->direction, 1);
    }

    void shortOrOddRecords()
    {
        // Three fields are too few for a text record, so the parse gives no result.
        QVERIFY(!parseText("false|a|1"));
        QVERIFY(!parseImage(""));
        QVERIFY(!parseToolbar("a|1|2"));
        QVERIFY(!parseGeometry("", 6));
        QVERIFY(!parseGeometry("   ", 6));
        // Only five fields are present when parseGeometry is told to expect six, so it fails.
        QVERIFY(!parseGeometry("txt_a|1|2|3|4", 6));
        // The name is trimmed, and the non-numeric x "x" becomes 0 instead of failing the parse; w
        // is optional and is set from the fourth field, here 30.
        const auto g = parseGeometry(" txt_a |x|20|30|40|0", 6);
        QVERIFY(g);
        QCOMPARE(g->name, QString("txt_a"));
        QCOMPARE(g->x, 0);
        QCOMPARE(*g->w, 30);
        // With three fields expected, only the name, x and y are read and w stays empty, which is
        // the form of a move without a size.
        const auto moved = parseGeometry("txt_a|5|6", 3);
        QVERIFY(moved && !moved->w);
        // Non-numeric and empty items are skipped, and spaces around a number are trimmed.
        QCOMPARE(parseIds("1|x||2| 3 "), (QList<int>{1, 2, 3}));
        // Signs and leading zeros are accepted; 2147483648 and 99999999999 fall outside int and
        // are dropped rather than clamped.
        QCOMPARE(parseIds("-2|+3|0007|2147483647|2147483648|99999999999|"),
                 (QList<int>{-2, 3, 7, 2147483647}));
        // An empty list formats to an empty string.
        QCOMPARE(formatIds({}), QString());
        // "12abc" gives 0, while "7.0" gives 7.
        QCOMPARE(parseInt("12abc"), 0);
        QCOMPARE(parseInt("7.0"), 7);
        // Matching is trimmed and case-insensitive, but only the word "true" counts, so "yes" is
        // false.
        QVERIFY(parseBool(" TRUE "));
        QVERIFY(!parseBool("yes"));
    }

    // The prize records the draw window builds from the fixed elements of the design.
    void prizeRecordsFromDefaultDesign()
    {
        // The temporary program folder holds a skin database with the default design, including
        // the txt_jpname and img_jppic rows.
        TempProgramFolder folder;
        Database skin = folder.openSkinDb();
        RecordSet name = skin.query("SELECT * FROM LuckSkin WHERE ObjName = ?", {"txt_jpname"});
        const QString style = prizeTextStyle(name);
        // The text style has 14 fields with textPlaceholder at index 7; prizeTextRecord puts the
        // prize text in that slot.
        QCOMPARE(style.split('|').size(), 14);
        QCOMPARE(style.split('|').at(7), textPlaceholder);
        // The prefix "JpLst_" plus the index 12 gives the name JpLst_12 and the depth 12; the bar
        // in "电视|机" must survive.
        const QString record = prizeTextRecord("JpLst_", 12, style, "电视|机");
        const auto parsed = parseText(record);
        QVERIFY(parsed);
        QCOMPARE(parsed->name, QString("JpLst_12"));
        QCOMPARE(parsed->depth, 12);
        QCOMPARE(parsed->text, QString("电视|机"));
        // The geometry is copied from the ObjX column of the skin row.
        QCOMPARE(parsed->x, int(name.integer("ObjX")));

        RecordSet picture = skin.query("SELECT * FROM LuckSkin WHERE ObjName = ?", {"img_jppic"});
        const QString imageStyle = prizeImageStyle(picture);
        // The image style ends with "|", so the path can be appended as the last field.
        QVERIFY(imageStyle.endsWith('|'));
        const auto image = parseImage(prizeImageRecord(12, imageStyle, "/p/Photos\\JP12.jpg"));
        QVERIFY(image);
        QCOMPARE(image->name, QString("ImgLst_12"));
        // Backslashes in the photo path become forward slashes.
        QCOMPARE(image->path, QString("/p/Photos/JP12.jpg"));
        QCOMPARE(image->w, int(picture.integer("ObjW")));
    }
};

// Runs the tests under a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(PayloadTest)
#include "tst_payload.moc"
