/*
 * Tests the command-line import of a program folder's local data into the server named in a stored
 * store choice. It checks the exit code, which text stream gets the message, and the JPList row
 * count in one shared "stock" database. initTestCase starts the server, creates the database and
 * upgrades its schema once. Every data row then writes its own choice to the settings file and
 * runs CommandLine::importLocalData against a fresh folder holding two prizes. The rows share that
 * database, so their order decides each row's expected result.
 */
#include "app/commandline.h"
#include "core/store/storesettings.h"
#include "data/schema.h"
#include "data/serverstore.h"
#include "support/pgserver.h"
#include "support/tempprogramfolder.h"

#include <QTextStream>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(StoreSettings::Kind)

// `--import-local-data`: the program folder's file into the stored choice's server, told in
// words and an exit code, with no window.
class ImportOptionTest : public QObject
{
    Q_OBJECT

private:
    // Owned server, started once in initTestCase and used by every test and data row.
    std::unique_ptr<PgServer> m_server;
    // Holds the settings file, which each data row overwrites with its own choice.
    QTemporaryDir m_dir;

    QString settingsFile() const { return m_dir.filePath("store.ini"); }
    // Opens a new superuser connection on each call, used both to upgrade the schema and to count
    // rows.
    Database stock() const
    {
        return ServerStore::open(
            {m_server->host(), m_server->port(), "stock", PgServer::superUser});
    }

private slots:
    void initTestCase()
    {
        PG_SERVER_START(m_server);
        QVERIFY2(m_server->createDatabase("stock"), qPrintable(m_server->error()));
        // Without the upgraded schema, the "empty server" row would have no tables to fill and the
        // COUNT query would fail.
        Schema::upgradeMainDb(stock());
    }

    void asksImportOnlyForTheOption()
    {
        QVERIFY(CommandLine::asksImport({"tamsu-draw", "--import-local-data"}));
        QVERIFY(!CommandLine::asksImport({"tamsu-draw"}));
        // The program's own name is not an option.
        QVERIFY(!CommandLine::asksImport({"--import-local-data"}));
    }

    // Run in order against one server database: the first import fills it, so a second one
    // is refused.
    void importsIntoTheChosenServerOnce_data()
    {
        QTest::addColumn<StoreSettings::Kind>("kind");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("words");
        // This is the total of JPList rows after the row runs, not the number the row added, so
        // "again" still expects 2.
        QTest::addColumn<int>("prizesAfter");
        const int port = m_server->port();
        QTest::newRow("local file chosen")
            << StoreSettings::Kind::LocalFile << port << 1 << "选择的是本机数据文件" << 0;
        QTest::newRow("server not running")
            << StoreSettings::Kind::Server << 1 << 1 << "无法连接到数据库服务器" << 0;
        QTest::newRow("empty server")
            << StoreSettings::Kind::Server << port << 0 << "已导入 2 个奖项、0 条中奖记录" << 2;
        QTest::newRow("again") << StoreSettings::Kind::Server << port << 1 << "只能导入到空的数据库"
                               << 2;
    }
    void importsIntoTheChosenServerOnce()
    {
        QFETCH(StoreSettings::Kind, kind);
        QFETCH(int, port);
        QFETCH(int, exitCode);
        QFETCH(QString, words);
        QFETCH(int, prizesAfter);
        // A new folder per row, always with the same two prizes, so a successful import reports 2
        // prizes.
        TempProgramFolder station;
        station.addPrize(1, "电饭煲", 3, 10);
        station.addPrize(2, "购物卡", 5, 40);
        StoreSettings::Choice choice = StoreSettings::defaults();
        choice.kind = kind;
        choice.server = {m_server->host(), port, "stock", PgServer::superUser};
        QVERIFY(StoreSettings::write(choice, settingsFile()));

        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        QCOMPARE(CommandLine::importLocalData(station.path(), settingsFile(), outStream, errStream),
                 exitCode);
        // The streams buffer into the QStrings, so both must be flushed before out and err are
        // read.
        outStream.flush();
        errStream.flush();
        // On success the message must be in out and err must be empty; on failure it is the other
        // way round.
        QVERIFY2((exitCode == 0 ? out : err).contains(words), qPrintable(out + err));
        QVERIFY2((exitCode == 0 ? err : out).isEmpty(), qPrintable(out + err));
        QCOMPARE(stock().query("SELECT COUNT(*) FROM JPList").value(0).toInt(), prizesAfter);
    }
};

QTEST_GUILESS_MAIN(ImportOptionTest)
#include "tst_importoption.moc"
