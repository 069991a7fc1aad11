/*
 * Checks how StageScreens::place divides the screens between the stage and the control panel, and
 * how StageScreens::caption labels a screen. Each place_data row gives a screen list, the main
 * window's screen index and a chosen screen name. place compares both resulting indexes and
 * asserts that the stage and panel never share a screen.
 */
#include "core/settings/stagescreens.h"

#include <QtTest>

using StageScreens::Placement;
using StageScreens::Screen;

// Lets Screen and Placement be column types in the QTest data table.
Q_DECLARE_METATYPE(StageScreens::Screen)
Q_DECLARE_METATYPE(StageScreens::Placement)

namespace
{

const Screen left{"DP-1", {0, 0, 1920, 1080}};
const Screen right{"HDMI-1", {1920, 0, 1280, 720}};
const Screen third{"HDMI-2", {3200, 0, 1024, 768}};

} // namespace

class StageScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void place_data()
    {
        QTest::addColumn<QList<Screen>>("screens");
        QTest::addColumn<int>("mainScreen");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<Placement>("placement");
        QTest::newRow("no screen") << QList<Screen>{} << -1 << "" << Placement{-1, -1};
        QTest::newRow("one screen") << QList<Screen>{left} << 0 << "" << Placement{0, -1};
        QTest::newRow("one screen, another chosen")
            << QList<Screen>{left} << 0 << "HDMI-1" << Placement{0, -1};
        // With two screens and nothing chosen, the stage takes the screen the main window is not
        // on, and the panel stays with the main window.
        QTest::newRow("main on the first")
            << QList<Screen>{left, right} << 0 << "" << Placement{1, 0};
        QTest::newRow("main on the second")
            << QList<Screen>{left, right} << 1 << "" << Placement{0, 1};
        // A main index of -1, or one past the end such as 5, is handled like 0.
        QTest::newRow("main unknown") << QList<Screen>{left, right} << -1 << "" << Placement{1, 0};
        QTest::newRow("main out of range")
            << QList<Screen>{left, right} << 5 << "" << Placement{1, 0};
        QTest::newRow("chosen is there")
            << QList<Screen>{left, right, third} << 0 << "HDMI-2" << Placement{2, 0};
        // Unplugged since: never a stage nobody sees.
        QTest::newRow("chosen is gone")
            << QList<Screen>{left, right} << 1 << "HDMI-2" << Placement{0, 1};
        // The operator wants the stage where the main window is: the panel moves aside.
        QTest::newRow("chosen is the main's")
            << QList<Screen>{left, right} << 1 << "HDMI-1" << Placement{1, 0};
        // Choosing the main window's screen puts the stage there and moves the panel to the next
        // screen, here index 1.
        QTest::newRow("chosen is the main's of three")
            << QList<Screen>{left, right, third} << 0 << "DP-1" << Placement{0, 1};
    }
    void place()
    {
        QFETCH(QList<Screen>, screens);
        QFETCH(int, mainScreen);
        QFETCH(QString, chosen);
        QFETCH(Placement, placement);
        const Placement placed = StageScreens::place(screens, mainScreen, chosen);
        QCOMPARE(placed.stage, placement.stage);
        QCOMPARE(placed.panel, placement.panel);
        // The panel may match the stage only when there is no stage, as in the empty list where
        // both are -1.
        QVERIFY(placed.panel != placed.stage || placed.stage < 0);
    }

    // The index is shown one-based, so screen 1 appears as 2, followed by its width×height.
    void caption() { QCOMPARE(StageScreens::caption(1, right), QString("屏幕 2 (1280×720)")); }
};

QTEST_GUILESS_MAIN(StageScreensTest)
#include "tst_stagescreens.moc"
