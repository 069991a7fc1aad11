/*
 * Tests reading and deleting the records kept in the LuckList table of the current program folder.
 * loadLuckRecords returns each record with its prize's name and message, in time or prize order,
 * trimming texts and turning NULL into empty. deleteLuckRecords removes the listed ids,
 * deleteAllLuckRecords clears the table, and failures come out as DbError. Each test builds its
 * own CurrentProgramFolder, which the helpers reach through db().
 */
#include "core/records/recordstore.h"
#include "data/dberror.h"
#include "support/tempprogramfolder.h"

#include <QtTest>

namespace
{

// The helpers need a CurrentProgramFolder to exist while they run.
const Database &db()
{
    return CurrentProgramFolder::db();
}

// Fills only the id, prize id and time columns.
void addRecord(qint64 id, int prize, const QString &time)
{
    db().exec(QStringLiteral("INSERT INTO LuckList (ID, jpID, jpTime) VALUES (?, ?, ?)"),
              {id, prize, time});
}

// Reads ids in ascending order so the comparison does not depend on row order.
QList<qint64> storedIds()
{
    const RecordSet rs = db().query(QStringLiteral("SELECT ID FROM LuckList ORDER BY ID"));
    QList<qint64> ids;
    for (const QVariantList &row : rs.rows())
        ids << row.at(0).toLongLong();
    return ids;
}

QList<qint64> idsOf(const QList<LuckRecord> &records)
{
    QList<qint64> ids;
    for (const LuckRecord &r : records)
        ids << r.id;
    return ids;
}

} // namespace

