/*
 * Tests ServerStore::open and how it turns connection failures into words, against a PostgreSQL
 * server started by the test. failureOf sorts libpq message text, English or Chinese, into a
 * Failure kind. open throws a ConnectError carrying that kind, a description for the user and
 * libpq's own lines as details, and failureOpening turns the throw into a return value.
 * initTestCase starts the server, creates the database "tamsu" and points PGPASSFILE into a
 * temporary home, and cleanup removes any password file after each slot. serverDown stops the
 * server, so it has to stay the last slot.
 */
#include "data/serverstore.h"
#include "support/pgserver.h"

#include <QFile>
#include <QtTest>

#include <memory>

using ServerStore::Failure;

// Failure must be a registered metatype so it can be a QTest data column.
Q_DECLARE_METATYPE(ServerStore::Failure)

// Opening a server store: a connection when all is right, and the user's words for what is
// wrong otherwise, against a server of the test's own.
class ServerStoreTest : public QObject
{
    Q_OBJECT

private:
    // Started once in initTestCase and shared by every slot.
    std::unique_ptr<PgServer> m_server;
    QTemporaryDir m_home;

    // Host and port come from the running test server; the database defaults to the one
    // initTestCase creates.
    ServerAddress address(const QString &user, const QString &database = "tamsu") const
    {
        return {m_server->host(), m_server->port(), database, user};
    }

    // Opens `a` and returns how it failed; Failure::Other when it opened, which no case expects.
    Failure failureOpening(const ServerAddress &a, QString *text, const QString &password = {},
                           QString *details = nullptr)
    {
        try {
            // When open succeeds, the returned connection is dropped at once.
            ServerStore::open(a, password);
        } catch (const ServerStore::ConnectError &e) {
            *text = e.description();
            // Details are filled only when the caller asks for them.
            if (details)
                *details = e.details();
            return e.failure();
        }
        return Failure::Other;
    }

private slots:
    void initTestCase()
    {
        PG_SERVER_START(m_server);
        // On failure, the server's own error text is printed with the check.
        QVERIFY2(m_server->createDatabase("tamsu"), qPrintable(m_server->error()));
        // No password file unless a test writes one.
        qputenv("PGPASSFILE", QFile::encodeName(m_home.filePath("pgpass")));
    }

    // Runs after every slot, so a password file written by one slot never serves the next.
    void cleanup() { QFile::remove(m_home.filePath("pgpass")); }

