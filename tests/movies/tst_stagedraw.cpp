// Draws on the stage: the commands a draw sends, the winner it is given, the slow-down and the
// landing.
#include "movies/prizeshow.h"
#include "movies/stagefixture.h"
#include "scene/celebrationitem.h"
#include "scene/elementlayer.h"
#include "scene/toolbaritem.h"
#include "support/testfolder.h"

#include <QSignalSpy>
#include <QtTest>

using StageFixture::Commands;
using StageFixture::commandsOf;
using StageFixture::frameMs;
using StageFixture::Prize;

namespace
{

// A loaded stage with prizes 1 to `count` and the default design.
struct Stage {
    TestFolder folder;
    StageMovie movie{MovieFile::read(session().AppPath + QStringLiteral("sys/stage.movie")),
                     nullptr};
    QSignalSpy spy{&movie, &Movie::command};

    explicit Stage(int count = 6)
    {
        QList<Prize> prizes;
        for (int i = 1; i <= count; ++i)
            prizes << Prize{i, QStringLiteral("奖品%1").arg(i), QStringLiteral("恭喜"), {}};
        StageFixture::load(movie, prizes);
    }

    // A draw from this array, cycling for `ms`.
    void start(const QString &array, int ms)
    {
        movie.setVariable("vbAddRndArr", array);
        movie.setVariable("setAsStartLuck", "yes");
        run(ms);
    }

    // What the window sends at a stop: the claimed winner, then the stop.
    void stop(int winner)
    {
        movie.setVariable("setLuckWinner", QString::number(winner));
        movie.setVariable("setAsStopLuck", "yes");
    }

    void run(int ms)
    {
        for (int t = 0; t < ms; t += frameMs)
            movie.clock().step(frameMs);
    }

    ToolbarItem *toolbar() const { return movie.elements().toolbars().value(0); }
};

} // namespace

class StageDrawTest : public QObject
{
    Q_OBJECT

private slots:
    // The commands of one draw, in order, with the winner reported exactly once.
    void drawReportsItsWinnerOnce()
    {
        Stage s;
        s.movie.setVariable("vbAddRndArr", "5|3|3");
        s.movie.setVariable("setAsStartLuck", "yes");
        QVERIFY(s.movie.draw().isRunning());
        QVERIFY(s.movie.clock().isRunning());
        // While it runs the frame only breathes; the highlight waits for the winner.
        QVERIFY(s.movie.celebration().isAnticipating());
        QVERIFY(!s.movie.celebration().isShowing());
        s.run(1000);
        s.stop(3);
        s.run(3000);
        QCOMPARE(commandsOf(s.spy), Commands({{"setlucktype", "yes"}}));
        s.run(400);
        const Commands commands = commandsOf(s.spy);
        QCOMPARE(commands.size(), 3);
        QCOMPARE(commands.at(0), QStringList({"setlucktype", "yes"}));
        QCOMPARE(commands.at(1).at(0), QString("getluck"));
        QCOMPARE(commands.at(2), QStringList({"setlucktype", "no"}));
        const int winner = commands.at(1).at(1).toInt();
        QCOMPARE(winner, 3);
        QCOMPARE(s.movie.shownPrizeId(), winner);
        QVERIFY(s.movie.celebration().isShowing());
        QVERIFY(!s.movie.celebration().isAnticipating());
        QVERIFY(s.movie.celebration().glowRect().contains(s.movie.prizes().highlightRect()));
        s.run(10000);
        s.movie.setVariable("setAsStopLuck", "yes");
        s.run(5000);
        QCOMPARE(s.spy.size(), 3);
        // Idle again: only the default design's ticker keeps the clock going.
        QVERIFY(!s.movie.celebration().isAnimating());
    }

