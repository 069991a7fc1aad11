#include "drawwindow.h"

#include "core/draw/drawclaim.h"
#include "core/draw/drawreplay.h"
#include "core/records/recordstore.h"
#include "data/schema.h"
#include "data/serverstore.h"
#include "data/sqldialect.h"
#include "support/freshserverdb.h"
#include "support/pgserver.h"
#include "support/sharedpicture.h"
#include "ui/mainstore.h"

using Sent = QList<QPair<QString, QString>>;

// The draw window on a server that goes away and comes back: no draw starts while it is
// gone, a draw stopped meanwhile records nothing and says so on the stage, and once it is
// back the next draw works without a restart.
class ServerDrawTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PgServer> m_server;

    static int count(const char *table)
    {
        return session()
            .MainDb.query(QString("SELECT count(*) FROM %1").arg(table))
            .value(0)
            .toInt();
    }

    static bool sentStart(const Sent &sent) { return sent.contains({"setAsStartLuck", "yes"}); }

    // What the stage's notice says after these variables; "" when none is up.
    static QString lastNotice(const Sent &sent)
    {
        QString notice;
        for (const auto &[name, value] : sent) {
            if (name == "vbShowNotice")
                notice = value;
        }
        return notice;
    }

private slots:
    void initTestCase() { PG_SERVER_START(m_server); }
    // A failed check must not leave the server choice to the next test.
    void cleanup() { session().store = {}; }

    void lostConnection()
    {
        DrawWindow w;
        const ServerAddress address = freshServerAddress(*m_server);
        {
            const Database db = ServerStore::open(address);
            Schema::upgradeMainDb(db);
            for (const QVariantList &prize :
                 {QVariantList{7, 2, "电视机", 1}, QVariantList{8, 1, "雨伞", 2}})
                db.exec("INSERT INTO JPList (ID, JXName, JXNum, JXGroup, JPName, OrderNum)"
                        " VALUES (?, '恭喜', 3, ?, ?, ?)",
                        prize);
        }
        session().store = {StoreSettings::Kind::Server, address, "西门"};
        session().MainDb = ServerStore::open(address);
        QVERIFY(w.load());

        // Stop the server, try; bring it back, try again. Each row of the script: whether
        // the server is up at the start, what happens before the stop, and what the operator
        // sees.
        enum class BeforeStop { Nothing, ServerStops, ServerRestarts, LockHeld };
        struct Step {
            bool upAtStart;
            BeforeStop beforeStop;
            QString message;
        };
        const Step steps[] = {
            {true, BeforeStop::Nothing, {}},
            {false, BeforeStop::Nothing, MainStore::noDrawMessage()},
            {true, BeforeStop::ServerStops, MainStore::lostMessage()},
            {true, BeforeStop::Nothing, {}},
            // The pick is made at the stop: a server back by then takes the claim.
            {true, BeforeStop::ServerRestarts, {}},
            // Another station's claim holds the draw lock past the bound.
            {true, BeforeStop::LockHeld, MainStore::busyMessage()},
            {true, BeforeStop::Nothing, {}},
        };
        int recorded = 0;
        for (const Step &step : steps) {
            if (step.upAtStart != m_server->isRunning())
                QVERIFY(step.upAtStart ? m_server->start() : m_server->stop());
            w.sentSince();
            w.dialogs.shown.clear();
            w.command("asstart");
            Sent sent = w.sentSince();
            const bool started = sentStart(sent);
            QCOMPARE(started, step.upAtStart);
            if (started) {
                w.command("setlucktype", "yes");
                Database holder;
                std::optional<Transaction> held;
                if (step.beforeStop == BeforeStop::ServerStops)
                    QVERIFY(m_server->stop());
                if (step.beforeStop == BeforeStop::ServerRestarts)
                    QVERIFY(m_server->stop() && m_server->start());
                if (step.beforeStop == BeforeStop::LockHeld) {
                    holder = ServerStore::open(address);
                    held.emplace(holder);
                    SqlDialect::takeTurn(holder, SqlDialect::Turn::Draws);
                }
                const bool claimed = step.message.isEmpty();
                QCOMPARE(w.window->vbStopLuck(), claimed);
                const Sent atStop = w.sentSince();
                sent += atStop;
                if (claimed) {
                    QCOMPARE(atStop.first().first, QString("setLuckWinner"));
                    ++recorded;
                } else {
                    // The spin ends on nothing: no winner reaches the stage.
                    QCOMPARE(atStop.first(), (QPair<QString, QString>("setAsCancelLuck", "yes")));
                }
                w.command("setlucktype", "no");
            }
            // The operator is told on the stage, never in a dialog over it.
            QVERIFY2(w.dialogs.shown.isEmpty(), qPrintable(w.dialogs.texts().join('\n')));
            const QString notice = lastNotice(sent);
            if (step.message.isEmpty())
                QVERIFY2(notice.isEmpty(), qPrintable(notice));
            else
                QVERIFY2(notice.contains(step.message.trimmed()), qPrintable(notice));
        }
        QCOMPARE(count("LuckList"), recorded);
        QCOMPARE(count("DrawLog"), recorded);
        QCOMPARE(session().MainDb.query("SELECT SUM(JXNum) FROM JPList").value(0).toInt(),
                 6 - recorded);
        // The records list shows each with its station.
        const QList<LuckRecord> records = loadLuckRecords(session().MainDb, RecordOrder::ByTime);
        QCOMPARE(records.size(), recorded);
        for (const LuckRecord &r : records)
            QCOMPARE(r.station, QString("西门"));
        // A win whose commit reached the server though its answer was lost: the operator
        // heard it was not recorded, so the next start names it; the draw goes on after it.
        DrawClaim::Session unaware = w.window->drawSession();
        QVERIFY(DrawClaim::claim(session().MainDb, unaware, "2026-12-13 10:00:00"));
        w.dialogs.shown.clear();
        w.command("asstart");
        QVERIFY(sentStart(w.sentSince()));
        QCOMPARE(w.dialogs.shown.size(), 1);
        QVERIFY2(w.dialogs.lastText().startsWith(MainStore::storedAfterAllMessage() +
                                                 QString("第 %1 次抽奖: ").arg(recorded + 1)),
                 qPrintable(w.dialogs.lastText()));
        w.command("setlucktype", "yes");
        QVERIFY(w.window->vbStopLuck());
        QCOMPARE(w.window->drawSession().nextCounter, qint64(recorded + 3));
        for (const auto &report :
             DrawReplay::checkAll(session().MainDb, w.window->drawSession().id))
            QVERIFY2(report.passed(), qPrintable(report.failures.join('\n')));
    }

    // A picture another station gave a prize is in this station's folder once the stage loads.
    void picturesOfOtherStationsAreFetchedOnLoad()
    {
        DrawWindow w;
        const ServerAddress address = freshServerAddress(*m_server);
        QImage image(12, 8, QImage::Format_RGB32);
        image.fill(Qt::green);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"));
        {
            const Database db = ServerStore::open(address);
            Schema::upgradeMainDb(db);
            db.exec("INSERT INTO JPList (ID, JXName, JXNum, JXGroup, JPName, JPPhoto, OrderNum)"
                    " VALUES (3, '恭喜', 2, 1, '相机', 'Photos\\JP3.png', 1)");
            storeSharedPicture(db, "Photos\\JP3.png", bytes);
        }
        session().store = {StoreSettings::Kind::Server, address, "北门"};
        session().MainDb = ServerStore::open(address);
        QVERIFY(w.load());
        QFile file(session().AppPath + "Photos/JP3.png");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
    }
};

QTEST_MAIN(ServerDrawTest)
#include "tst_serverdraw.moc"
