/*
 * Tests the database settings dialog against a store file in a temporary folder and, when one can
 * be started, a local PostgreSQL test server. Each test builds a frmDatabase on that file, drives
 * its fields and buttons directly, and checks what was written to disk and into session();
 * ScriptedDialogs records every message box and supplies queued answers and typed secrets. init()
 * removes the file and clears any remembered password, so each test starts from defaults. Tests
 * that need the server call needServer() first and are skipped when none is available.
 */
#include "core/settings/stagescreens.h"
#include "data/sqldialect.h"
#include "settings/frmdatabase.h"
#include "support/freshserverdb.h"
#include "support/pgserver.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"
#include "ui/session.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>

#include <memory>

using StoreSettings::Choice;
using StoreSettings::Kind;

class FrmDatabaseTest : public QObject
{
    Q_OBJECT

private:
    // Lives for the whole run and holds the store file; the password file path also points inside
    // it.
    QTemporaryDir m_dir;
    // Stays null when PgServer reports a reason it cannot run; needServer() skips on null.
    std::unique_ptr<PgServer> m_server;
    QString file() const { return m_dir.filePath("store.ini"); }

    // Fills the server fields with the test server's socket and `user`.
    void pointAtServer(frmDatabase &dialog, const QString &user)
    {
        dialog.optServer->setChecked(true);
        dialog.txtHost->setText(m_server->host());
        dialog.txtPort->setText(QString::number(m_server->port()));
        dialog.txtDatabase->setText("postgres");
        dialog.txtUser->setText(user);
    }

    void needServer()
    {
        if (!m_server)
            QSKIP(qPrintable(PgServer::unavailableReason()));
    }

private slots:
    void initTestCase()
    {
        // No password file of the user's: each test says what libpq finds.
        qputenv("PGPASSFILE", QFile::encodeName(m_dir.filePath("pgpass")));
        // Without a server the remaining tests still run; only those calling needServer() are
        // skipped.
        if (!PgServer::unavailableReason().isEmpty())
            return;
        m_server = std::make_unique<PgServer>();
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
    }

    void init()
    {
        // Removing the file makes each dialog open on defaults, which okWritesTheChoice relies on
        // when it expects the local option checked; clearing the password stops one test's typed
        // password from serving the next.
        QFile::remove(file());
        session().serverPassword.clear();
    }

    void showsTheStoredChoiceAndEnablesServerFieldsForTheServer()
    {
        Choice stored;
        stored.kind = Kind::Server;
        stored.server = {"db.mall", 6543, "tamsu", "desk"};
        stored.station = "一号台";
        QVERIFY(StoreSettings::write(stored, file()));
        frmDatabase dialog(nullptr, file());
        QCOMPARE(dialog.windowTitle(), QString("数据库设置"));
        QVERIFY(dialog.optServer->isChecked());
        QCOMPARE(dialog.txtHost->text(), QString("db.mall"));
        QCOMPARE(dialog.txtPort->text(), QString("6543"));
        QCOMPARE(dialog.txtStation->text(), QString("一号台"));
        // isEnabledTo is used because the dialog is never shown, and it reports the enabled state
        // regardless of visibility.
        QVERIFY(dialog.txtHost->isEnabledTo(&dialog));
        QVERIFY(dialog.cmdTest->isEnabledTo(&dialog));

        // Switching to the local store must disable every server field and both server buttons,
        // while the station name stays editable.
        dialog.optLocal->setChecked(true);
        const QList<QWidget *> serverFields{dialog.txtHost, dialog.txtPort, dialog.txtDatabase,
                                            dialog.txtUser, dialog.cmdTest, dialog.cmdImport};
        for (QWidget *w : serverFields)
            QVERIFY2(!w->isEnabledTo(&dialog), qPrintable(w->objectName()));
        QVERIFY(dialog.txtStation->isEnabledTo(&dialog));
    }

