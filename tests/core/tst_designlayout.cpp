#include "core/designlayout.h"

#include <QtTest>

// The designer's opening size, zoom entries and the canvas's place in its box.
class DesignLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void openingSize_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("expected");
        // 70 % and 65 % of a small screen fall below the smallest opening size.
        QTest::newRow("1024x768") << QSize(1024, 768) << QSize(780, 553);
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(1344, 702);
        QTest::newRow("1280x720") << QSize(1280, 720) << QSize(896, 553);
    }
    void openingSize()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, expected);
        QCOMPARE(DesignLayout::openingSize(screen), expected);
    }

    void zoom_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("zoom");
        QTest::newRow("100%") << "100%" << 100;
        QTest::newRow("25%") << "25%" << 25;
        QTest::newRow("typed without sign") << " 60 " << 60;
        QTest::newRow("not a number") << "abc%" << 100;
        QTest::newRow("empty") << "" << 100;
        QTest::newRow("zero") << "0%" << 100;
        QTest::newRow("huge") << "100000%" << 100;
    }
    void zoom()
    {
        QFETCH(QString, entry);
        QFETCH(int, zoom);
        QCOMPARE(DesignLayout::zoomOf(entry), zoom);
    }

    void placement_data()
    {
        QTest::addColumn<int>("canvas");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("enabled");
        // A 1024-pixel design at 50 % in a box of 8000 twips: centred, no scrolling.
        QTest::newRow("smaller") << DesignLayout::zoomed(1024 * 15, 50) << 8000 << 0 << 160
                                 << false;
        QTest::newRow("larger at 0") << 28800 << 15000 << 0 << 0 << true;
        QTest::newRow("larger at 100") << 28800 << 15000 << 100 << -(28800 - 15000 + 100) << true;
        QTest::newRow("larger at 50") << 28800 << 15000 << 50 << -(28800 - 15000 + 100) / 2
                                      << true;
    }
    void placement()
    {
        QFETCH(int, canvas);
        QFETCH(int, box);
        QFETCH(int, bar);
        QFETCH(int, offset);
        QFETCH(bool, enabled);
        const DesignLayout::Placement p = DesignLayout::place(canvas, box, bar);
        QCOMPARE(p.offsetTwips, offset);
        QCOMPARE(p.barEnabled, enabled);
    }
};

QTEST_GUILESS_MAIN(DesignLayoutTest)
#include "tst_designlayout.moc"
