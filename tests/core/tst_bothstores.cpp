/*
 * Runs one sequence of prize, draw-claim and record operations both on the program folder's
 * database file and on a fresh server database, expecting the same results from each. initTestCase
 * starts the server once, and only when one is available; otherwise the server row is skipped with
 * the reason. The steps build on each other, so prize ids, order and remaining places depend on
 * what came before.
 */
#include "core/draw/drawclaim.h"
#include "core/prizes/prizepicture.h"
#include "core/prizes/prizestore.h"
#include "core/records/recordstore.h"
#include "core/store/databasecheck.h"
#include "data/schema.h"
#include "data/serverstore.h"
#include "support/freshserverdb.h"
#include "support/pgserver.h"
#include "support/tempprogramfolder.h"

#include <QImage>
#include <QtTest>

#include <memory>

// The prize list, the records list and the checks before a draw do the same on the program
// folder's file and on the server, so that a station works alike on either store.
class BothStoresTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PgServer> m_server;
    // Empty when a server can be used; otherwise the reason that skips the server rows.
    QString m_serverMissing;

    static QList<int> ids(const QList<PrizeRow> &rows)
    {
        QList<int> list;
        for (const PrizeRow &r : rows)
            list << r.id;
        return list;
    }

private slots:
    void initTestCase()
    {
        m_serverMissing = PgServer::unavailableReason();
        if (!m_serverMissing.isEmpty())
            return;
        m_server = std::make_unique<PgServer>();
        // If a server should be available but failed to start, the whole test fails with its
        // error.
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
    }

    void prizesAndRecords_data()
    {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("file") << false;
        QTest::newRow("server") << true;
    }
    void prizesAndRecords()
    {
        QFETCH(bool, onServer);
        TempProgramFolder folder;
        Database server;
        if (onServer) {
            if (!m_serverMissing.isEmpty())
                QSKIP(qPrintable(m_serverMissing));
            // Each server run gets a fresh database, upgraded to the main schema, so earlier runs
            // leave nothing behind.
            server = freshServerDb(*m_server);
            Schema::upgradeMainDb(server);
        }
        const Database &db = onServer ? server : folder.mainDb();
        QCOMPARE(DatabaseCheck::writeProblem(db), QString());
        // The claim store is prepared before any claim is stored or made.
        DrawClaim::prepareStore(db);

        for (const char *name : {"电视机", "雨伞", "水杯"}) {
            const PrizeStore::Added added = PrizeStore::insert(
                db, folder.path(), {QString::fromUtf8(name), 2, 1, "恭喜"}, PrizePicture::none, {});
            QVERIFY2(added.pictureError.isEmpty(), qPrintable(added.pictureError));
        }
        // Moving prize 3 up by one gives the order 1, 3, 2.
        QVERIFY(PrizeStore::move(db, 3, -1));
        QCOMPARE(ids(PrizeStore::load(db)), QList<int>({1, 3, 2}));
        PrizeStore::update(db, folder.path(), 2, {"大雨伞", 2, 1, "好运"}, {}, true);
        QCOMPARE(PrizeStore::find(db, 2)->name, QString("大雨伞"));

        DrawClaim::Session session = DrawClaim::create();
        session.station = "南门";
        DrawClaim::store(db, session, "2026-12-13 10:00:00");
        // Four claims are made, one minute apart from 10:00, and each must succeed.
        for (int i = 0; i < 4; ++i)
            QVERIFY(DrawClaim::claim(db, session, QString("2026-12-13 10:0%1:00").arg(i)));
        QList<LuckRecord> records = loadLuckRecords(db, RecordOrder::ByTime);
        QCOMPARE(records.size(), 4);
        QCOMPARE(records.first().time, QString("2026-12-13 10:00:00"));
        for (const LuckRecord &r : records)
            QCOMPARE(r.station, QString("南门"));
        // The places typed come back for the next day; the records stay.
        QCOMPARE(db.query("SELECT SUM(JXNum) FROM JPList").value(0).toInt(), 2);
        QVERIFY(PrizeStore::resetPlaces(db).changed > 0);
        QCOMPARE(db.query("SELECT SUM(JXNum) FROM JPList").value(0).toInt(), 6);
        QCOMPARE(loadLuckRecords(db, RecordOrder::ByTime).size(), 4);

        deleteLuckRecords(db, {records.first().id, records.last().id});
        QCOMPARE(loadLuckRecords(db, RecordOrder::ByPrize).size(), 2);
        PrizeStore::remove(db, {1});
        QCOMPARE(ids(PrizeStore::load(db, true)), QList<int>({3, 2}));
        // After prize 1 is removed, prize 2 must still have order number 2.
        QCOMPARE(PrizeStore::find(db, 2)->orderNum, qint64(2));
        deleteAllLuckRecords(db);
        QVERIFY(loadLuckRecords(db, RecordOrder::ByTime).isEmpty());
    }
};

QTEST_GUILESS_MAIN(BothStoresTest)
#include "tst_bothstores.moc"
