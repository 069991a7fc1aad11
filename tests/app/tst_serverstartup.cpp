#include "app/frmmain.h"
#include "app/startup.h"
#include "core/files/programfolder.h"
#include "core/store/storesettings.h"
#include "data/schema.h"
#include "data/sqldialect.h"
#include "support/filebytes.h"
#include "support/freshserverdb.h"
#include "support/pgserver.h"
#include "support/scripteddialogs.h"
#include "support/sharedpicture.h"
#include "ui/mainstore.h"
#include "ui/session.h"

#include <QFile>
#include <QLabel>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

// Scripted answers, with something that happens while the operator reads a message.
class ReadingDialogs : public ScriptedDialogs
{
public:
    std::function<void()> whileReading;

    QMessageBox::StandardButton ask(QWidget *parent, const MessageRequest &request) override
    {
        if (whileReading)
            std::exchange(whileReading, nullptr)();
        return ScriptedDialogs::ask(parent, request);
    }
};

// Starting on the PostgreSQL store: the server's database becomes the main database, with
// its tables made there and its password asked once and kept in memory only; a server that
// cannot be reached leaves the operator the choice to try again, use the local file this
// time, or quit.
class ServerStartupTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PgServer> m_server;
    QTemporaryDir m_dir;
    int m_databases = 0;

    // A laid-out program folder and a store choice naming a new database owned by the role
    // that must give its password.
    QString folderAndChoice(QTemporaryDir &dir, StoreSettings::Choice *choice)
    {
        if (const QString error = ProgramFolder::layOut(dir.path()); !error.isEmpty())
            qFatal("%s", qPrintable(error));
        const ServerAddress fresh = freshServerAddress(*m_server);
        const QString name = fresh.database;
        ++m_databases;
        // The owner may make tables in the public schema.
        ServerStore::open(fresh).exec(
            QString("ALTER DATABASE %1 OWNER TO %2").arg(name, PgServer::passwordUser));
        choice->kind = StoreSettings::Kind::Server;
        choice->server = {m_server->host(), m_server->port(), name, PgServer::passwordUser};
        choice->station = "东门服务台";
        return dir.path();
    }

    QString storeFile(const StoreSettings::Choice &choice) const
    {
        const QString file = m_dir.filePath(QString("store%1.ini").arg(m_databases));
        if (!StoreSettings::write(choice, file))
            qFatal("cannot write %s", qPrintable(file));
        return file;
    }

