/*
 * Tests the store settings. check() maps each combination of kind, host, port and station to one
 * Problem, and describe() gives text only for a real problem. read() falls back to defaults on a
 * missing or damaged file and does not create it. write() round-trips a choice, returning host and
 * station trimmed, and returns false for a path it cannot write.
 */
#include "core/store/storesettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using StoreSettings::Choice;
using StoreSettings::Kind;
using StoreSettings::Problem;

// Registering Kind and Problem as metatypes lets them be QTest data columns and QFETCH targets.
Q_DECLARE_METATYPE(StoreSettings::Kind)
Q_DECLARE_METATYPE(StoreSettings::Problem)

class StoreSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void check_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("station");
        QTest::addColumn<Problem>("problem");
        // Twenty copies of one character. With the two station rows below, this puts the limit at
        // 20: 20 passes, and 21 gives LongStation.
        const QString twenty(20, QChar(0x53F0));
        QTest::newRow("server") << Kind::Server << "db.mall" << 5432 << "一号台" << Problem::None;
        // A host starting with a slash passes like a name, and port 1 is accepted.
        QTest::newRow("socket folder") << Kind::Server << "/run/pg" << 1 << "A" << Problem::None;
        QTest::newRow("highest port") << Kind::Server << "h" << 65535 << "A" << Problem::None;
        // A host of blanks counts as no host at all; the station row below treats blanks the same
        // way.
        QTest::newRow("no host") << Kind::Server << "  " << 5432 << "A" << Problem::NoHost;
        // Port 0 and port 65536 fail while 1 and 65535 pass, so the accepted range is 1 to 65535.
        QTest::newRow("port 0") << Kind::Server << "h" << 0 << "A" << Problem::BadPort;
        QTest::newRow("port too high") << Kind::Server << "h" << 65536 << "A" << Problem::BadPort;
        QTest::newRow("no station") << Kind::Server << "h" << 5432 << " " << Problem::NoStation;
        QTest::newRow("longest station") << Kind::Server << "h" << 5432 << twenty << Problem::None;
        QTest::newRow("station too long")
            << Kind::Server << "h" << 5432 << twenty + "x" << Problem::LongStation;
        // The server's fields wait unused while the local file is chosen.
        QTest::newRow("local ignores server") << Kind::LocalFile << "" << 0 << "A" << Problem::None;
        QTest::newRow("local needs station")
            << Kind::LocalFile << "" << 0 << "" << Problem::NoStation;
    }
    void check()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, station);
        QFETCH(Problem, problem);
        Choice choice;
        choice.kind = kind;
        choice.server.host = host;
        choice.server.port = port;
        choice.station = station;
        QCOMPARE(StoreSettings::check(choice), problem);
        // Every row also checks that describe() is empty for None and non-empty for any other
        // problem.
        QCOMPARE(StoreSettings::describe(problem).isEmpty(), problem == Problem::None);
    }

    // A missing file reads as a local-file choice with port 5432 and no stage screen. That choice
    // passes check(), and reading it leaves no file behind.
    void missingFileGivesDefaults()
    {
        QTemporaryDir dir;
        const Choice choice = StoreSettings::read(dir.filePath("none.ini"));
        QCOMPARE(choice.kind, Kind::LocalFile);
        QCOMPARE(choice.server.port, 5432);
        QCOMPARE(StoreSettings::check(choice), Problem::None);
        QVERIFY(choice.stageScreen.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("none.ini")));
    }

    void writtenChoiceReadsBack()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("sub/store.ini");
        Choice choice;
        choice.kind = Kind::Server;
        // The brace order is host, port, database, user, as the read-back below confirms.
        choice.server = {" db.mall ", 6543, "抽奖", "station"};
        choice.station = " 二号服务台 ";
        choice.stageScreen = "HDMI-1";
        // The "sub" folder does not exist yet, so a successful write here also creates it.
        QVERIFY(StoreSettings::write(choice, file));
        const Choice back = StoreSettings::read(file);
        QCOMPARE(back.kind, Kind::Server);
        QCOMPARE(back.server.host, QString("db.mall"));
        QCOMPARE(back.server.port, 6543);
        QCOMPARE(back.server.database, QString("抽奖"));
        QCOMPARE(back.server.user, QString("station"));
        QCOMPARE(back.station, QString("二号服务台"));
        QCOMPARE(back.stageScreen, QString("HDMI-1"));
    }

    // A hand-edited file must not turn into a server the user never named.
    void damagedValuesAreRefusedNotGuessed()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("store.ini");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Neither the unknown kind nor the non-numeric port is turned into a server setting. The
        // kind falls back to the local file, and once forced to Server the port fails check()
        // instead of becoming the default 5432.
        f.write("[store]\nkind=postgres\n[server]\nport=abc\n");
        f.close();
        Choice choice = StoreSettings::read(file);
        QCOMPARE(choice.kind, Kind::LocalFile);
        choice.kind = Kind::Server;
        QCOMPARE(StoreSettings::check(choice), Problem::BadPort);
    }

    void unwritableFileIsReported()
    {
        QTemporaryDir dir;
        // A folder standing at the file's path makes the write impossible, and write() must report
        // it with false.
        QVERIFY(QDir(dir.path()).mkdir("store.ini"));
        QVERIFY(!StoreSettings::write(StoreSettings::defaults(), dir.filePath("store.ini")));
    }
};

QTEST_GUILESS_MAIN(StoreSettingsTest)
#include "tst_storesettings.moc"
