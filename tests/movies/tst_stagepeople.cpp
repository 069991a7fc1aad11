// People draws on the stage: the participants cycle in the prize box, a stop lands on the
// first winner and shows them all, "getluck" names them; without people mode the prize draw
// is what it always was.
#include "core/payload/peoplepayload.h"
#include "movies/peopleshow.h"
#include "movies/prizeshow.h"
#include "movies/stagefixture.h"
#include "scene/celebrationitem.h"
#include "scene/namegriditem.h"
#include "support/testfolder.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtTest>

using StageFixture::Commands;
using StageFixture::commandsOf;
using StageFixture::frameMs;
using StageFixture::Prize;

namespace
{

QList<Payload::Person> crowd(int count)
{
    QList<Payload::Person> people;
    for (int id = 1; id <= count; ++id)
        people.append({id, QStringLiteral("员工%1").arg(id), QStringLiteral("%1组").arg(id % 7),
                       QStringLiteral("138****%1").arg(id % 10000, 4, 10, QChar(u'0'))});
    return people;
}

QString idsText(int from, int count)
{
    QList<int> ids;
    for (int id = from; id < from + count; ++id)
        ids << id;
    return Payload::formatWinnerIds(ids);
}

// A loaded stage with three prizes and the default design, in people mode with `people`.
struct Stage {
    TestFolder folder;
    StageMovie movie{MovieFile::read(session().AppPath + QStringLiteral("sys/stage.movie")),
                     nullptr};
    QSignalSpy spy{&movie, &Movie::command};

    explicit Stage(const QList<Payload::Person> &people = crowd(200), bool peopleMode = true)
    {
        StageFixture::load(movie, {Prize{1, QStringLiteral("一等奖"), QStringLiteral("恭喜"), {}},
                                   Prize{2, QStringLiteral("二等奖"), QStringLiteral("恭喜"), {}},
                                   Prize{3, QStringLiteral("三等奖"), QStringLiteral("恭喜"), {}}});
        movie.setVariable("vbPeopleList", Payload::formatPeople(people));
        movie.setVariable("vbPeopleCaption", QStringLiteral("三等奖 × 10"));
        if (peopleMode)
            movie.setVariable("vbPeopleMode", "yes");
        spy.clear();
    }

    void run(int ms)
    {
        for (int t = 0; t < ms; t += frameMs)
            movie.clock().step(frameMs);
    }

    const PeopleShow &people() const { return movie.people(); }
};

} // namespace

class StagePeopleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QAccessible::setActive(true); }

    // The names cycle where the prize was, the caption above them; the stop lands on the first
    // winner, the grid shows every winner in the window's order, and "getluck" names them once.
    void drawLandsOnTheWinnersAndShowsThemAll_data()
    {
        QTest::addColumn<QString>("winners");
        QTest::newRow("one") << QStringLiteral("42");
        QTest::newRow("ten, out of order") << QStringLiteral("7,3,150,9,88,1,2,200,64,5");
        QTest::newRow("fifty") << idsText(101, 50);
    }
    void drawLandsOnTheWinnersAndShowsThemAll()
    {
        QFETCH(QString, winners);
        Stage s;
        QVERIFY(s.people().captionRect().isValid());
        QCOMPARE(s.movie.shownPrizeId(), std::nullopt);
        s.movie.setVariable("setAsStartLuck", "yes");
        QVERIFY(s.people().run().isRunning());
        QVERIFY(s.movie.clock().isRunning());
        QSet<int> seen;
        for (int i = 0; i < 60; ++i) {
            s.run(frameMs);
            const auto shown = s.people().shownPerson();
            QVERIFY(shown);
            seen.insert(shown->id);
        }
        QVERIFY2(seen.size() > 3, "the names cycle");
        // No prize shows under the people.
        QCOMPARE(s.movie.shownPrizeId(), std::nullopt);

        s.movie.setVariable("setLuckWinners", winners);
        s.movie.setVariable("setAsStopLuck", "yes");
        QCOMPARE(s.people().run().state(), DrawRun::State::SlowingDown);
        const QList<int> ids = *Payload::parseWinnerIds(winners);
        s.run(2000);
        QCOMPARE(commandsOf(s.spy), Commands({{"setlucktype", "yes"}}));
        QVERIFY(!s.people().grid().isVisible());
        // The slow-down's spare frames have the grid ready, so the landing costs no more than
        // any frame.
        QCOMPARE(s.people().grid().entries().size(), ids.size());
        QVERIFY(s.people().grid().isRenderedAt(s.movie.view()->deviceScale()));
        s.run(2000);
        QCOMPARE(commandsOf(s.spy),
                 Commands({{"setlucktype", "yes"},
                           {"getluck", "people:" + winners.simplified().remove(' ')},
                           {"setlucktype", "no"}}));
        QCOMPARE(s.people().run().shownId(), ids.first());
        QCOMPARE(s.people().landedIds(), ids);
        // The first winner alone on the card a moment, then all of them.
        if (ids.size() > 1) {
            QVERIFY(!s.people().grid().isVisible());
            QCOMPARE(s.people().shownPerson()->id, ids.first());
            QVERIFY(s.movie.clock().isRunning());
            s.run(1600);
        }
        QVERIFY(!s.people().shownPerson());
        QVERIFY(s.people().grid().isVisible());
        QCOMPARE(s.people().grid().entries().size(), ids.size());
        for (qsizetype i = 0; i < ids.size(); ++i)
            QCOMPARE(s.people().grid().entries().at(i).name,
                     QStringLiteral("员工%1").arg(ids.at(i)));
        QVERIFY(s.people().area().contains(s.people().gridRect()));
        QVERIFY(s.movie.celebration().isShowing());

        // A screen reader hears every winner.
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(s.movie.view());
        QString heard;
        for (int i = 0; i < view->childCount(); ++i)
            heard += view->child(i)->text(QAccessible::Name) + '\n';
        for (int id : ids)
            QVERIFY(heard.contains(QStringLiteral("员工%1  %2组  138****%3")
                                       .arg(id)
                                       .arg(id % 7)
                                       .arg(id % 10000, 4, 10, QChar(u'0'))));
        QVERIFY(heard.contains(QStringLiteral("三等奖 × 10")));

        // Further stops do nothing; the next draw starts afresh.
        s.movie.setVariable("setAsStopLuck", "yes");
        s.run(4000);
        QCOMPARE(s.spy.size(), 3);
        s.movie.setVariable("setAsStartLuck", "yes");
        QVERIFY(!s.people().grid().isVisible());
        QVERIFY(s.people().landedIds().isEmpty());
    }

    // Without winners the window means, there is nothing to land on: the draw cycles on until
    // it is stopped with a good list or called off, and a call-off goes back to the caption.
    void stopWithoutGoodWinnersCyclesOn_data()
    {
        QTest::addColumn<QString>("winners");
        QTest::newRow("none sent") << QString();
        QTest::newRow("not in the list") << QStringLiteral("5,9999");
        QTest::newRow("fifty-one") << idsText(1, 51);
        QTest::newRow("repeated") << QStringLiteral("5,5");
        QTest::newRow("garbage") << QStringLiteral("5;x");
    }
    void stopWithoutGoodWinnersCyclesOn()
    {
        QFETCH(QString, winners);
        Stage s;
        s.movie.setVariable("setAsStartLuck", "yes");
        s.run(500);
        if (!winners.isNull())
            s.movie.setVariable("setLuckWinners", winners);
        s.movie.setVariable("setAsStopLuck", "yes");
        s.run(5000);
        QCOMPARE(s.people().run().state(), DrawRun::State::Cycling);
        QCOMPARE(commandsOf(s.spy), Commands({{"setlucktype", "yes"}}));

        s.movie.setVariable("setAsCancelLuck", "yes");
        QCOMPARE(commandsOf(s.spy), Commands({{"setlucktype", "yes"}, {"setlucktype", "no"}}));
        QCOMPARE(s.people().run().state(), DrawRun::State::Idle);
        QVERIFY(!s.people().shownPerson());
        QVERIFY(!s.people().grid().isVisible());
        QVERIFY(s.people().captionRect().isValid());
        QVERIFY(!s.movie.celebration().isAnimating());
        // A good list afterwards still lands.
        s.movie.setVariable("setAsStartLuck", "yes");
        s.run(300);
        s.movie.setVariable("setLuckWinners", "5");
        s.movie.setVariable("setAsStopLuck", "yes");
        s.run(4000);
        QCOMPARE(commandsOf(s.spy).at(3), QStringList({"getluck", "people:5"}));
    }

    // Sheet texts reach the stage cleaned; records without an id or a name are left out.
    void hostileListIsCleanedNotFatal()
    {
        const QString list = QStringLiteral("1|张\t三|销售\n部|138****5678\n") + "2|" +
                             QString(200000, QChar(u'王')) + "|g|c\n" +
                             QStringLiteral("x|no id\n3\n4||empty name\n|||\n") +
                             QStringLiteral("5|\u202EAnna|\u0000|\r\n6|Bob|Sales|1|2|3");
        Stage s(QList<Payload::Person>{});
        s.movie.setVariable("vbPeopleList", list);
        QCOMPARE(s.people().count(), 4);
        QCOMPARE(s.people().person(1)->name, QStringLiteral("张 三"));
        QCOMPARE(s.people().person(1)->group, QStringLiteral("销售"));
        QCOMPARE(s.people().person(2)->name.size(), Payload::maxPersonTextLength + 1);
        QCOMPARE(s.people().person(5)->name, QStringLiteral("Anna"));
        QCOMPARE(s.people().person(5)->group, QString());
        QCOMPARE(s.people().person(6)->code, QStringLiteral("1"));
        s.movie.setVariable("setAsStartLuck", "yes");
        s.run(2000);
        s.movie.setVariable("setLuckWinners", "2,1,5,6");
        s.movie.setVariable("setAsStopLuck", "yes");
        s.run(5000);
        QCOMPARE(commandsOf(s.spy).at(1), QStringList({"getluck", "people:2,1,5,6"}));
        QVERIFY(s.people().grid().isVisible());
    }

    // A list that comes while a draw runs waits for its end; the running draw keeps its people.
    void listDuringADrawWaitsForItsEnd()
    {
        Stage s(crowd(20));
        s.movie.setVariable("setAsStartLuck", "yes");
        s.run(300);
        s.movie.setVariable("vbPeopleList", "900|新人");
        QCOMPARE(s.people().count(), 20);
        s.movie.setVariable("setLuckWinners", "3");
        s.movie.setVariable("setAsStopLuck", "yes");
        s.run(4000);
        QCOMPARE(commandsOf(s.spy).at(1), QStringList({"getluck", "people:3"}));
        QCOMPARE(s.people().count(), 1);
        QCOMPARE(s.people().grid().entries().value(0).name, QStringLiteral("员工3"));
    }

    // People mode off, or switched off again: the prize draw as it always was, whatever
    // people the window has sent; a running draw keeps its mode.
    void prizeDrawUnchangedWithoutPeopleMode_data()
    {
        QTest::addColumn<bool>("switchedOnAndOff");
        QTest::newRow("never on") << false;
        QTest::newRow("on and off again") << true;
    }
    void prizeDrawUnchangedWithoutPeopleMode()
    {
        QFETCH(bool, switchedOnAndOff);
        Stage s(crowd(30), switchedOnAndOff);
        if (switchedOnAndOff)
            s.movie.setVariable("vbPeopleMode", "no");
        QVERIFY(!s.movie.isPeopleMode());
        QCOMPARE(s.movie.shownPrizeId(), 1);
        QVERIFY(!s.people().captionRect().isValid());
        s.movie.setVariable("vbAddRndArr", "1|2|3");
        s.movie.setVariable("setAsStartLuck", "yes");
        QVERIFY(s.movie.draw().isRunning());
        QVERIFY(!s.people().run().isRunning());
        s.movie.setVariable("vbPeopleMode", "yes");
        QVERIFY(!s.movie.isPeopleMode());
        s.run(500);
        s.movie.setVariable("setLuckWinners", "5,6");
        s.movie.setVariable("setLuckWinner", "2");
        s.movie.setVariable("setAsStopLuck", "yes");
        s.run(4000);
        QCOMPARE(commandsOf(s.spy),
                 Commands({{"setlucktype", "yes"}, {"getluck", "2"}, {"setlucktype", "no"}}));
        QCOMPARE(s.movie.shownPrizeId(), 2);
        QVERIFY(!s.people().grid().isVisible());
        QVERIFY(!s.people().shownPerson());
    }

    // Ten thousand people: one pass through the cycle order meets each once, and cycling adds
    // no items to the scene however many names go by.
    void largeListCyclesThroughEveryoneWithFixedItems()
    {
        Stage s(crowd(10000));
        const QList<int> order = s.people().cycleOrder();
        QCOMPARE(order.size(), 10000);
        QCOMPARE(QSet<int>(order.cbegin(), order.cend()).size(), 10000);
        // Neighbours in the sheet are not neighbours in the cycle.
        for (qsizetype i = 1; i < order.size(); ++i)
            QVERIFY(std::abs(order.at(i) - order.at(i - 1)) > 1);
        const qsizetype items = s.movie.scene()->items().size();
        s.movie.setVariable("setAsStartLuck", "yes");
        s.run(3000);
        QCOMPARE(s.movie.scene()->items().size(), items);
    }

    // "ClsPage" forgets the list and the caption: a new page starts no people draw.
    void clearedPageForgetsThePeople()
    {
        Stage s;
        s.movie.setVariable("ClsPage", "yes");
        QCOMPARE(s.people().count(), 0);
        QVERIFY(s.people().caption().isEmpty());
        s.movie.setVariable("setAsStartLuck", "yes");
        QVERIFY(!s.people().run().isRunning());
        QVERIFY(s.spy.isEmpty());
    }
};

QTEST_MAIN(StagePeopleTest)
#include "tst_stagepeople.moc"
