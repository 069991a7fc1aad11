/*
 * Tests how RandomArray turns prize rows into draw text. build writes each item's id as many times
 * as its weight, separated by '|', starting from the last item. drawablePrizes and readPrizes read
 * the JPList table of a temporary program folder. They keep prizes that have places left and a
 * positive weight, and readPrizes lists each damaged row with a fault text. The helpers turn test
 * strings into items and items back into comma-joined ids.
 */
#include "core/draw/randomarray.h"
#include "core/payload/payload.h"
#include "support/tempprogramfolder.h"

#include <QtTest>

#include <limits>

using RandomArray::Item;

namespace
{

// "3:2,5:1" -> items (3,2), (5,1).
QList<Item> items(const QString &text)
{
    QList<Item> list;
    for (const QString &pair : text.split(',', Qt::SkipEmptyParts))
        list.append({pair.section(':', 0, 0).toInt(), pair.section(':', 1, 1).toInt()});
    return list;
}

// Joins ids with commas so a whole list compares as one string.
QString idsOf(const QList<Item> &list)
{
    QStringList ids;
    for (const Item &item : list)
        ids << QString::number(item.id);
    return ids.join(',');
}

} // namespace

class RandomArrayTest : public QObject
{
    Q_OBJECT

private slots:
    void build_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("expected");
        // Items are written from last to first, each repeated by its weight: 5 once, then 3 twice.
        QTest::newRow("last item first") << "3:2,5:1"
                                         << "5|3|3";
        QTest::newRow("three items") << "1:1,2:2,3:1"
                                     << "3|2|2|1";
        QTest::newRow("no items") << ""
                                  << "";
        QTest::newRow("single") << "7:1"
                                << "7";
        // Items with weight 0 or below add nothing; if no weight is positive, the text is empty.
        QTest::newRow("weight 0 left out") << "1:0,2:2"
                                           << "2|2";
        QTest::newRow("negative weight left out") << "1:-3,2:1"
                                                  << "2";
        QTest::newRow("every weight 0") << "1:0,2:0"
                                        << "";
        QTest::newRow("weight 0 last") << "4:1,9:0"
                                       << "4";
        QTest::newRow("long ids") << "12:2,305:1"
                                  << "305|12|12";
    }
    void build()
    {
        QFETCH(QString, rows);
        QFETCH(QString, expected);
        QCOMPARE(RandomArray::build(items(rows)), expected);
    }

    // Each id occurs exactly its weight times, also for large weights.
    void largeWeights()
    {
        // 100 ids at weight 1000 plus id 32767 at weight 32767 give 132767 ids. parseIds reads the
        // text back, and counting per id shows none was lost or merged.
        QList<Item> list;
        for (int id = 1; id <= 100; ++id)
            list.append({id, 1000});
        list.append({32767, 32767});
        const QList<int> ids = Payload::parseIds(RandomArray::build(list));
        QCOMPARE(ids.size(), 100 * 1000 + 32767);
        QHash<int, int> counts;
        for (int id : ids)
            ++counts[id];
        QCOMPARE(counts.size(), 101);
        QCOMPARE(counts.value(1), 1000);
        QCOMPARE(counts.value(100), 1000);
        QCOMPARE(counts.value(32767), 32767);
    }

    // Only prizes with places left and a weight take part.
    void drawablePrizes_data()
    {
        // Each part is id:places:weight.
        QTest::addColumn<QString>("prizes"); // id:places:weight
        QTest::addColumn<QString>("expected");
        QTest::newRow("all drawable") << "1:1:5,2:3:1"
                                      << "1,2";
        // A prize drops out when its places are 0 or below or its weight is 0.
        QTest::newRow("no places left") << "1:0:5,2:3:1"
                                        << "2";
        QTest::newRow("places below 0") << "1:-1:5,2:3:1"
                                        << "2";
        QTest::newRow("weight 0") << "1:2:0,2:3:1"
                                  << "2";
        QTest::newRow("nothing drawable") << "1:0:5,2:2:0"
                                          << "";
        QTest::newRow("empty list") << ""
                                    << "";
    }
    void drawablePrizes()
    {
        QFETCH(QString, prizes);
        QFETCH(QString, expected);
        // Each run gets its own temporary folder; addPrize takes id, name, places and weight,
        // following the column comment above.
        TempProgramFolder folder;
        for (const QString &p : prizes.split(',', Qt::SkipEmptyParts)) {
            const QStringList f = p.split(':');
            folder.addPrize(f[0].toInt(), "奖品", f[1].toInt(), f[2].toInt());
        }
        QCOMPARE(idsOf(RandomArray::drawablePrizes(folder.mainDb())), expected);
    }

    // A damaged row among sound ones, as SQLite stores the bound value: the row is left out
    // and named with what is wrong; the sound prizes stay drawable.
    void damagedRows_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("fault");
        // The fault texts give the accepted ranges: weight from 0 to 32767, places from 0 to
        // 2147483647.
        const QString range = "不是 0 到 32767 之间的整数";
        const QString placesRange = "不是 0 到 2147483647 之间的整数";
        QTest::newRow("places text") << "JXNum" << QVariant("abc") << "名额\"abc\"" + placesRange;
        QTest::newRow("places empty") << "JXNum" << QVariant("") << "名额为空";
        QTest::newRow("places -1") << "JXNum" << QVariant(-1) << "名额\"-1\"" + placesRange;
        QTest::newRow("places huge integer")
            << "JXNum" << QVariant(std::numeric_limits<qint64>::max())
            << "名额\"9223372036854775807\"" + placesRange;
        // Text too long for an integer is reported as read as a floating number, 1e+23.
        QTest::newRow("places huge text")
            << "JXNum" << QVariant("99999999999999999999999") << "名额\"1e+23\"" + placesRange;
        // A weight that is not whole, or that lies beyond 16 bits, is a fault.
        QTest::newRow("weight 2.5") << "JXGroup" << QVariant(2.5) << "中奖几率\"2.5\"" + range;
        QTest::newRow("weight 1e12")
            << "JXGroup" << QVariant(1e12) << "中奖几率\"1000000000000\"" + range;
        QTest::newRow("weight negative") << "JXGroup" << QVariant(-3) << "中奖几率\"-3\"" + range;
        QTest::newRow("weight 16 bits and one")
            << "JXGroup" << QVariant(32768) << "中奖几率\"32768\"" + range;
        QTest::newRow("weight NaN as text")
            << "JXGroup" << QVariant("NaN") << "中奖几率\"NaN\"" + range;
        QTest::newRow("weight hex text")
            << "JXGroup" << QVariant("0x10") << "中奖几率\"0x10\"" + range;
        // A blob gets a fixed wording in place of its value.
        QTest::newRow("weight blob")
            << "JXGroup" << QVariant(QByteArray("\0", 1)) << "中奖几率(二进制数据)" + range;
    }
    void damagedRows()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, fault);
        TempProgramFolder folder;
        folder.addPrize(1, "电视机", 3, 2);
        folder.addPrize(2, "雨伞", 2, 1);
        folder.addPrize(3, "音箱", 1, 1);
        // The column name is placed into the statement with arg, and the value is bound so SQLite
        // keeps its type.
        folder.mainDb().exec(QString("UPDATE JPList SET %1 = ? WHERE ID = 2").arg(column), {value});
        const RandomArray::Prizes prizes = RandomArray::readPrizes(folder.mainDb());
        QCOMPARE(idsOf(prizes.drawable), QString("1,3"));
        // With prize 2 left out, build gives 3 once and 1 twice.
        QCOMPARE(RandomArray::build(prizes.drawable), QString("3|1|1"));
        QCOMPARE(prizes.faults.size(), 1);
        QCOMPARE(prizes.faults.first().id, 2);
        QCOMPARE(prizes.faults.first().name, QString("雨伞"));
        QCOMPARE(prizes.faults.first().fault, fault);
        // drawablePrizes agrees with readPrizes' drawable list, so one bad row removes only that
        // row.
        QCOMPARE(idsOf(RandomArray::drawablePrizes(folder.mainDb())), QString("1,3"));
    }
};

QTEST_GUILESS_MAIN(RandomArrayTest)
#include "tst_randomarray.moc"
