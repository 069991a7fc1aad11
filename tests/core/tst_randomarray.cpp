#include "data/dberror.h"
#include "core/payload.h"
#include "core/randomarray.h"
#include "support/tempprogramfolder.h"


#include <QtTest>

using RandomArray::Item;

namespace {

// "3:2,5:1" -> items (3,2), (5,1).
QList<Item> items(const QString &text)
{
    QList<Item> list;
    for (const QString &pair : text.split(',', Qt::SkipEmptyParts))
        list.append({pair.section(':', 0, 0).toInt(), pair.section(':', 1, 1).toInt()});
    return list;
}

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
        QTest::newRow("last item first") << "3:2,5:1" << "5|3|3";
        QTest::newRow("three items") << "1:1,2:2,3:1" << "3|2|2|1";
        QTest::newRow("no items") << "" << "";
        QTest::newRow("single") << "7:1" << "7";
        QTest::newRow("weight 0 left out") << "1:0,2:2" << "2|2";
        QTest::newRow("negative weight left out") << "1:-3,2:1" << "2";
        QTest::newRow("every weight 0") << "1:0,2:0" << "";
        QTest::newRow("weight 0 last") << "4:1,9:0" << "4";
        QTest::newRow("long ids") << "12:2,305:1" << "305|12|12";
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
        QTest::addColumn<QString>("prizes"); // id:places:weight
        QTest::addColumn<QString>("expected");
        QTest::newRow("all drawable") << "1:1:5,2:3:1" << "1,2";
        QTest::newRow("no places left") << "1:0:5,2:3:1" << "2";
        QTest::newRow("places below 0") << "1:-1:5,2:3:1" << "2";
        QTest::newRow("weight 0") << "1:2:0,2:3:1" << "2";
        QTest::newRow("nothing drawable") << "1:0:5,2:2:0" << "";
        QTest::newRow("empty list") << "" << "";
    }
    void drawablePrizes()
    {
        QFETCH(QString, prizes);
        QFETCH(QString, expected);
        TempProgramFolder folder;
        for (const QString &p : prizes.split(',', Qt::SkipEmptyParts)) {
            const QStringList f = p.split(':');
            folder.addPrize(f[0].toInt(), "奖品", f[1].toInt(), f[2].toInt());
        }
        QCOMPARE(idsOf(RandomArray::drawablePrizes(folder.mainDb())), expected);
    }

    // A weight that is not a 16-bit whole number means a damaged prize list.
    void badWeights_data()
    {
        QTest::addColumn<QVariant>("weight");
        QTest::newRow("beyond 16 bits") << QVariant(40000);
        QTest::newRow("fraction") << QVariant(2.5);
        QTest::newRow("text") << QVariant("abc");
    }
    void badWeights()
    {
        QFETCH(QVariant, weight);
        TempProgramFolder folder;
        folder.addPrize(1, "奖品", 1, 1);
        folder.mainDb().exec("UPDATE JPList SET JXGroup = ? WHERE ID = ?", {weight, 1});
        QVERIFY_THROWS_EXCEPTION(DbError, RandomArray::drawablePrizes(folder.mainDb()));
    }
};

QTEST_GUILESS_MAIN(RandomArrayTest)
#include "tst_randomarray.moc"