class RecordStoreTest : public QObject
{
    Q_OBJECT

private slots:
    // Prizes: 1 "B奖" shown second; 2 "A奖" and 3 "C奖" share the first place, so the name
    // decides. Record 5's prize is gone; records 2 and 6 were won in the same second.
    void orders_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<qint64>>("expected");
        // By time the order is oldest first, with ties in id order. By prize it follows the prize
        // place and then the name, and within a prize goes by time. Record 5 is missing from both
        // because its prize is gone.
        QTest::newRow("按时间查询") << 0 << QList<qint64>{4, 3, 1, 2, 6};
        QTest::newRow("按奖品查询") << 1 << QList<qint64>{2, 6, 4, 3, 1};
    }
    void orders()
    {
        QFETCH(int, order);
        QFETCH(QList<qint64>, expected);
        CurrentProgramFolder folder;
        folder.addPrize(1, QStringLiteral("B奖"), 5, 1, QStringLiteral("恭喜"), {}, 2);
        folder.addPrize(2, QStringLiteral("A奖"), 5, 1, {}, {}, 1);
        folder.addPrize(3, QStringLiteral("C奖"), 5, 1, {}, {}, 1);
        addRecord(1, 1, QStringLiteral("2024-05-01 10:00:00"));
        addRecord(2, 2, QStringLiteral("2024-05-01 10:05:00"));
        addRecord(3, 1, QStringLiteral("2024-05-01 09:00:00"));
        addRecord(4, 3, QStringLiteral("2024-05-01 08:00:00"));
        addRecord(5, 99, QStringLiteral("2024-05-01 07:00:00"));
        addRecord(6, 2, QStringLiteral("2024-05-01 10:05:00"));
        const QList<LuckRecord> records = loadLuckRecords(db(), RecordOrder(order));
        QCOMPARE(idsOf(records), expected);
        // indexOf finds record 1 wherever the order puts it.
        const LuckRecord &first = records.at(expected.indexOf(1));
        QCOMPARE(first.prizeName, QStringLiteral("B奖"));
        QCOMPARE(first.time, QStringLiteral("2024-05-01 10:00:00"));
        QCOMPARE(first.message, QStringLiteral("恭喜"));
    }

    void textsTrimmedAndNullEmpty()
    {
        CurrentProgramFolder folder;
        // Rows are inserted by hand so NULL and padded texts reach the table.
        db().exec(QStringLiteral("INSERT INTO JPList (ID, JPName, JXName, JXNum, JXGroup, OrderNum)"
                                 " VALUES (1, NULL, '  一路顺风 ', 1, 1, 1)"));
        db().exec(QStringLiteral("INSERT INTO JPList (ID, JPName, JXName, JXNum, JXGroup, OrderNum)"
                                 " VALUES (2, ' 电视机 ', NULL, 1, 1, 2)"));
        addRecord(1, 1, QStringLiteral("2024-05-01 10:00:00"));
        addRecord(2, 2, QStringLiteral(" 2024-05-01 11:00:00 "));
        const QList<LuckRecord> records = loadLuckRecords(db(), RecordOrder::ByPrize);
        QCOMPARE(records.size(), 2);
        // A NULL name comes back as an empty string, and padding is trimmed from the message and
        // the time.
        QCOMPARE(records.at(0).prizeName, QString());
        QCOMPARE(records.at(0).message, QStringLiteral("一路顺风"));
        QCOMPARE(records.at(1).prizeName, QStringLiteral("电视机"));
        QCOMPARE(records.at(1).message, QString());
        QCOMPARE(records.at(1).time, QStringLiteral("2024-05-01 11:00:00"));
    }

    // Ids far beyond 16 bits, and more ids than one statement may bind.
    void deleteChecked_data()
    {
        QTest::addColumn<QList<qint64>>("stored");
        QTest::addColumn<QList<qint64>>("deleted");
        QTest::addColumn<QList<qint64>>("left");
        QTest::newRow("4 and 9") << QList<qint64>{1, 4, 5, 9} << QList<qint64>{4, 9}
                                 << QList<qint64>{1, 5};
        QTest::newRow("large ids")
            << QList<qint64>{32767, 40000, 3000000000LL, 9000000000000LL}
            << QList<qint64>{40000, 3000000000LL, 9000000000000LL} << QList<qint64>{32767};
        QTest::newRow("unknown id ignored")
            << QList<qint64>{1, 2} << QList<qint64>{2, 77} << QList<qint64>{1};
        QList<qint64> many;
        for (qint64 id = 1; id <= 1200; ++id)
            many << id;
        // Deleting 1100 ids in one call must still remove every one of them and leave the last
        // 100.
        QTest::newRow("1100 of 1200") << many << many.mid(0, 1100) << many.mid(1100);
    }
    void deleteChecked()
    {
        QFETCH(QList<qint64>, stored);
        QFETCH(QList<qint64>, deleted);
        QFETCH(QList<qint64>, left);
        CurrentProgramFolder folder;
        folder.addPrize(1, QStringLiteral("奖"), 5, 1);
        {
            // One transaction holds all inserts, up to 1200, in a single commit.
            Transaction tx(db());
            for (qint64 id : stored)
                addRecord(id, 1, QStringLiteral("2024-05-01 10:00:00"));
            tx.commit();
        }
        deleteLuckRecords(db(), deleted);
        QCOMPARE(storedIds(), left);
    }

    // A record whose prize is gone is left out by loadLuckRecords but is still deleted here;
    // JPList keeps its one prize.
    void deleteAllTakesUnlistedRecordsToo()
    {
        CurrentProgramFolder folder;
        folder.addPrize(1, QStringLiteral("奖"), 5, 1);
        addRecord(1, 1, QStringLiteral("2024-05-01 10:00:00"));
        addRecord(2, 99, QStringLiteral("2024-05-01 10:00:00"));
        deleteAllLuckRecords(db());
        QVERIFY(storedIds().isEmpty());
        QCOMPARE(db().query(QStringLiteral("SELECT count(*) FROM JPList")).value(0).toInt(), 1);
    }

    void failuresThrow()
    {
        CurrentProgramFolder folder;
        // With LuckList dropped, both load and delete must throw DbError rather than return empty.
        db().exec(QStringLiteral("DROP TABLE LuckList"));
        QVERIFY_THROWS_EXCEPTION(DbError, loadLuckRecords(db(), RecordOrder::ByTime));
        QVERIFY_THROWS_EXCEPTION(DbError, deleteLuckRecords(db(), {1}));
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(RecordStoreTest)
#include "tst_recordstore.moc"
