#include "core/draw/peoplechoice.h"

#include <QtTest>

using OperatorDesk::PrizeLeft;

namespace
{

// Stored order: 一等奖 1 left, 二等奖 used up, 三等奖 80 left, 幸运奖 12 left.
const QList<PrizeLeft> prizes{
    {1, QStringLiteral("一等奖"), 1},
    {2, QStringLiteral("二等奖"), 0},
    {3, QStringLiteral("三等奖"), 80},
    {4, QStringLiteral("幸运奖"), 12},
};

} // namespace

// The operator's choice of prize and number of winners for a round of drawing people.
class PeopleChoiceTest : public QObject
{
    Q_OBJECT

private slots:
    void stepsAndLimits_data()
    {
        QTest::addColumn<QList<int>>("prizeSteps");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expectedPrize");
        QTest::addColumn<int>("expectedCount");
        QTest::newRow("first givable, one winner") << QList<int>{} << 1 << 1 << 1;
        QTest::newRow("one place allows one") << QList<int>{} << 10 << 1 << 1;
        QTest::newRow("used-up prize skipped") << QList<int>{1} << 10 << 3 << 10;
        QTest::newRow("never more than the stage shows") << QList<int>{1} << 500 << 3 << 50;
        QTest::newRow("places below fifty") << QList<int>{2} << 50 << 4 << 12;
        QTest::newRow("round the list forward") << QList<int>{1, 1, 1} << 3 << 1 << 1;
        QTest::newRow("round the list back") << QList<int>{-1} << 3 << 4 << 3;
        QTest::newRow("at least one") << QList<int>{1} << -4 << 3 << 1;
    }

    void stepsAndLimits()
    {
        QFETCH(QList<int>, prizeSteps);
        QFETCH(int, count);
        QFETCH(int, expectedPrize);
        QFETCH(int, expectedCount);
        PeopleChoice choice;
        choice.setPrizes(prizes);
        for (int step : prizeSteps)
            choice.stepPrize(step);
        choice.setCount(count);
        QCOMPARE(choice.prize()->id, expectedPrize);
        QCOMPARE(choice.count(), expectedCount);
    }

    // After a round the places shrink: the count follows, and a prize given out entirely
    // makes way for the next one.
    void followsThePlacesLeft()
    {
        PeopleChoice choice;
        choice.setPrizes(prizes);
        choice.choosePrize(4);
        choice.setCount(10);
        QCOMPARE(choice.caption(), QStringLiteral("幸运奖 × 10"));
        QList<PrizeLeft> after = prizes;
        after[3].places = 2;
        choice.setPrizes(after);
        QCOMPARE(choice.count(), 2);
        after[3].places = 0;
        choice.setPrizes(after);
        QCOMPARE(choice.prize()->id, 1);
        choice.choosePrize(2); // used up: refused
        QCOMPARE(choice.prize()->id, 1);
        for (PrizeLeft &prize : after)
            prize.places = 0;
        choice.setPrizes(after);
        QVERIFY(!choice.prize());
        QCOMPARE(choice.maxCount(), 0);
        QCOMPARE(choice.caption(), QString());
        choice.stepPrize(1);
        QVERIFY(!choice.prize());
    }
};

QTEST_GUILESS_MAIN(PeopleChoiceTest)
#include "tst_peoplechoice.moc"
