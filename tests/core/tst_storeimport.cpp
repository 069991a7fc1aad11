#include "core/prizes/prizephotos.h"
#include "core/store/storeimport.h"
#include "data/dberror.h"
#include "data/schema.h"
#include "data/serverstore.h"
#include "support/filebytes.h"
#include "support/freshserverdb.h"
#include "support/tempprogramfolder.h"
#include "support/versionzero.h"

#include <QtTest>

#include <memory>

namespace
{

const QByteArray stationPicture("\x89PNG\r\n\x1a\n\0picture", 16);

const QStringList copiedTables{"JPList",      "UserList", "LuckList", "LuckPass",
                               "DrawSession", "DrawLog",  "DrawMode"};

// Every row of `table`, each as its values in words, in a fixed order: the same text on both
// stores when the rows are the same.
QStringList rowsOf(const Database &db, const QString &table)
{
    const RecordSet rs = db.query(QString("SELECT * FROM %1").arg(table));
    QStringList rows;
    for (const QVariantList &row : rs.rows()) {
        QStringList values;
        for (int i = 0; i < row.size(); ++i)
            values << rs.columns().at(i).toLower() + "=" +
                          (row.at(i).isNull() ? QString("NULL") : row.at(i).toString());
        values.sort();
        rows << values.join(" ");
    }
    rows.sort();
    return rows;
}

qint64 countOf(const Database &db, const QString &table)
{
    return db.query(QString("SELECT COUNT(*) FROM %1").arg(table)).value(0).toLongLong();
}

// A station's file with a bit of everything, ids with gaps, and a password.
void fillStation(const TempProgramFolder &folder)
{
    const Database &db = folder.mainDb();
    folder.addPrize(1, "电饭煲", 3, 10, "恭喜", "Photos\\JP1.png");
    writeFile(folder.file("Photos/JP1.png"), stationPicture);
    folder.addPrize(4, "一等奖 iPad", 0, 1, "大奖", {}, 2);
    folder.addPrize(7, "购物卡", 50, 40);
    db.exec("INSERT INTO UserList (ID, JxID) VALUES (3, 4)");
    for (int i = 1; i <= 5; ++i)
        db.exec("INSERT INTO LuckList (jpID, jpTime, Station) VALUES (?, ?, ?)",
                {i == 2 ? 4 : 1, QString("2024-05-0%1 10:00:00").arg(i), "一号台"});
    // The file handed out 5 record ids; the highest two were deleted since.
    db.exec("DELETE FROM LuckList WHERE ID >= 4");
    db.exec("INSERT INTO DrawSession (ID, StartTime, EndTime, Seed, SeedHash)"
            " VALUES (2, '2024-05-01 09:00:00', NULL, 'ab12', 'cd34')");
    for (int i = 1; i <= 3; ++i)
        db.exec("INSERT INTO DrawLog (ID, SessionID, Counter, Prizes, ArrayHash, PickedIndex,"
                " PrizeID, LuckListID, Time) VALUES (?, 2, ?, '1:3,4:1', 'ef', ?, 1, ?, 't')",
                {i + 10, i, i * 7, i});
    db.exec("UPDATE LuckPass SET isPassWord = 1, PassStr = '0cc175b9c0f1b6a831c399e269772661'");
    db.exec("INSERT INTO DrawMode (TicketMode, WalkIn) VALUES (1, 1)");
}

} // namespace

// Moving a station's own file onto an empty server: every row with its id, or nothing.
class StoreImportTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PgServer> m_server;

    Database emptyServerDb() { return freshServerDb(*m_server); }

    // The server's tables hold nothing but the default password row.
    static void verifyLeftEmpty(const Database &server)
    {
        for (const QString &table : copiedTables) {
            if (table != "LuckPass")
                QVERIFY2(countOf(server, table) == 0, qPrintable(table));
        }
        QCOMPARE(rowsOf(server, "LuckPass"), QStringList{"ispassword=0 passstr="});
    }

