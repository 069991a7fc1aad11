// Draws by ticket: which codes may start a draw, the claim that spends one of the
// participant's draws with the win, and the void that gives the place and, as chosen, the
// draw back, on a file and on a server.
#include "core/draw/drawclaim.h"
#include "core/draw/drawreplay.h"
#include "core/people/participantstore.h"
#include "core/people/ticketcheck.h"
#include "core/people/ticketmode.h"
#include "data/dberror.h"
#include "data/schema.h"
#include "support/freshserverdb.h"
#include "support/pgserver.h"
#include "support/stationsdraw.h"
#include "support/tempprogramfolder.h"

#include <QtTest>

#include <memory>

namespace
{

// Every claim uses this one time, so expected refusal texts can name it, as the "used up, wins
// named" row does.
const QString someTime = QStringLiteral("2026-12-13 10:00:00");

// JXNum holds the prize's places left: claims take one, and a void gives one back. OrderNum simply
// reuses the id.
void addPrize(const Database &db, int id, const QString &level, const QString &name, int places)
{
    db.exec("INSERT INTO JPList (ID, JXName, JXNum, JXGroup, JPName, OrderNum)"
            " VALUES (?, ?, ?, 1, ?, ?)",
            {id, level, places, name, id});
}

qint64 number(const Database &db, const QString &sql, const QVariantList &values = {})
{
    // Reads the first column of the result as a 64-bit number, for counts and single values.
    return db.query(sql, values).value(0).toLongLong();
}

} // namespace

// The store of the row's kind, named `db`; a server row is skipped where no server can run.
#define STORE(db)                                                                                  \
    QFETCH_GLOBAL(bool, onServer);                                                                 \
    if (onServer && !m_serverMissing.isEmpty())                                                    \
        QSKIP(qPrintable(m_serverMissing));                                                        \
    const Database &db = store(onServer)

