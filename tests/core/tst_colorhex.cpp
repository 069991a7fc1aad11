/*
 * Tests the colour text helpers. HexToColor reads the hex digits as a number laid out as RRGGBB
 * and accepts 0x, 0X or # and surrounding blanks. It returns the fallback for empty, non-hex,
 * negative or over-long text. colorText and normalizedColorText write upper-case 0xRRGGBB, and
 * ColorToHex gives the three pairs.
 */
#include "core/design/colorhex.h"

#include <QtTest>

class ColorHexTest : public QObject
{
    Q_OBJECT

private slots:
    // What the stage shows for the colours the delivered design and stored rows hold, and for
    // the short and broken texts where reading pairs from the left would show another colour.
    void shown_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("black") << "0x000000" << QColor(0, 0, 0);
        QTest::newRow("white") << "0xFFFFFF" << QColor(255, 255, 255);
        QTest::newRow("background") << "0x8B0000" << QColor(0x8B, 0, 0);
        QTest::newRow("prize name box") << "0x7A0000" << QColor(0x7A, 0, 0);
        QTest::newRow("title box") << "0x5A0000" << QColor(0x5A, 0, 0);
        QTest::newRow("prize name") << "0xFFE082" << QColor(0xFF, 0xE0, 0x82);
        QTest::newRow("prize box") << "0xFFE7A0" << QColor(0xFF, 0xE7, 0xA0);
        QTest::newRow("title") << "0xFFD54F" << QColor(0xFF, 0xD5, 0x4F);
        QTest::newRow("red") << "0xFF0000" << QColor(255, 0, 0);
        QTest::newRow("green") << "0x00FF00" << QColor(0, 255, 0);
        QTest::newRow("mixed case") << "0xFF00aa" << QColor(0xFF, 0, 0xAA);
        QTest::newRow("upper prefix, blanks") << " 0X00ff7f " << QColor(0, 255, 127);
        QTest::newRow("hash") << "#2D8CF0" << QColor(0x2D, 0x8C, 0xF0);
        // 0xFF is read as the number 255, so it fills the blue byte rather than red.
        QTest::newRow("short is the low digits") << "0xFF" << QColor(0, 0, 255);
        QTest::newRow("two digits") << "0x12" << QColor(0, 0, 0x12);
        QTest::newRow("four digits") << "0x1234" << QColor(0, 0x12, 0x34);
        QTest::newRow("no prefix") << "808080" << QColor(128, 128, 128);
        // Magenta is passed as the fallback so a failed read is told apart from a real colour.
        QTest::newRow("empty") << "" << QColor(Qt::magenta);
        QTest::newRow("prefix only") << "0x" << QColor(Qt::magenta);
        QTest::newRow("not hex") << "0xZZ80G1" << QColor(Qt::magenta);
        QTest::newRow("too long") << "0x1234567" << QColor(Qt::magenta);
        QTest::newRow("negative") << "0x-1" << QColor(Qt::magenta);
        QTest::newRow("name") << "red" << QColor(Qt::magenta);
    }
    void shown()
    {
        QFETCH(QString, text);
        QFETCH(QColor, expected);
        QCOMPARE(HexToColor(text, Qt::magenta), expected);
    }

    // Without a fallback argument, unreadable text gives black.
    void fallbackIsBlack() { QCOMPARE(HexToColor("0xZZ80G1"), QColor(Qt::black)); }

    // Written as "0xRRGGBB" in upper case, which reads back as the same colour.
    void written()
    {
        const HexParts p = ColorToHex(QColor(255, 128, 0));
        QCOMPARE(QStringList({p.red, p.green, p.blue}), QStringList({"FF", "80", "00"}));
        QCOMPARE(colorText(QColor(171, 205, 239)), "0xABCDEF");
        // Writing and then reading gives back the same colour.
        QCOMPARE(HexToColor(colorText(QColor(1, 2, 3))), QColor(1, 2, 3));
        QCOMPARE(normalizedColorText(" 0xff00aa"), "0xFF00AA");
        // normalizedColorText refuses short text and text without the 0x prefix, even though
        // HexToColor reads both.
        QCOMPARE(normalizedColorText("0xFF"), std::nullopt);
        QCOMPARE(normalizedColorText("FF00AA"), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(ColorHexTest)
#include "tst_colorhex.moc"