    void okWritesTheChoice()
    {
        // Created before the dialog, so every message box the dialog raises is recorded rather
        // than shown.
        ScriptedDialogs scripted;
        frmDatabase dialog(nullptr, file());
        QVERIFY(dialog.optLocal->isChecked());
        dialog.optServer->setChecked(true);
        // The host is saved trimmed: " db.mall " reads back as "db.mall".
        dialog.txtHost->setText(" db.mall ");
        dialog.txtPort->setText("5433");
        dialog.txtStation->setText("二号台");
        QTest::mouseClick(dialog.cmdSave, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const Choice back = StoreSettings::read(file());
        QCOMPARE(back.kind, Kind::Server);
        QCOMPARE(back.server.host, QString("db.mall"));
        QCOMPARE(back.server.port, 5433);
        QCOMPARE(back.station, QString("二号台"));
        // The running program keeps its store until the next start and says so; the
        // station's new name counts at once.
        QCOMPARE(scripted.texts(), QStringList{frmDatabase::restartMessage});
        QCOMPARE(session().store.kind, Kind::LocalFile);
        QCOMPARE(session().store.station, QString("二号台"));

        // Only the station renamed: nothing to restart for.
        scripted.shown.clear();
        // The session store is set to what was just written, so only the station differs from it
        // and no restart message is expected.
        frmDatabase again(nullptr, file());
        session().store = back;
        again.txtStation->setText("三号台");
        QVERIFY(again.save());
        QVERIFY(scripted.shown.isEmpty());
        QCOMPARE(session().store.station, QString("三号台"));
        // Resets the session store so later tests do not start with this test's choice.
        session().store = {};
    }

    // The stage's screen by name: "自动" stores nothing, a screen its name, and a stored screen
    // that is not plugged in stays chosen rather than turning into another.
    void stageScreen_data()
    {
        // Index 0 of the combo box is "自动" and index 1 the first screen's caption, so picking 1
        // must store the primary screen's name.
        const QScreen *screen = QGuiApplication::primaryScreen();
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("saved");
        QTest::newRow("automatic") << ""
                                   << "自动" << -1 << "";
        // A stored screen that is not connected is shown with the suffix " (未连接)" and is saved
        // back unchanged when nothing is picked.
        QTest::newRow("screen gone, kept") << "HDMI-9"
                                           << "HDMI-9 (未连接)" << -1 << "HDMI-9";
        QTest::newRow("screen picked") << ""
                                       << "自动" << 1 << screen->name();
        // Picking index 0 turns a stored screen back into automatic, which stores an empty name.
        QTest::newRow("back to automatic") << "HDMI-9"
                                           << "HDMI-9 (未连接)" << 0 << "";
    }
    void stageScreen()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(int, pick);
        QFETCH(QString, saved);
        Choice choice = StoreSettings::defaults();
        choice.stageScreen = stored;
        QVERIFY(StoreSettings::write(choice, file()));
        ScriptedDialogs scripted;
        frmDatabase dialog(nullptr, file());
        QCOMPARE(dialog.cboStageScreen->accessibleName(), QString("抽奖屏幕"));
        QCOMPARE(dialog.cboStageScreen->currentText(), shown);
        QCOMPARE(dialog.cboStageScreen->itemText(1),
                 StageScreens::caption(0, {QGuiApplication::primaryScreen()->name(),
                                           QGuiApplication::primaryScreen()->geometry()}));
        if (pick >= 0)
            dialog.cboStageScreen->setCurrentIndex(pick);
        QVERIFY(dialog.save());
        QCOMPARE(StoreSettings::read(file()).stageScreen, saved);
        QCOMPARE(session().store.stageScreen, saved);
        session().store = {};
    }

