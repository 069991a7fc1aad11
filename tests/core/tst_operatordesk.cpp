/*
 * Tests how OperatorDesk describes a win and a prize's remaining places. It also checks that
 * RecentWins keeps only the newest kept wins, newest first.
 */
#include "core/draw/operatordesk.h"

#include <QtTest>

using OperatorDesk::Win;

class OperatorDeskTest : public QObject
{
    Q_OBJECT

private slots:
    void describeWin_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // The text takes only the time of day from the timestamp, then the prize, then code and
        // name when they are present, each part separated by two spaces.
        QTest::newRow("nobody in particular") << ""
                                              << ""
                                              << "19:10:05  一等奖";
        QTest::newRow("code and name") << "A001"
                                       << "张三"
                                       << "19:10:05  一等奖  A001 张三";
        QTest::newRow("walk-in, no name") << "13800000000"
                                          << ""
                                          << "19:10:05  一等奖  13800000000";
    }
    void describeWin()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QCOMPARE(OperatorDesk::describe(Win{"2026-12-14 19:10:05", "一等奖", code, name}), text);
    }

    void describePrize()
    {
        QCOMPARE(OperatorDesk::describe(OperatorDesk::PrizeLeft{1, "电视机", 0}),
                 QString("电视机  剩余 0 名"));
        // A negative count shows an error text in place of a number.
        QCOMPARE(OperatorDesk::describe(OperatorDesk::PrizeLeft{1, "电视机", -1}),
                 QString("电视机  名额有误"));
    }

    void recentWinsKeepTheNewestTen()
    {
        OperatorDesk::RecentWins wins;
        // Twelve wins come at seconds 01 to 12. With ten kept, the first two drop out, so the list
        // runs from 12 down to 03.
        for (int i = 1; i <= 12; ++i)
            wins.add({QString("2026-12-14 19:00:%1").arg(i, 2, 10, QChar('0')), "奖", {}, {}});
        const QList<Win> &list = wins.newestFirst();
        QCOMPARE(list.size(), OperatorDesk::RecentWins::kept);
        QCOMPARE(list.first().time, QString("2026-12-14 19:00:12"));
        QCOMPARE(list.last().time, QString("2026-12-14 19:00:03"));
    }
};

QTEST_GUILESS_MAIN(OperatorDeskTest)
#include "tst_operatordesk.moc"
