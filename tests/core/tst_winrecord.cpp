#include "data/dberror.h"
#include "core/winrecord.h"
#include "support/tempprogramfolder.h"

#include <QtTest>

class WinRecordTest : public QObject
{
    Q_OBJECT

private slots:
    void prizeIdFromArgs_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<int>("id");
        QTest::newRow("number") << "7" << 7;
        QTest::newRow("blanks around") << " 7 " << 7;
        QTest::newRow("half to even, up") << "7.5" << 8;
        QTest::newRow("half to even, down") << "6.5" << 6;
        QTest::newRow("largest") << "32767" << 32767;
        QTest::newRow("beyond 16 bits") << "40000" << 0;
        QTest::newRow("negative") << "-3" << -3;
        QTest::newRow("exponent") << "1e2" << 100;
        QTest::newRow("text") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("number then text") << "7abc" << 0;
        QTest::newRow("infinity") << "inf" << 0;
    }
    void prizeIdFromArgs()
    {
        QFETCH(QString, args);
        QFETCH(int, id);
        QCOMPARE(WinRecord::prizeIdFromArgs(args), id);
    }

    void timeText()
    {
        const QDateTime when(QDate(2024, 5, 1), QTime(9, 5, 7));
        QCOMPARE(WinRecord::timeText(when), QString("2024-05-01 09:05:07"));
    }

    // Both changes land together and another connection sees them at once.
    void recordsAndLowersPlaces_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("placesOf7");
        QTest::newRow("prize 7") << 7 << 2;
        QTest::newRow("id 0 matches no prize") << 0 << 3;
    }
    void recordsAndLowersPlaces()
    {
        QFETCH(int, id);
        QFETCH(int, placesOf7);
        TempProgramFolder folder;
        folder.addPrize(7, "电视机", 3, 1);
        WinRecord::prepareStore(folder.mainDb());
        WinRecord::record(folder.mainDb(), id, "2024-05-01 09:05:07");

        const Database other = Database::open(Database::connectionTextFor(folder.file("db/Data.db")));
        RecordSet rows = other.query("SELECT jpID, jpTime FROM LuckList");
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.integer("jpID"), qint64(id));
        QCOMPARE(rows.text("jpTime"), QString("2024-05-01 09:05:07"));
        QCOMPARE(other.query("SELECT JXNum FROM JPList WHERE ID = 7").integer("JXNum"),
                 qint64(placesOf7));
    }

    // A record that cannot be written takes the lowered places back with it.
    void failureChangesNothing()
    {
        TempProgramFolder folder;
        folder.addPrize(7, "电视机", 3, 1);
        folder.mainDb().exec("ALTER TABLE LuckList RENAME TO LuckListGone");
        QVERIFY_THROWS_EXCEPTION(DbError, WinRecord::record(folder.mainDb(), 7, "2024-05-01 09:05:07"));
        QCOMPARE(folder.mainDb().query("SELECT JXNum FROM JPList WHERE ID = 7").integer("JXNum"),
                 qint64(3));
    }

    void failureMessage()
    {
        const QString text = WinRecord::failureMessage(7, "2024-05-01 09:05:07", "disk full");
        QVERIFY(text.contains("7"));
        QVERIFY(text.contains("2024-05-01 09:05:07"));
        QVERIFY(text.contains("disk full"));
    }
};

QTEST_GUILESS_MAIN(WinRecordTest)
#include "tst_winrecord.moc"