    void refusedChoiceKeepsTheDialogAndTheFile_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("message");
        // Each row breaks one field: no host, no port, a port above 65535, or a station of spaces
        // only, which counts as empty.
        QTest::newRow("no host") << ""
                                 << "5432"
                                 << "A"
                                 << "请填写数据库服务器的地址!";
        QTest::newRow("no port") << "h"
                                 << ""
                                 << "A"
                                 << "端口应为 1 到 65535 之间的数字!";
        QTest::newRow("port too high") << "h"
                                       << "70000"
                                       << "A"
                                       << "端口应为 1 到 65535 之间的数字!";
        QTest::newRow("no station") << "h"
                                    << "5432"
                                    << "  "
                                    << "请填写本机的抽奖台名称!";
    }
    void refusedChoiceKeepsTheDialogAndTheFile()
    {
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(QString, station);
        QFETCH(QString, message);
        ScriptedDialogs scripted;
        frmDatabase dialog(nullptr, file());
        dialog.optServer->setChecked(true);
        dialog.txtHost->setText(host);
        dialog.txtPort->setText(port);
        dialog.txtStation->setText(station);
        // Validation must fail with exactly one warning; the result stays 0, as on a freshly built
        // dialog, and no file is written.
        QTest::mouseClick(dialog.cmdSave, Qt::LeftButton);
        QCOMPARE(scripted.shown.size(), 1);
        QCOMPARE(scripted.shown[0].text, message);
        QCOMPARE(scripted.shown[0].icon, QMessageBox::Warning);
        QCOMPARE(dialog.result(), 0);
        QVERIFY(!QFile::exists(file()));
    }

    void cancelWritesNothing()
    {
        ScriptedDialogs scripted;
        frmDatabase dialog(nullptr, file());
        dialog.optServer->setChecked(true);
        // Changing the option and then cancelling must leave no file behind.
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(file()));
    }

    void testConnectionTellsTheVersion()
    {
        needServer();
        ScriptedDialogs scripted;
        frmDatabase dialog(nullptr, file());
        pointAtServer(dialog, PgServer::superUser);
        QTest::mouseClick(dialog.cmdTest, Qt::LeftButton);
        QCOMPARE(scripted.shown.size(), 1);
        QCOMPARE(scripted.shown[0].icon, QMessageBox::Information);
        // The reply names the server's version, and the superuser connects without being asked for
        // a password.
        QVERIFY2(scripted.lastText().contains("PostgreSQL 15."), qPrintable(scripted.lastText()));
        QVERIFY(scripted.secretLabels.isEmpty());
        QVERIFY(!QFile::exists(file()));
    }

    // A password asked for is used, kept in memory for this run only, and never written; a
    // wrong or withheld one is reported in words.
    void testConnectionAsksForAMissingPassword_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("kept");
        QTest::newRow("right") << QStringList{PgServer::passwordOfUser} << QMessageBox::Information
                               << "PostgreSQL 15." << PgServer::passwordOfUser;
        QTest::newRow("wrong") << QStringList{"guess"} << QMessageBox::Critical
                               << "请检查用户名和密码" << QString();
        QTest::newRow("cancelled")
            << QStringList{} << QMessageBox::Critical << "需要密码" << QString();
    }
    void testConnectionAsksForAMissingPassword()
    {
        QFETCH(QStringList, typed);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(QString, words);
        QFETCH(QString, kept);
        needServer();
        ScriptedDialogs scripted;
        // The queued list answers the password prompt; an empty list acts as the user cancelling
        // it.
        scripted.secrets.append(typed);
        frmDatabase dialog(nullptr, file());
        pointAtServer(dialog, PgServer::passwordUser);
        QTest::mouseClick(dialog.cmdTest, Qt::LeftButton);
        QCOMPARE(scripted.secretLabels.size(), 1);
        QCOMPARE(scripted.shown.size(), 1);
        QCOMPARE(scripted.shown[0].icon, icon);
        QVERIFY2(scripted.shown[0].text.contains(words), qPrintable(scripted.lastText()));
        QCOMPARE(session().serverPassword, kept);

        // Once given, it is not asked for again in this run, and it is nowhere on disk.
        QTest::mouseClick(dialog.cmdTest, Qt::LeftButton);
        // A right password is kept, so the second test click asks nothing (one prompt in all);
        // after a wrong or cancelled one the prompt appears again (two).
        QCOMPARE(scripted.secretLabels.size(), kept.isEmpty() ? 2 : 1);
        // A station name lets the save pass validation, so the file exists and can be searched for
        // the password.
        dialog.txtStation->setText("A");
        QTest::mouseClick(dialog.cmdSave, Qt::LeftButton);
        QFile written(file());
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(!written.readAll().contains(PgServer::passwordOfUser.toUtf8()));
    }

    // The station's own file goes to the shown server once the user agrees; a second time the
    // server is no longer empty and says so.
    void importCopiesTheStationsFileOnceAsked()
    {
        needServer();
        // A database on the test server that the import writes into; before import the version
        // check on it reads -1, and it must still read -1 after the user declines.
        const ServerAddress address = freshServerAddress(*m_server);
        TestFolder station;
        station.addPrize(1, "电饭煲", 3, 10);
        station.addPrize(2, "购物卡", 5, 40);
        ScriptedDialogs scripted;
        frmDatabase dialog(nullptr, file());
        pointAtServer(dialog, PgServer::superUser);
        dialog.txtDatabase->setText(address.database);

        // Only the first question gets a queued answer; the test expects the second click to go
        // ahead and import, adding a question and a report: three messages in all.
        scripted.answers << QMessageBox::No;
        QTest::mouseClick(dialog.cmdImport, Qt::LeftButton);
        QCOMPARE(scripted.shown.size(), 1);
        QVERIFY2(scripted.lastText().contains('"' + address.database + '"'),
                 qPrintable(scripted.lastText()));
        QCOMPARE(SqlDialect::version(ServerStore::open(address)), -1);

        QTest::mouseClick(dialog.cmdImport, Qt::LeftButton);
        QCOMPARE(scripted.shown.size(), 3);
        QCOMPARE(scripted.shown[2].icon, QMessageBox::Information);
        // The two prizes added above and no wins are reported, and the server table then holds two
        // rows.
        QCOMPARE(scripted.lastText(), QString("已导入 2 个奖项、0 条中奖记录，以及密码设置。"));
        QCOMPARE(ServerStore::open(address).query("SELECT COUNT(*) FROM JPList").value(0).toInt(),
                 2);

        // A third import adds its question and a critical error because the database is no longer
        // empty: five messages in all.
        QTest::mouseClick(dialog.cmdImport, Qt::LeftButton);
        QCOMPARE(scripted.shown.size(), 5);
        QCOMPARE(scripted.shown[4].icon, QMessageBox::Critical);
        QVERIFY2(scripted.lastText().contains("只能导入到空的数据库"),
                 qPrintable(scripted.lastText()));
        // Importing is not saving the choice.
        QVERIFY(!QFile::exists(file()));
    }

    void testConnectionToAStoppedServer()
    {
        needServer();
        ScriptedDialogs scripted;
        frmDatabase dialog(nullptr, file());
        pointAtServer(dialog, PgServer::superUser);
        // The test expects no server listening on port 5499, so the connection must fail with a
        // critical message.
        dialog.txtPort->setText("5499");
        QTest::mouseClick(dialog.cmdTest, Qt::LeftButton);
        QCOMPARE(scripted.shown.size(), 1);
        QCOMPARE(scripted.shown[0].icon, QMessageBox::Critical);
        QVERIFY2(scripted.lastText().startsWith("无法连接到数据库服务器"),
                 qPrintable(scripted.lastText()));
    }
};

QTEST_MAIN(FrmDatabaseTest)
#include "tst_frmdatabase.moc"