    // Each row is a message text and the kind failureOf must give it, in English and in a Chinese
    // server's wording.
    void failureOfMessages_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<Failure>("failure");
        QTest::newRow("socket, no server")
            << "connection to server on socket \"/tmp/.s.PGSQL.5432\" failed: No such file or "
               "directory\n\tIs the server running locally and accepting connections on that "
               "socket?"
            << Failure::ServerDown;
        QTest::newRow("tcp, refused") << "connection to server at \"10.0.0.9\", port 5432 failed: "
                                         "Connection refused"
                                      << Failure::ServerDown;
        QTest::newRow("timeout, Chinese") << "超时满" << Failure::ServerDown;
        QTest::newRow("starting up")
            << "FATAL:  the database system is starting up" << Failure::ServerDown;
        QTest::newRow("unknown host") << "could not translate host name \"db.mall\" to address: "
                                         "Name or service not known"
                                      << Failure::UnknownHost;
        QTest::newRow("no password")
            << "fe_sendauth: no password supplied" << Failure::PasswordNeeded;
        QTest::newRow("wrong password")
            << "FATAL:  password authentication failed for user \"station\"" << Failure::AuthFailed;
        QTest::newRow("wrong password, Chinese server")
            << "致命错误:  用户 \"station\" Password 认证失败" << Failure::AuthFailed;
        // A role that does not exist counts as AuthFailed, the same as a wrong password.
        QTest::newRow("no such role")
            << "FATAL:  role \"nobody\" does not exist" << Failure::AuthFailed;
        QTest::newRow("no such database")
            << "FATAL:  database \"tamsu\" does not exist" << Failure::NoSuchDatabase;
        QTest::newRow("no such database, Chinese server")
            << "致命错误:  数据库 \"tamsu\" 不存在" << Failure::NoSuchDatabase;
        // Text that matches no known pattern falls to Other.
        QTest::newRow("anything else") << "SSL SYSCALL error" << Failure::Other;
    }
    void failureOfMessages()
    {
        QFETCH(QString, message);
        // QTEST compares the result with the row's "failure" column.
        QTEST(ServerStore::failureOf(message), "failure");
    }

    void opensAndTellsTheVersion()
    {
        Database db = ServerStore::open(address(PgServer::superUser));
        // The version string is expected to start with PostgreSQL 15.
        QVERIFY(ServerStore::serverVersion(db).startsWith("PostgreSQL 15."));
        db.exec("CREATE TABLE probe (id integer, name text)");
        // Bound parameters carry non-ASCII text to the server and back intact.
        db.exec("INSERT INTO probe VALUES (?, ?)", {1, "一号台"});
        QCOMPARE(db.query("SELECT name FROM probe WHERE id = ?", {1}).text("name"),
                 QString("一号台"));
    }

    void passwordFromTheUsersFileOrGivenForThisRun_data()
    {
        QTest::addColumn<QByteArray>("fileLine");
        QTest::addColumn<QString>("given");
        // In the first row, a wildcard line for the user station is the only source of the
        // password; in the second, the password is passed to open.
        QTest::newRow("password file") << QByteArray("*:*:*:station:station-secret\n") << QString();
        QTest::newRow("given") << QByteArray() << QString("station-secret");
    }
    void passwordFromTheUsersFileOrGivenForThisRun()
    {
        QFETCH(QByteArray, fileLine);
        QFETCH(QString, given);
        // The file is written only for the row that has a line, so the other row relies on the
        // given password alone.
        if (!fileLine.isEmpty()) {
            QFile file(m_home.filePath("pgpass"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileLine);
            file.close();
            // libpq ignores a password file that others may read.
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        }
        Database db = ServerStore::open(address(PgServer::passwordUser), given);
        QVERIFY(db.isOpen());
    }

    void failuresInWords_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("password");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("words");
        // Each row gives the expected Failure and a fragment that must appear in the description
        // shown to the user.
        QTest::newRow("password needed") << PgServer::passwordUser << "tamsu" << QString()
                                         << Failure::PasswordNeeded << "需要密码";
        QTest::newRow("wrong password") << PgServer::passwordUser << "tamsu"
                                        << "guess" << Failure::AuthFailed << "请检查用户名和密码";
        QTest::newRow("no such database") << PgServer::superUser << "nosuch" << QString()
                                          << Failure::NoSuchDatabase << "没有名为 \"nosuch\"";
    }
    void failuresInWords()
    {
        QFETCH(QString, user);
        QFETCH(QString, database);
        QFETCH(QString, password);
        QFETCH(QString, words);
        QString text;
        QTEST(failureOpening(address(user, database), &text, password), "failure");
        QVERIFY2(text.contains(words), qPrintable(text));
        // A password that was given must never be echoed into the message.
        if (!password.isEmpty())
            QVERIFY(!text.contains(password));
    }

    // Last: it stops the server.
    void serverDown()
    {
        // The connection names are taken first so the end of the slot can prove that nothing was
        // added.
        const QStringList before = QSqlDatabase::connectionNames();
        // From here on the server is down, which is why no slot may follow this one.
        QVERIFY(m_server->stop());
        QString text;
        QString details;
        QCOMPARE(failureOpening(address(PgServer::superUser), &text, {}, &details),
                 Failure::ServerDown);
        // The user's message is a single line with a fixed opening, while libpq's text goes into
        // the details as several lines.
        QVERIFY2(text.startsWith("无法连接到数据库服务器") && !text.contains('\n'),
                 qPrintable(text));
        // libpq's own lines go with it as details, without its tab-indented layout.
        QVERIFY2(details.count('\n') >= 1 && !details.contains('\t'), qPrintable(details));
        // A failed attempt leaves no connection behind.
        QCOMPARE(QSqlDatabase::connectionNames(), before);
    }
};

// No GUI is needed, so the test runs on a core application.
QTEST_GUILESS_MAIN(ServerStoreTest)
#include "tst_serverstore.moc"