    // During the slow-down the winner is neither reported, highlighted nor shown; the steps
    // between prizes grow longer; it lands when the slow-down time is up.
    void slowDownHidesTheWinnerUntilItLands()
    {
        Stage s(8);
        s.movie.setVariable("vbAddRndArr", "1|2|3|4|5|6|7|8");
        s.movie.setVariable("setAsStartLuck", "yes");
        s.run(777);
        s.stop(5);
        QList<int> switches;
        QList<int> shownBefore;
        std::optional<int> shown = s.movie.shownPrizeId();
        int elapsed = 0;
        while (s.movie.draw().state() == DrawRun::State::SlowingDown && elapsed < 10000) {
            s.movie.clock().step(frameMs);
            elapsed += frameMs;
            if (s.movie.draw().state() != DrawRun::State::SlowingDown)
                break;
            QVERIFY(!s.movie.celebration().isShowing());
            QCOMPARE(s.spy.size(), 1);
            if (s.movie.shownPrizeId() != shown) {
                switches << elapsed;
                shown = s.movie.shownPrizeId();
                shownBefore << shown.value_or(0);
            }
        }
        const int winner = *s.movie.draw().winner();
        QCOMPARE(winner, 5);
        QVERIFY(elapsed >= 3200 && elapsed < 3200 + frameMs);
        QVERIFY(switches.size() >= 3);
        for (int i = 2; i < switches.size(); ++i)
            QVERIFY(switches.at(i) - switches.at(i - 1) >=
                    switches.at(i - 1) - switches.at(i - 2) - frameMs);
        QVERIFY(!shownBefore.contains(winner));
        QCOMPARE(s.movie.shownPrizeId(), winner);
        QCOMPARE(commandsOf(s.spy).at(1), QStringList({"getluck", QString::number(winner)}));
    }

    // A called-off draw goes back to the idle page: the first prize that can be won.
    void cancelEndsWithoutWinner()
    {
        Stage s;
        s.movie.setVariable("vbAddRndArr", "2|3");
        s.movie.setVariable("setAsStartLuck", "yes");
        s.run(500);
        QVERIFY(s.movie.shownPrizeId() != 2);
        s.movie.setVariable("setAsCancelLuck", "yes");
        QCOMPARE(s.movie.shownPrizeId(), 2);
        QVERIFY(!s.movie.prizes().showsWin());
        s.run(6000);
        QCOMPARE(commandsOf(s.spy), Commands({{"setlucktype", "yes"}, {"setlucktype", "no"}}));
        QVERIFY(!s.movie.celebration().isShowing());
        QVERIFY(!s.movie.celebration().isAnticipating());
        QCOMPARE(s.movie.draw().state(), DrawRun::State::Idle);
        // A cancel with no draw running changes nothing.
        s.movie.setVariable("setAsCancelLuck", "yes");
        QCOMPARE(s.spy.size(), 2);
    }

    // Once stopped the win is stored: a cancel during the slow-down must not hide it.
    void cancelAfterTheStopIsIgnored()
    {
        Stage s;
        s.start("1|2", 500);
        s.stop(2);
        s.run(1000);
        QVERIFY(!s.toolbar()->isEnabled(ToolbarItem::Button::Cancel));
        s.movie.setVariable("setAsCancelLuck", "yes");
        s.run(6000);
        QCOMPARE(commandsOf(s.spy),
                 Commands({{"setlucktype", "yes"}, {"getluck", "2"}, {"setlucktype", "no"}}));
        QCOMPARE(s.movie.shownPrizeId(), 2);
    }

    // Only the prizes of the latest array cycle, in the order sent: a prize with no place
    // left (or no weight) cannot be won, so it never passes by. The idle page is the first
    // that can be won; with none left, the first of all.
    void usedUpPrizesLeaveTheCycle()
    {
        Stage s(6);
        QCOMPARE(s.movie.shownPrizeId(), 1);
        s.movie.setVariable("vbAddRndArr", "6|4|4|2");
        QCOMPARE(s.movie.cycle(), QList<int>({2, 4, 6}));
        QCOMPARE(s.movie.shownPrizeId(), 2);
        s.movie.setVariable("setAsStartLuck", "yes");
        QSet<int> passed;
        for (int t = 0; t < 4000; t += frameMs) {
            s.movie.clock().step(frameMs);
            passed << s.movie.shownPrizeId().value_or(0);
        }
        QCOMPARE(passed, QSet<int>({2, 4, 6}));
        s.stop(4);
        s.run(3300);
        QCOMPARE(s.movie.shownPrizeId(), 4);
        // The winner's last place is gone: it stays on show until the next draw, which
        // cycles without it.
        s.movie.setVariable("vbAddRndArr", "6|2");
        QCOMPARE(s.movie.shownPrizeId(), 4);
        s.movie.setVariable("setAsStartLuck", "yes");
        passed.clear();
        for (int t = 0; t < 4000; t += frameMs) {
            s.movie.clock().step(frameMs);
            passed << s.movie.shownPrizeId().value_or(0);
        }
        passed.remove(4); // the winner, until the first step
        QCOMPARE(passed, QSet<int>({2, 6}));
        s.movie.setVariable("setAsCancelLuck", "yes");
        s.movie.setVariable("vbAddRndArr", "");
        QCOMPARE(s.movie.cycle(), QList<int>());
        QCOMPARE(s.movie.shownPrizeId(), 1);
        QVERIFY(!s.movie.prizes().showsWin());
    }

