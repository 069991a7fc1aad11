/*
 * Checks the designer's layout arithmetic as pure functions of sizes and entries, with no window
 * or file involved. Each `_data` slot builds a table of rows, and the slot of the same name
 * fetches one row at a time and compares one `DesignLayout` call against it, so no state carries
 * from one row to the next.
 */
#include "core/design/designlayout.h"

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
        // 70 % of 1280 is 896, but 65 % of 720 is 468, below the smallest height, so the height
        // becomes 553.
        QTest::newRow("1280x720") << QSize(1280, 720) << QSize(896, 553);
    }
    void openingSize()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, expected);
        QCOMPARE(DesignLayout::openingSize(screen), expected);
    }

    // On a small screen the window takes most of the free area, never more than it.
    void openingSizeOnSmallScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("expected");
        // The expected sizes take 96 % of the free width and 92 % of the free height, truncated:
        // 1366 × 0.96 = 1311.36 gives 1311, and 738 × 0.92 = 678.96 gives 678.
        QTest::newRow("1366x768 laptop")
            << QSize(1366, 768) << QSize(1366, 738) << QSize(1311, 678);
        QTest::newRow("1024x768") << QSize(1024, 768) << QSize(1024, 768) << QSize(983, 706);
        // The smallest opening size is clipped to the free area; 780x553 already fits 800x560, so
        // it is unchanged.
        QTest::newRow("800x600 smaller than the least size")
            << QSize(800, 600) << QSize(800, 560) << QSize(780, 553).boundedTo({800, 560});
        QTest::newRow("1920x1080 as before")
            << QSize(1920, 1080) << QSize(1920, 1040) << QSize(1344, 702);
        // An invalid free area falls back to the screen-only rule: 70 % of 1366 is 956, and the
        // height is raised to 553.
        QTest::newRow("no free area known") << QSize(1366, 768) << QSize() << QSize(956, 553);
    }
    void openingSizeOnSmallScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, available);
        QFETCH(QSize, expected);
        QCOMPARE(DesignLayout::openingSize(screen, available), expected);
    }

    void fitZoom_data()
    {
        QTest::addColumn<QSize>("viewport");
        QTest::addColumn<QSize>("design");
        QTest::addColumn<int>("zoom");
        // The smaller ratio wins: 500 / 1080 gives 46 and 1000 / 1920 gives 52, so the zoom is 46.
        QTest::newRow("larger, the height decides") << QSize(1000, 500) << QSize(1920, 1080) << 46;
        QTest::newRow("larger, the width decides") << QSize(1000, 900) << QSize(1920, 1080) << 52;
        QTest::newRow("exactly half") << QSize(960, 540) << QSize(1920, 1080) << 50;
        QTest::newRow("smaller is never enlarged") << QSize(1000, 800) << QSize(640, 480) << 100;
        QTest::newRow("wide design") << QSize(1000, 1000) << QSize(3000, 500) << 33;
        QTest::newRow("tall design") << QSize(1000, 1000) << QSize(500, 3000) << 33;
        // 40 / 1920 would give 2 %, but the expected zoom stops at 25, the same as with no
        // viewport at all.
        QTest::newRow("tiny viewport") << QSize(40, 20) << QSize(1920, 1080) << 25;
        QTest::newRow("no viewport") << QSize(0, 0) << QSize(1920, 1080) << 25;
        QTest::newRow("empty design") << QSize(1000, 800) << QSize(0, 0) << 100;
    }
    void fitZoom()
    {
        QFETCH(QSize, viewport);
        QFETCH(QSize, design);
        QFETCH(int, zoom);
        // Rows at the lowest list zoom may overflow the viewport, so the check below skips them.
        QCOMPARE(DesignLayout::fitZoom(viewport, design), zoom);
        // What the fit shows lies inside the viewport unless the list's range forbids it.
        if (zoom > DesignLayout::smallestListZoom && !design.isEmpty())
            QVERIFY(design.width() * zoom / 100 <= viewport.width() &&
                    design.height() * zoom / 100 <= viewport.height());
    }

    void zoom_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("zoom");
        QTest::newRow("100%") << "100%" << 100;
        QTest::newRow("25%") << "25%" << 25;
        QTest::newRow("typed without sign") << " 60 " << 60;
        // Spaces and a missing percent sign are accepted, while unreadable, zero or out-of-range
        // entries fall back to 100.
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
        QTest::newRow("filling its box") << 15000 << 15000 << 50 << 0 << false;
        // When the canvas is larger than its box, the offset runs from 0 at bar 0 to −(28800 −
        // 15000 + 100) = −13900 at bar 100, and bar 50 gives half of that.
        QTest::newRow("larger at 0") << 28800 << 15000 << 0 << 0 << true;
        QTest::newRow("larger at 100") << 28800 << 15000 << 100 << -(28800 - 15000 + 100) << true;
        QTest::newRow("larger at 50") << 28800 << 15000 << 50 << -(28800 - 15000 + 100) / 2 << true;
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

// Runs the tests under a core application without a GUI.
QTEST_GUILESS_MAIN(DesignLayoutTest)
#include "tst_designlayout.moc"
