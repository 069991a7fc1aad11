#include "data/database.h"
#include "data/dberror.h"
#include "data/schema.h"
#include "data/serverstore.h"
#include "data/sqldialect.h"
#include "support/freshserverdb.h"
#include "support/pgserver.h"
#include "support/versionzero.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// The one schema module on both stores: the same tables and version on a server database,
// made on first use and upgraded like a file.
class ServerSchemaTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PgServer> m_server;
    QTemporaryDir m_dir;
    int m_databases = 0;

    // A connection to a new, empty server database.
    Database freshServerDb() { return ::freshServerDb(*m_server); }

    // A store of an older version holding two records: version 1 before records carried
    // their station and prize pictures were kept, version 3 before the shown mark, version 4
    // before planned places.
    Database olderStore(bool server, int version)
    {
        Database db;
        if (server) {
            db = freshServerDb();
            Schema::upgradeMainDb(db);
        } else {
            const QString file =
                m_dir.filePath(QString("v%1-%2.db").arg(version).arg(++m_databases));
            Schema::createMainDb(file);
            db = Database::open(file);
        }
        dropVoidParts(db);
        db.exec("DROP TABLE DrawEvent");
        for (const char *column : {"Prizes", "Commitment", "SealedSeed", "KeyID", "Audience",
                                   "Station", "DrawCount", "ChainHash"})
            db.exec(QString("ALTER TABLE DrawSession DROP COLUMN %1").arg(column));
        db.exec("ALTER TABLE JPList DROP COLUMN JXNumPlan");
        dropParticipantColumns(db);
        dropTicketParts(db);
        if (version < 4)
            db.exec("ALTER TABLE LuckList DROP COLUMN Shown");
        if (version < 3)
            db.exec("DROP TABLE PrizePhoto");
        if (version < 2)
            db.exec("ALTER TABLE LuckList DROP COLUMN Station");
        SqlDialect::setVersion(db, version);
        db.exec("INSERT INTO LuckList (jpID, jpTime) VALUES (?, ?)", {3, "2026-12-01 10:00:00"});
        db.exec("INSERT INTO LuckList (jpID, jpTime) VALUES (?, ?)", {4, "2026-12-01 10:01:00"});
        return db;
    }