    void startIsIgnored_data()
    {
        QTest::addColumn<QString>("array");
        QTest::addColumn<bool>("running");
        QTest::newRow("while running") << "1|2" << true;
        QTest::newRow("empty array") << "" << false;
        QTest::newRow("nothing numeric") << "x|y||" << false;
    }
    void startIsIgnored()
    {
        QFETCH(QString, array);
        QFETCH(bool, running);
        Stage s;
        if (running) {
            s.movie.setVariable("vbAddRndArr", array);
            s.movie.setVariable("setAsStartLuck", "yes");
            s.run(300);
            s.spy.clear();
        } else {
            s.movie.setVariable("vbAddRndArr", array);
        }
        const auto shown = s.movie.shownPrizeId();
        const auto state = s.movie.draw().state();
        s.movie.setVariable("setAsStartLuck", "yes");
        QCOMPARE(s.spy.size(), 0);
        QCOMPARE(s.movie.draw().state(), state);
        if (!running) {
            s.run(1000);
            QCOMPARE(s.movie.shownPrizeId(), shown);
            s.movie.setVariable("setAsStopLuck", "yes");
            s.run(5000);
            QCOMPARE(s.spy.size(), 0);
        }
    }

    // The array of the latest "vbAddRndArr" counts; a winner outside the prize list is still
    // reported (the window keeps the records), and a huge id is no id.
    void arrayOddities()
    {
        Stage s(3);
        s.movie.setVariable("vbAddRndArr", "99999999999|77");
        QCOMPARE(s.movie.randomArray(), QList<int>{77});
        s.movie.setVariable("setAsStartLuck", "yes");
        s.stop(77);
        s.run(3300);
        QCOMPARE(commandsOf(s.spy).value(1), QStringList({"getluck", "77"}));
        QVERIFY(!s.movie.shownPrizeId() || *s.movie.shownPrizeId() == 77);
    }

    void speedSetsTheCycle_data()
    {
        QTest::addColumn<QString>("speed");
        QTest::addColumn<int>("switchesPerSecond");
        QTest::newRow("fastest") << "0" << 20;
        QTest::newRow("default") << "5" << 6;
        QTest::newRow("slowest") << "10" << 4;
        QTest::newRow("beyond") << "25" << 4;
        QTest::newRow("not a number keeps the last") << "abc" << 6;
    }
    void speedSetsTheCycle()
    {
        QFETCH(QString, speed);
        QFETCH(int, switchesPerSecond);
        Stage s(30);
        s.movie.setVariable("vbAddSpeed", speed);
        QStringList all;
        for (int i = 1; i <= 30; ++i)
            all << QString::number(i);
        s.movie.setVariable("vbAddRndArr", all.join('|'));
        s.movie.setVariable("setAsStartLuck", "yes");
        int switches = 0;
        auto shown = s.movie.shownPrizeId();
        for (int t = 0; t < 1000; t += 10) {
            s.movie.clock().step(10);
            if (s.movie.shownPrizeId() != shown) {
                ++switches;
                shown = s.movie.shownPrizeId();
            }
        }
        QCOMPARE(switches, switchesPerSecond);
    }