// Each test runs twice through the global rows, once on a file store and once on a server
// database.
class TicketDrawTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PgServer> m_server;
    // Non-empty when no PostgreSQL server can run; STORE then skips the server rows with this
    // text.
    QString m_serverMissing;
    // A fresh program folder per test, made in store() and dropped in cleanup().
    std::unique_ptr<TempProgramFolder> m_folder;
    // Kept as a member so the server connection outlives store() and stays open for the whole
    // test.
    Database m_serverDb;
    // Kept so a test can open more connections to the same fresh database, as a second station
    // would.
    ServerAddress m_address;

    // Replaces the program folder on every call, so each test calls it once, through STORE. The
    // server path makes a fresh database and upgrades it to the main schema before handing it out.
    const Database &store(bool onServer)
    {
        m_folder = std::make_unique<TempProgramFolder>();
        if (!onServer)
            return m_folder->mainDb();
        m_address = freshServerAddress(*m_server);
        m_serverDb = ServerStore::open(m_address);
        Schema::upgradeMainDb(m_serverDb);
        return m_serverDb;
    }

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("file") << false;
        QTest::newRow("server") << true;
    }
    void initTestCase()
    {
        // When no server can run, m_server stays null and only the server rows are skipped.
        m_serverMissing = PgServer::unavailableReason();
        if (!m_serverMissing.isEmpty())
            return;
        m_server = std::make_unique<PgServer>();
        // A server that was available but failed to start fails the whole case with its error.
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
    }
    void cleanup()
    {
        // Both are reset after each test so the next store() starts from nothing.
        m_serverDb = {};
        m_folder.reset();
    }

    // Both modes are off and codes masked until the operator changes them.
    void modeIsOffUntilSaved()
    {
        STORE(db);
        QCOMPARE(TicketMode::read(db), TicketMode{});
        TicketMode::write(db, {true, false});
        // Writing again replaces the row rather than adding one, as the count of 1 below shows.
        TicketMode::write(db, {true, true});
        QCOMPARE(TicketMode::read(db), (TicketMode{true, true}));
        // Given only two fields, the third field, masking, defaults to on.
        QVERIFY(TicketMode::read(db).maskCodes);
        TicketMode::write(db, {true, true, false});
        QCOMPARE(TicketMode::read(db), (TicketMode{true, true, false}));
        QCOMPARE(number(db, "SELECT count(*) FROM DrawMode"), 1);
        // A row written before the switch existed masks.
        db.exec("DELETE FROM DrawMode");
        // This row sets only TicketMode and WalkIn, so read() must supply masking as true.
        db.exec("INSERT INTO DrawMode (TicketMode, WalkIn) VALUES (1, 0)");
        QCOMPARE(TicketMode::read(db), (TicketMode{true, false, true}));
    }

    void checkCodes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("walkIn");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("acceptedCode");
        QTest::newRow("ok") << "A1" << false << ""
                            << "A1";
        // Leading blanks, a tab and the trailing CR LF are stripped before the lookup.
        QTest::newRow("blanks and the scanner's line end") << " \tA1\r\n"
                                                           << false << ""
                                                           << "A1";
        // Allowing walk-ins does not let an empty code through.
        QTest::newRow("nothing typed") << "   " << true << "请输入编号"
                                       << "";
        QTest::newRow("unknown") << "Z9" << false << "编号 Z9 不在参与者名单中"
                                 << "";
        // With walk-ins allowed, an unknown code is added on the spot with one draw, as the check
        // below requires.
        QTest::newRow("unknown, registered on the spot") << " Z9 " << true << ""
                                                         << "Z9";
        // B2 has one draw and one claim, so the refusal lists its win with level, prize and time.
        QTest::newRow("used up, wins named")
            << "B2" << false << "编号 B2 的抽奖次数已用完: 二等奖 电饭煲 (2026-12-13 10:00:00)"
            << "";
        // C3 was given no draws at all, so there is no win to list.
        QTest::newRow("used up without wins") << "C3" << true << "编号 C3 的抽奖次数已用完"
                                              << "";
        QTest::newRow("used up, the win voided") << "D4" << false << "编号 D4 的抽奖次数已用完"
                                                 << "";
    }
    void checkCodes()
    {
        QFETCH(QString, typed);
        QFETCH(bool, walkIn);
        QFETCH(QString, refusal);
        QFETCH(QString, acceptedCode);
        STORE(db);
        addPrize(db, 1, "二等奖", "电饭煲", 3);
        // The fields run code, name, group, entries, used; A1 has 2 draws with 1 used, leaving
        // one.
        ParticipantStore::add(db, {"A1", "张三", "", 2, 1});
        const int b = ParticipantStore::add(db, {"B2", "李四", "", 1, 0});
        ParticipantStore::add(db, {"C3", "", "", 0, 0});
        DrawClaim::Session session = DrawClaim::create();
        // The session is stored before any claim is made against it.
        DrawClaim::store(db, session, someTime);
        QVERIFY(DrawClaim::claim(db, session, someTime, {b, "B2"}));
        // Its win voided, the draw not given back: no win to name.
        const int d = ParticipantStore::add(db, {"D4", "", "", 1, 0});
        QVERIFY(DrawClaim::claim(db, session, someTime, {d, "D4"}));
        // Voiding with false keeps D4's draw spent while removing its win.
        QCOMPARE(DrawClaim::voidLast(db, session, someTime, {"放弃", false}).refusal, QString());
        const int before = ParticipantStore::count(db);

        const TicketCheck::Outcome outcome = TicketCheck::check(db, typed, walkIn);
        QCOMPARE(outcome.refusal, refusal);
        QCOMPARE(outcome.participant.has_value(), !acceptedCode.isEmpty());
        if (outcome.participant)
            QCOMPARE(outcome.participant->values.code, acceptedCode);
        QCOMPARE(ParticipantStore::count(db), before + int(outcome.added));
        if (outcome.added)
            QCOMPARE(outcome.participant->values.entries, 1);
    }

    // The win and the spent draw go together; the last draw spent, the claim is refused
    // and changes nothing at all.
    void claimSpendsADraw()
    {
        STORE(db);
        addPrize(db, 5, "一等奖", "电视机", 4);
        const int id = ParticipantStore::add(db, {"T1", "王五", "一组", 2, 0});
        DrawClaim::Session session = DrawClaim::create();
        DrawClaim::store(db, session, someTime);
        const DrawClaim::Holder holder{id, "T1"};
        // Two entries give two claims, and each LuckList row records the participant who won it.
        for (int i = 0; i < 2; ++i) {
            const auto claimed = DrawClaim::claim(db, session, someTime, holder);
            QVERIFY(claimed);
            QCOMPARE(number(db, "SELECT ParticipantID FROM LuckList WHERE ID = ?",
                            {claimed->luckListId}),
                     id);
        }
        const Participant p = *ParticipantStore::findByCode(db, "T1");
        QCOMPARE(p.values.used, 2);
        // The participant now carries the prize it won.
        QCOMPARE(p.prizeId, 5);
        // Saved to show that the refused claim does not advance the session counter.
        const qint64 next = session.nextCounter;
        try {
            DrawClaim::claim(db, session, someTime, holder);
            QFAIL("a used-up ticket was drawn");
        } catch (const DbError &e) {
            QCOMPARE(e.description(), QString("编号 T1 的抽奖次数已用完"));
        }
        QCOMPARE(session.nextCounter, next);
        // The prize's 4 places went to 2 over two claims; the refused third claim left it at 2.
        QCOMPARE(number(db, "SELECT JXNum FROM JPList WHERE ID = 5"), 2);
        QCOMPARE(number(db, "SELECT count(*) FROM LuckList"), 2);
        QCOMPARE(number(db, "SELECT count(*) FROM DrawLog"), 2);
        // A draw for nobody in particular still goes.
        QVERIFY(DrawClaim::claim(db, session, someTime));
        QCOMPARE(number(db, "SELECT count(*) FROM LuckList WHERE ParticipantID = 0"), 1);
    }

    // The winner is absent: the last draw is voided, by two stations at once. The place
    // comes back once, the participant's draw as the operator chose, and the redraw is the
    // session's next draw; the log checks out with the void in it.
    void voidGivesBackOnce_data()
    {
        QTest::addColumn<bool>("keepDraw");
        QTest::newRow("draw kept") << true;
        QTest::newRow("draw lost") << false;
    }
    void voidGivesBackOnce()
    {
        QFETCH(bool, keepDraw);
        STORE(db);
        addPrize(db, 5, "二等奖", "电饭煲", 3);
        const int id = ParticipantStore::add(db, {"V1", "", "", 1, 0});
        // A second connection to the same store: the same Data.db file, or a new connection to the
        // same server database.
        const Database other =
            onServer ? ServerStore::open(m_address) : Database::open(m_folder->file("db/Data.db"));
        DrawClaim::Session session = DrawClaim::create();
        DrawClaim::store(db, session, someTime);
        const auto claimed = DrawClaim::claim(db, session, someTime, {id, "V1"});
        QVERIFY(claimed);
        QCOMPARE(number(db, "SELECT JxID FROM UserList WHERE ID = ?", {id}), 5);
        QCOMPARE(db.query("SELECT Participant FROM DrawLog").value(0).toString(), QString("V1"));
        // The other station's copy of the session, on its own connection.
        DrawClaim::Session copy = session;
        const QString voidTime = QStringLiteral("2026-12-13 10:05:00");
        const DrawClaim::Voided first =
            DrawClaim::voidLast(db, session, voidTime, {QStringLiteral("放弃"), keepDraw});
        // The void that arrives second is refused, because the draw was already voided by the
        // first.
        const DrawClaim::Voided second = DrawClaim::voidLast(other, copy, voidTime, {});
        QCOMPARE(first.refusal, QString());
        QCOMPARE(first.prizeId, 5);
        QCOMPARE(second.refusal, QString("这次抽奖已经作废"));
        // The places go from 2 back to 3, returned once even though two voids were tried.
        QCOMPARE(number(db, "SELECT JXNum FROM JPList WHERE ID = 5"), 3);
        QCOMPARE(number(db, "SELECT count(*) FROM LuckList WHERE VoidTime = ? AND VoidReason = ?",
                        {voidTime, "放弃"}),
                 1);
        QCOMPARE(number(db, "SELECT count(*) FROM DrawEvent WHERE Kind = 'void'"), 1);
        // Used drops from 1 to 0 only when the draw is given back; the win's JxID is cleared
        // either way.
        QCOMPARE(number(db, "SELECT Used FROM UserList WHERE ID = ?", {id}), keepDraw ? 0 : 1);
        QCOMPARE(number(db, "SELECT JxID FROM UserList WHERE ID = ?", {id}), 0);
        // Nothing left to void until the next draw lands.
        QCOMPARE(DrawClaim::voidLast(db, session, voidTime, {}).refusal,
                 QString("本场还没有可以作废的抽奖"));

        // With the draw kept, the participant redraws as the session's counter 2. Without it, the
        // claim throws the used-up error and a holderless draw takes the place instead. Both ways,
        // the places go from 3 to 2.
        try {
            const auto redrawn = DrawClaim::claim(db, session, someTime, {id, "V1"});
            QVERIFY(keepDraw);
            QCOMPARE(redrawn->counter, qint64(2));
            QVERIFY(!redrawn->changed);
        } catch (const DbError &e) {
            QVERIFY2(!keepDraw, qPrintable(e.description()));
            QVERIFY(DrawClaim::claim(db, session, someTime));
        }
        QCOMPARE(number(db, "SELECT JXNum FROM JPList WHERE ID = 5"), 2);
        DrawClaim::close(db, session, someTime);
        const DrawReplay::Report report = DrawReplay::checkAll(db).first();
        QVERIFY2(report.passed(), qPrintable(report.failures.join('\n')));
        // The replay notes the void with draw 1, the prize, the reason and the void time.
        QVERIFY(report.notes.contains("作废: 第 1 次抽奖 电饭煲 放弃 (2026-12-13 10:05:00)"));
    }

    // Eight stations at once for one ticket's last draw: exactly one gets it.
    void lastDrawOfATicketGoesOnce()
    {
        STORE(db);
        if (!onServer)
            QSKIP("stations race on a server");
        addPrize(db, 1, "三等奖", "雨伞", 20);
        // R1 has 3 draws with 2 used, so exactly one draw is left for eight stations to race for.
        const int id = ParticipantStore::add(db, {"R1", "", "", 3, 2});
        constexpr int stations = 8;
        const StationsOutcome outcome = drawTogether(m_address, stations, 1, {id, "R1"});
        QCOMPARE(outcome.claimed, 1);
        QCOMPARE(outcome.errors.size(), stations - 1);
        for (const QString &error : outcome.errors)
            QCOMPARE(error, QString("编号 R1 的抽奖次数已用完"));
        QCOMPARE(number(db, "SELECT Used FROM UserList WHERE ID = ?", {id}), 3);
        QCOMPARE(number(db, "SELECT count(*) FROM LuckList WHERE ParticipantID = ?", {id}), 1);
        // One place is taken, 20 to 19, matching the single successful claim.
        QCOMPARE(number(db, "SELECT JXNum FROM JPList WHERE ID = 1"), 19);
    }
};

QTEST_GUILESS_MAIN(TicketDrawTest)
#include "tst_ticketdraw.moc"