private slots:
    void initTestCase() { PG_SERVER_START(m_server); }
    void cleanup()
    {
        session().MainDb.close();
        session().serverPassword.clear();
        session().store = {};
        session().localInsteadOfServer = false;
        if (!m_server->isRunning())
            QVERIFY(m_server->start());
    }

    void opensTheServerAndAsksThePasswordOnce()
    {
        QTemporaryDir dir;
        StoreSettings::Choice choice;
        const QString folder = folderAndChoice(dir, &choice);
        const QString file = storeFile(choice);
        const QByteArray picture("picture bytes");
        const QByteArray localBefore = bytesOf(folder + "/db/Data.db");
        {
            ScriptedDialogs dialogs;
            dialogs.secrets.enqueue(PgServer::passwordOfUser);
            frmMain window;
            QVERIFY(Startup::run(window, folder, file));
            QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join('\n')));
            QCOMPARE(dialogs.secretLabels.size(), 1);
            QVERIFY(SqlDialect::isServer(session().MainDb));
            QCOMPARE(Schema::mainDbVersion(session().MainDb), Schema::mainVersion);
            QVERIFY(!session().PasswordEnabled);
            QCOMPARE(session().store.station, QString("东门服务台"));
            QCOMPARE(session().serverPassword, PgServer::passwordOfUser);
            session().MainDb.exec("UPDATE LuckPass SET isPassWord = ?, PassStr = ?",
                                  {1, "0123456789abcdef"});
            // Another station gives a prize a picture.
            session().MainDb.exec("INSERT INTO JPList (ID, JPName, JPPhoto) VALUES (5, 'x', ?)",
                                  {"Photos\\JP5.png"});
            storeSharedPicture(session().MainDb, "Photos\\JP5.png", picture);
        }
        // Started again in the same run: the password state is the server's and the password
        // kept in memory serves without a second prompt.
        session().MainDb.close();
        ScriptedDialogs dialogs;
        frmMain window;
        QVERIFY(Startup::run(window, folder, file));
        QVERIFY(dialogs.secretLabels.isEmpty());
        QVERIFY(session().PasswordEnabled);
        QCOMPARE(session().PasswordDigest, QString("0123456789abcdef"));
        // Fetched on a thread of its own; the windows that show pictures wait for it.
        MainStore::fetchPrizePhotos();
        QCOMPARE(bytesOf(folder + "/Photos/JP5.png"), picture);
        // Nothing of the password is written anywhere, and the local file is left alone.
        const QByteArray ini = bytesOf(file);
        QVERIFY(!ini.isEmpty());
        QVERIFY(!ini.contains(PgServer::passwordOfUser.toUtf8()));
        QCOMPARE(bytesOf(folder + "/db/Data.db"), localBefore);
    }

    // The server down at start: the reason in words and three choices.
    void unreachableServer_data()
    {
        using Answers = QList<QMessageBox::StandardButton>;
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<bool>("onServer");
        QTest::newRow("quit") << Answers{QMessageBox::Cancel} << false << false;
        QTest::newRow("local file this time") << Answers{QMessageBox::Open} << true << false;
        QTest::newRow("retry while down, then quit")
            << Answers{QMessageBox::Retry, QMessageBox::Cancel} << false << false;
        QTest::newRow("retry once it is back") << Answers{QMessageBox::Retry} << true << true;
        // Unanswered is what Enter does.
        QTest::newRow("Enter tries again") << Answers{} << true << true;
    }
    void unreachableServer()
    {
        using Answers = QList<QMessageBox::StandardButton>;
        QFETCH(Answers, answers);
        QFETCH(bool, starts);
        QFETCH(bool, onServer);
        QTemporaryDir dir;
        StoreSettings::Choice choice;
        const QString folder = folderAndChoice(dir, &choice);
        const QString file = storeFile(choice);
        QVERIFY(m_server->stop());
        ReadingDialogs dialogs;
        dialogs.answers.append(answers);
        dialogs.secrets.enqueue(PgServer::passwordOfUser);
        // The server comes back while the operator reads the first message.
        if (onServer)
            dialogs.whileReading = [this] { m_server->start(); };
        frmMain window;
        QCOMPARE(Startup::run(window, folder, file), starts);
        QCOMPARE(dialogs.shown.size(), std::max<qsizetype>(answers.size(), 1));
        for (const auto &shown : dialogs.shown) {
            QVERIFY2(shown.text.contains("无法连接到数据库服务器") &&
                         shown.text.contains(Startup::serverChoicesMessage()),
                     qPrintable(shown.text));
            // libpq's own words only behind "详细信息".
            QVERIFY2(!shown.text.contains("connection to server"), qPrintable(shown.text));
            QVERIFY2(shown.details.contains("connection to server"), qPrintable(shown.details));
            QCOMPARE(shown.defaultButton, QMessageBox::Retry);
            QCOMPARE(shown.buttonTexts.value(QMessageBox::Open), Startup::useLocalFileChoice());
        }
        QCOMPARE(session().MainDb.isOpen(), starts);
        if (starts) {
            QCOMPARE(SqlDialect::isServer(session().MainDb), onServer);
            // The main window tells which station and server it draws on, only for a server.
            const auto *store = window.findChild<QLabel *>("labStore");
            QVERIFY(store);
            // On its own file instead, it says so, as plainly.
            QVERIFY(store->isVisibleTo(&window));
            QCOMPARE(session().localInsteadOfServer, !onServer);
            QVERIFY2(
                store->text().contains(onServer ? "东门服务台" : MainStore::localInsteadShort()),
                qPrintable(store->text()));
            if (!onServer)
                QCOMPARE(store->accessibleName(), MainStore::localInsteadNotice());
        }
        // Using the file this time leaves the stored choice as it was.
        QCOMPARE(StoreSettings::read(file).kind, StoreSettings::Kind::Server);
    }
};

QTEST_MAIN(ServerStartupTest)
#include "tst_serverstartup.moc"