    // The tool strip follows the draw, and "next round" takes the highlight away.
    void toolbarFollowsTheDraw()
    {
        Stage s;
        ToolbarItem *bar = s.toolbar();
        QVERIFY(bar);
        using B = ToolbarItem::Button;
        QCOMPARE(bar->caption(B::StartStop), QString("开始抽奖"));
        bar->press(B::StartStop);
        QCOMPARE(commandsOf(s.spy), Commands({{"asstart", ""}}));
        s.movie.setVariable("vbAddRndArr", "2");
        s.movie.setVariable("setAsStartLuck", "yes");
        QCOMPARE(bar->caption(B::StartStop), QString("停止抽奖"));
        s.spy.clear();
        bar->press(B::StartStop);
        QCOMPARE(commandsOf(s.spy), Commands({{"asstop", "yes"}}));
        s.stop(2);
        s.run(3300);
        QVERIFY(bar->isEnabled(B::Next));
        s.spy.clear();
        bar->press(B::Next);
        QCOMPARE(commandsOf(s.spy), Commands({{"nextjx", ""}}));
        QVERIFY(!s.movie.celebration().isShowing());
        QCOMPARE(s.movie.shownPrizeId(), 2);

        s.spy.clear();
        bar->press(B::Sound);
        s.movie.setVariable("setChangAsSound", "no");
        QVERIFY(!bar->isSoundOn());
        bar->press(B::Sound);
        s.movie.setVariable("setChangAsSound", "yes");
        QVERIFY(bar->isSoundOn());
        QCOMPARE(commandsOf(s.spy), Commands({{"setvmusic", "no"}, {"setvmusic", "yes"}}));
    }

    // A click on the stage's own button reaches the window as a command.
    void clickOnTheToolbar()
    {
        Stage s;
        ToolbarItem *bar = s.toolbar();
        const QRectF button = bar->buttonRect(ToolbarItem::Button::Records);
        const QPointF centre = bar->mapToScene(button.center());
        QTest::mouseClick(s.movie.view()->viewport(), Qt::LeftButton, {},
                          s.movie.view()->mapFromScene(centre));
        QCOMPARE(commandsOf(s.spy), Commands({{"viewlist", ""}}));
    }

    void clearPageEndsARunningDraw()
    {
        Stage s;
        s.movie.setVariable("vbAddRndArr", "1|2");
        s.movie.setVariable("setAsStartLuck", "yes");
        s.movie.setVariable("ClsPage", "yes");
        QCOMPARE(commandsOf(s.spy), Commands({{"setlucktype", "yes"}, {"setlucktype", "no"}}));
        QCOMPARE(s.movie.prizes().count(), 0);
        QVERIFY(s.movie.elements().items().isEmpty());
        QVERIFY(!s.movie.clock().isRunning());
    }

    // The stage never chooses: a stop without the window's winner leaves the draw cycling,
    // and a winner counts for one stop only.
    void stopNeedsTheWindowsWinner()
    {
        Stage s(10);
        s.movie.setVariable("vbAddRndArr", "1|2|3|4|5|6|7|8|9|10");
        s.movie.setVariable("setAsStartLuck", "yes");
        s.run(200);
        s.movie.setVariable("setAsStopLuck", "yes");
        s.run(5000);
        QCOMPARE(s.movie.draw().state(), DrawRun::State::Cycling);
        s.movie.setVariable("setLuckWinner", "x");
        s.movie.setVariable("setAsStopLuck", "yes");
        QCOMPARE(s.movie.draw().state(), DrawRun::State::Cycling);
        s.stop(7);
        s.run(3300);
        QCOMPARE(commandsOf(s.spy).value(1), QStringList({"getluck", "7"}));

        s.spy.clear();
        s.movie.setVariable("setAsStartLuck", "yes");
        s.run(200);
        s.movie.setVariable("setAsStopLuck", "yes");
        QCOMPARE(s.movie.draw().state(), DrawRun::State::Cycling);
    }

    // A second stop, during the slow-down or after the landing, neither changes the winner
    // nor reports again.
    void secondStopKeepsTheFirstWinner()
    {
        Stage s;
        s.start("1|2|3|4|5|6", 300);
        s.stop(4);
        s.run(1000);
        s.stop(6);
        s.run(3000);
        s.stop(6);
        s.run(3000);
        QCOMPARE(commandsOf(s.spy),
                 Commands({{"setlucktype", "yes"}, {"getluck", "4"}, {"setlucktype", "no"}}));
    }
};

QTEST_MAIN(StageDrawTest)
#include "tst_stagedraw.moc"