private slots:
    void initTestCase() { PG_SERVER_START(m_server); }

    void emptyServerDatabaseGetsEveryTable()
    {
        Database db = freshServerDb();
        QCOMPARE(Schema::mainDbVersion(db), -1);
        Schema::upgradeMainDb(db);
        QCOMPARE(Schema::mainDbVersion(db), Schema::mainVersion);
        // The statements of the other windows reach the tables in any letter case.
        db.exec("INSERT INTO jplist (id, jpName, JxName, jxnum, JXGroup, jpphoto, orderNum)"
                " VALUES (?, ?, ?, ?, ?, ?, ?)",
                {1, "电视", "恭喜", 3, 10, "", 1});
        QCOMPARE(db.query("SELECT * FROM JPList").text("JPNAME"), QString("电视"));
        QCOMPARE(db.query("SELECT isPassWord FROM LuckPass").recordCount(), 1);
        // Record ids grow and are never reused, as in a file.
        for (int i = 0; i < 3; ++i)
            db.exec("INSERT INTO LuckList (jpID, jpTime) VALUES (?, ?)",
                    {1, "2026-12-12 10:00:00"});
        db.exec("DELETE FROM LuckList WHERE ID = ?", {3});
        db.exec("INSERT INTO LuckList (jpID, jpTime) VALUES (?, ?)", {1, "2026-12-12 10:01:00"});
        const RecordSet rs = db.query("SELECT ID, Station FROM LuckList ORDER BY ID");
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.rows().last().at(0).toInt(), 4);
        QCOMPARE(rs.text("Station"), QString());
        QCOMPARE(db.query("SELECT count(*) FROM DrawLog").value(0).toInt(), 0);

        // Opened again, nothing changes.
        Schema::upgradeMainDb(db);
        QCOMPARE(db.query("SELECT count(*) FROM LuckList").value(0).toInt(), 3);
    }

    void upgradeKeepsRowsAndAddsPictures_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("file") << false;
        QTest::newRow("server") << true;
    }
    void upgradeKeepsRowsAndAddsPictures()
    {
        QFETCH(bool, server);
        Database db = olderStore(server, 1);
        QCOMPARE(Schema::mainDbVersion(db), 1);
        Schema::upgradeMainDb(db);
        QCOMPARE(Schema::mainDbVersion(db), Schema::mainVersion);
        const RecordSet rs = db.query("SELECT jpID, jpTime, Station FROM LuckList ORDER BY ID");
        QCOMPARE(rs.rows(), (QList<QVariantList>{{3, "2026-12-01 10:00:00", ""},
                                                 {4, "2026-12-01 10:01:00", ""}}));
        db.exec("INSERT INTO LuckList (jpID, jpTime, Station) VALUES (?, ?, ?)",
                {5, "2026-12-01 10:02:00", "二号台"});
        QCOMPARE(db.query("SELECT Station FROM LuckList WHERE jpID = ?", {5}).text("Station"),
                 QString("二号台"));

        // Picture bytes, zeros and all, come back as they went in.
        const QByteArray bytes("\x89PNG\r\n\x1a\n\0\0\xff", 12);
        db.exec("INSERT INTO PrizePhoto (Path, Data, Digest) VALUES (?, ?, ?)",
                {"Photos\\JP1.png", bytes, "d"});
        QCOMPARE(db.query("SELECT Data FROM PrizePhoto").value(0).toByteArray(), bytes);
    }

    // The records of a store from before the shown mark were shown: an upgraded station names
    // none of them. A claim marks its record unshown until the stage lands on it.
    void upgradeMarksOldRecordsShown_data() { upgradeKeepsRowsAndAddsPictures_data(); }
    void upgradeMarksOldRecordsShown()
    {
        QFETCH(bool, server);
        Database db = olderStore(server, 3);
        QCOMPARE(Schema::mainDbVersion(db), 3);
        Schema::upgradeMainDb(db);
        QCOMPARE(Schema::mainDbVersion(db), Schema::mainVersion);
        const RecordSet rs = db.query("SELECT jpID, jpTime, Shown FROM LuckList ORDER BY ID");
        QCOMPARE(rs.rows(), (QList<QVariantList>{{3, "2026-12-01 10:00:00", 1},
                                                 {4, "2026-12-01 10:01:00", 1}}));
        db.exec("INSERT INTO LuckList (jpID, jpTime, Station, Shown) VALUES (?, ?, ?, ?)",
                {5, "2026-12-01 10:02:00", "二号台", 0});
        QCOMPARE(db.query("SELECT count(*) FROM LuckList WHERE Shown = 0").value(0).toInt(), 1);
    }

    // The planned places of a used-up list are what was left plus what was won; a prize with
    // neither stays unknown.
    void upgradeFillsPlannedPlaces_data() { upgradeKeepsRowsAndAddsPictures_data(); }
    void upgradeFillsPlannedPlaces()
    {
        QFETCH(bool, server);
        Database db = olderStore(server, 4);
        db.exec("INSERT INTO LuckList (jpID, jpTime) VALUES (?, ?)", {4, "2026-12-01 10:02:00"});
        db.exec("INSERT INTO JPList (ID, JXNum, JXGroup, OrderNum) VALUES (3, 2, 1, 1),"
                " (4, 0, 1, 2), (5, 5, 1, 3), (6, 0, 1, 4)");
        Schema::upgradeMainDb(db);
        QCOMPARE(Schema::mainDbVersion(db), Schema::mainVersion);
        const RecordSet rs = db.query("SELECT ID, JXNum, JXNumPlan FROM JPList ORDER BY ID");
        QCOMPARE(rs.rows(), (QList<QVariantList>{{3, 2, 3}, {4, 0, 2}, {5, 5, 5}, {6, 0, 0}}));
        QCOMPARE(db.query("SELECT count(*) FROM LuckList").value(0).toInt(), 3);
    }

    void newerServerDatabaseIsRefusedUntouched()
    {
        Database db = freshServerDb();
        Schema::upgradeMainDb(db);
        SqlDialect::setVersion(db, Schema::mainVersion + 5);
        QVERIFY_THROWS_EXCEPTION(DbError, Schema::upgradeMainDb(db));
        QCOMPARE(Schema::mainDbVersion(db), Schema::mainVersion + 5);
    }

    // Several stations started at once on an empty database: one makes the tables, the
    // others find them made.
    void stationsStartingTogetherMakeTheTablesOnce()
    {
        const ServerAddress address = freshServerAddress(*m_server);
        std::atomic<int> failures{0};
        std::vector<std::thread> stations;
        for (int i = 0; i < 6; ++i) {
            stations.emplace_back([&address, &failures] {
                try {
                    Database db = ServerStore::open(address);
                    Schema::upgradeMainDb(db);
                } catch (const DbError &e) {
                    qWarning("%s", qPrintable(e.description()));
                    ++failures;
                }
            });
        }
        for (std::thread &t : stations)
            t.join();
        QCOMPARE(failures.load(), 0);
        Database db = ServerStore::open(address);
        QCOMPARE(Schema::mainDbVersion(db), Schema::mainVersion);
        QCOMPARE(db.query("SELECT count(*) FROM LuckPass").value(0).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(ServerSchemaTest)
#include "tst_serverschema.moc"