private slots:
    void initTestCase() { PG_SERVER_START(m_server); }

    void keepsEveryRowAndIdAndNewIdsFollow()
    {
        TempProgramFolder station;
        fillStation(station);
        const Database server = emptyServerDb();

        const StoreImport::Outcome outcome = StoreImport::copyFolder(station.path(), server);

        for (const QString &table : copiedTables)
            QCOMPARE(rowsOf(server, table), rowsOf(station.mainDb(), table));
        QCOMPARE(Schema::mainDbVersion(server), Schema::mainVersion);
        QCOMPARE(outcome.rowsOf("JPList"), 3);
        QCOMPARE(outcome.rowsOf("LuckList"), 3);
        QCOMPARE(outcome.rowsOf("DrawLog"), 3);
        QCOMPARE(StoreImport::describe(outcome),
                 QString("已导入 3 个奖项、1 条参与者名单、3 条中奖记录、1 个抽奖场次、"
                         "3 条抽奖日志、1 张奖品图片，以及密码设置。"));
        QCOMPARE(server.query("SELECT Data FROM PrizePhoto WHERE Path = ?", {"Photos\\JP1.png"})
                     .value(0)
                     .toByteArray(),
                 stationPicture);

        // A record made on the server next gets an id neither store gave before.
        server.exec("INSERT INTO LuckList (jpID, jpTime, Station) VALUES (7, 't', '二号台')");
        QCOMPARE(server.query("SELECT MAX(ID) FROM LuckList").value(0).toLongLong(), 6);
    }

    // A file from before the draw log and the stations: what it has is copied, the rest
    // takes the server's defaults.
    void olderFileImports()
    {
        TempProgramFolder station;
        station.addPrize(2, "保温杯", 5, 1);
        station.mainDb().exec("INSERT INTO LuckList (jpID, jpTime) VALUES (2, 't')");
        makeVersionZero(station.mainDb());
        station.mainDb().exec("INSERT INTO UserList (ID, JxID) VALUES (9, 2)");
        const Database server = emptyServerDb();

        const StoreImport::Outcome outcome = StoreImport::copy(station.mainDb(), server, {});

        QCOMPARE(StoreImport::describe(outcome),
                 QString("已导入 1 个奖项、1 条参与者名单、1 条中奖记录，以及密码设置。"));
        // A participant from before codes gets its id as code, as an upgraded file gives it.
        QCOMPARE(server.query("SELECT Code FROM UserList WHERE ID = 9").value(0).toString(),
                 QString("9"));
        // An old record counts as shown: no station names it as a win nobody saw; nor is it void.
        QCOMPARE(
            rowsOf(server, "LuckList"),
            QStringList{
                "id=1 jpid=2 jptime=t participantid=0 shown=1 station= voidreason= voidtime="});
        QCOMPARE(countOf(server, "DrawLog"), 0);
        // Its planned places: the 5 left and the 1 won.
        QCOMPARE(server.query("SELECT JXNumPlan FROM JPList").value(0).toInt(), 6);
    }

    // Only pictures that exist in the station's Photos folder go, each once whatever its
    // spelling; one too large to share stays with the station and is said so.
    void picturesGoWithTheirPrizes()
    {
        TempProgramFolder station;
        fillStation(station);
        station.addPrize(8, "台灯", 1, 1, {}, "Photos\\JP8.png");
        station.addPrize(9, "相册", 1, 1, {}, "Photos/JP1.png");
        station.addPrize(10, "电视", 1, 1, {}, "Photos\\JP10.png");
        writeFile(station.file("Photos/JP10.png"), QByteArray(PrizePhotos::maxBytes + 1, 'x'));
        const Database server = emptyServerDb();

        const StoreImport::Outcome outcome = StoreImport::copyFolder(station.path(), server);

        QCOMPARE(outcome.rowsOf("JPList"), 6);
        QCOMPARE(outcome.pictures, 1);
        QCOMPARE(outcome.picturesMissing, 1);
        QCOMPARE(outcome.picturesTooLarge, 1);
        QVERIFY2(StoreImport::describe(outcome).endsWith(
                     "另有 1 张奖品图片在 Photos 文件夹中找不到，未导入。"
                     "另有 1 张奖品图片大于 16 MB，只留在本机，未导入。"),
                 qPrintable(StoreImport::describe(outcome)));
        QCOMPARE(rowsOf(server, "PrizePhoto").size(), 1);
        QCOMPARE(server.query("SELECT Path FROM PrizePhoto").value(0).toString(),
                 QString("Photos\\JP1.png"));
    }

    // A prize's picture path that is not a plain file in Photos stops the import before the
    // server is touched, and names the prize; the file outside is never read.
    void refusesStrayPicturePaths_data()
    {
        QTest::addColumn<QString>("photo");
        QTest::newRow("up and out") << "..\\secret.png";
        QTest::newRow("up from Photos") << "Photos\\..\\secret.png";
        QTest::newRow("up with slashes") << "Photos/../secret.png";
        QTest::newRow("absolute") << "/etc/passwd";
        QTest::newRow("drive letter") << "C:\\secret.png";
        QTest::newRow("unc") << "\\\\server\\share\\secret.png";
        QTest::newRow("a folder below") << "Photos\\a\\secret.png";
        QTest::newRow("another folder") << "Skin\\sdb.db";
        QTest::newRow("bare name") << "secret.png";
    }
    void refusesStrayPicturePaths()
    {
        QFETCH(QString, photo);
        TempProgramFolder station;
        fillStation(station);
        station.addPrize(9, "钥匙", 1, 1, {}, photo);
        writeFile(station.file("secret.png"), "not for the server");
        const Database server = emptyServerDb();

        try {
            StoreImport::copyFolder(station.path(), server);
            QFAIL("a stray picture path was imported");
        } catch (const DbError &e) {
            QVERIFY2(e.description().contains("钥匙") && e.description().contains(photo) &&
                         e.description().contains("没有任何改动"),
                     qPrintable(e.description()));
        }
        QCOMPARE(server
                     .query("SELECT COUNT(*) FROM information_schema.tables"
                            " WHERE table_schema = current_schema()")
                     .value(0)
                     .toLongLong(),
                 0);
    }

    void refusesAServerHoldingData_data()
    {
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("held");
        QTest::newRow("a prize") << "INSERT INTO JPList (ID, JXNum) VALUES (9, 1)"
                                 << "1 个奖项";
        QTest::newRow("a record") << "INSERT INTO LuckList (jpID, jpTime) VALUES (9, 't')"
                                  << "1 条中奖记录";
        QTest::newRow("a draw session only")
            << "INSERT INTO DrawSession (ID, StartTime, Seed, SeedHash) VALUES (1, 't', 's', 'h')"
            << "1 个抽奖场次";
    }
    void refusesAServerHoldingData()
    {
        QFETCH(QString, insert);
        QFETCH(QString, held);
        TempProgramFolder station;
        fillStation(station);
        const Database server = emptyServerDb();
        Schema::upgradeMainDb(server);
        server.exec(insert);
        QStringList before;
        for (const QString &table : copiedTables)
            before << rowsOf(server, table);

        try {
            StoreImport::copy(station.mainDb(), server, {});
            QFAIL("a server holding data was imported into");
        } catch (const DbError &e) {
            QVERIFY2(e.description().contains("只能导入到空的数据库"), qPrintable(e.description()));
            QVERIFY2(e.description().contains(held), qPrintable(e.description()));
            QVERIFY2(e.description().contains("没有任何改动"), qPrintable(e.description()));
        }
        QStringList after;
        for (const QString &table : copiedTables)
            after << rowsOf(server, table);
        QCOMPARE(after, before);
    }

    // A row the server cannot take, after others were copied, takes them all back.
    void aFailureMidwayLeavesTheServerEmpty_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a number beyond the server's integers")
            << "UPDATE DrawLog SET PickedIndex = 5000000000 WHERE ID = 13"
            << "out of range";
        QTest::newRow("words in a number column") << "UPDATE LuckList SET jpID = 'two' WHERE ID = 3"
                                                  << "\"two\"";
        QTest::newRow("a column the server lacks") << "ALTER TABLE DrawLog ADD COLUMN Note TEXT"
                                                   << "没有列 Note";
    }
    void aFailureMidwayLeavesTheServerEmpty()
    {
        QFETCH(QString, change);
        QFETCH(QString, reason);
        TempProgramFolder station;
        fillStation(station);
        station.mainDb().exec(change);
        const Database server = emptyServerDb();

        try {
            StoreImport::copy(station.mainDb(), server, {});
            QFAIL("the import reported success");
        } catch (const DbError &e) {
            QVERIFY2(e.description().startsWith("导入失败，已全部撤销"),
                     qPrintable(e.description()));
            QVERIFY2(e.description().contains(reason), qPrintable(e.description()));
        }
        verifyLeftEmpty(server);

        // Once the file is put right, the same server takes it.
        TempProgramFolder fixed;
        fillStation(fixed);
        StoreImport::copy(fixed.mainDb(), server, {});
        QCOMPARE(rowsOf(server, "DrawLog"), rowsOf(fixed.mainDb(), "DrawLog"));
    }
};

QTEST_GUILESS_MAIN(StoreImportTest)
#include "tst_storeimport.moc"
