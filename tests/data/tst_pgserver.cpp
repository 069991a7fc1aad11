/*
 * Exercises the PgServer test fixture through Qt's PostgreSQL driver. A started server listens on
 * a socket in the folder its host() names, keeps its data across a stop and a start, refuses
 * connections while stopped, and removes its folder when destroyed.
 */
#include "support/pgserver.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace
{

// Only registers a named connection, as the superuser to the postgres database, without opening
// it. The five-second timeout makes a stopped server fail quickly. Callers open it and later
// remove it by the same name.
QSqlDatabase connectTo(const PgServer &server, const QString &name)
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", name);
    db.setHostName(server.host());
    db.setPort(server.port());
    db.setDatabaseName("postgres");
    db.setUserName(PgServer::superUser);
    db.setConnectOptions("connect_timeout=5");
    return db;
}

} // namespace

// The fixture every server test stands on: it starts, answers, keeps what it is given, and
// stops without leaving its folder behind.
class PgServerTest : public QObject
{
    Q_OBJECT

private slots:
    void startsRoundTripsAndStops()
    {
        std::unique_ptr<PgServer> server;
        PG_SERVER_START(server);
        const QString folder = server->host();
        // The host is the socket folder, and the socket file there is named for port 5432.
        QVERIFY(QFileInfo::exists(folder + "/.s.PGSQL.5432"));

        {
            QSqlDatabase db = connectTo(*server, "roundtrip");
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QSqlQuery q(db);
            QVERIFY(q.exec("CREATE TABLE t (id integer PRIMARY KEY, name text)"));
            QVERIFY(q.prepare("INSERT INTO t (id, name) VALUES (?, ?)"));
            q.addBindValue(7);
            q.addBindValue(QString("一等奖 'quoted'"));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            QVERIFY(q.exec("SELECT id, name FROM t"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 7);
            QCOMPARE(q.value(1).toString(), QString("一等奖 'quoted'"));
            db.close();
        }
        // Removed only after the handle has left scope, since Qt warns when a connection still in
        // use is removed.
        QSqlDatabase::removeDatabase("roundtrip");

        // Stopped, nothing answers; started again, the data is still there.
        QVERIFY2(server->stop(), qPrintable(server->error()));
        {
            QSqlDatabase db = connectTo(*server, "down");
            QVERIFY(!db.open());
        }
        QSqlDatabase::removeDatabase("down");
        QVERIFY2(server->start(), qPrintable(server->error()));
        {
            QSqlDatabase db = connectTo(*server, "again");
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QSqlQuery q(db);
            QVERIFY(q.exec("SELECT count(*) FROM t"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            db.close();
        }
        QSqlDatabase::removeDatabase("again");

        server.reset();
        // Destroying the fixture stops it and deletes its folder.
        QVERIFY(!QFileInfo::exists(folder));
    }
};

QTEST_GUILESS_MAIN(PgServerTest)
#include "tst_pgserver.moc"
