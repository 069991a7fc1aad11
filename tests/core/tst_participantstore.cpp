/*
 * Tests ParticipantStore, the participant list in the main database. The global data rows run
 * every test twice: once on a program folder's own database file and once on a freshly made server
 * database. The STORE macro fetches the row's kind, skips server rows when initTestCase found no
 * server, and hands each test a newly built store. cleanup drops both stores afterwards, so no row
 * sees another row's data. The tests cover adding, editing, removing, unique codes, text search,
 * all-or-nothing import, and the upgrade that gives old rows codes.
 */
#include "core/people/participantstore.h"
#include "core/people/peopletable.h"
#include "data/dberror.h"
#include "data/schema.h"
#include "data/sqldialect.h"
#include "support/freshserverdb.h"
#include "support/pgserver.h"
#include "support/tempprogramfolder.h"
#include "support/versionzero.h"

#include <QtTest>

#include <memory>

namespace
{

// Collects each participant's code in list order, so comparisons also catch wrong ordering.
QStringList codesOf(const QList<Participant> &people)
{
    QStringList codes;
    for (const Participant &p : people)
        codes << p.values.code;
    return codes;
}

} // namespace

// The store of the row's kind, named `db`; a server row is skipped where no server can run.
#define STORE(db)                                                                                  \
    QFETCH_GLOBAL(bool, onServer);                                                                 \
    if (onServer && !m_serverMissing.isEmpty())                                                    \
        QSKIP(qPrintable(m_serverMissing));                                                        \
    const Database &db = store(onServer)

// The participant list does the same on the program folder's file and on the server.
class ParticipantStoreTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PgServer> m_server;
    // Empty when a server can run; otherwise it holds the reason, which becomes the skip message.
    QString m_serverMissing;
    std::unique_ptr<TempProgramFolder> m_folder;
    // Kept as a member so the server database outlives store(); cleanup resets it.
    Database m_serverDb;

    // A store of the newest version.
    const Database &store(bool onServer)
    {
        // A new program folder replaces any previous one, even for server rows.
        m_folder = std::make_unique<TempProgramFolder>();
        if (!onServer)
            return m_folder->mainDb();
        // The fresh server database is brought to the newest version, like the folder's file.
        m_serverDb = freshServerDb(*m_server);
        Schema::upgradeMainDb(m_serverDb);
        return m_serverDb;
    }

private slots:
    // Global data makes each test function run once per row: once on the file and once on the
    // server.
    void initTestCase_data()
    {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("file") << false;
        QTest::newRow("server") << true;
    }
    void initTestCase()
    {
        // m_server stays null when a server is missing; the STORE macro skips server rows before
        // store() would use it.
        m_serverMissing = PgServer::unavailableReason();
        if (!m_serverMissing.isEmpty())
            return;
        m_server = std::make_unique<PgServer>();
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
    }
    void cleanup()
    {
        m_serverDb = {};
        m_folder.reset();
    }

    void addEditDeleteAndWins()
    {
        STORE(db);
        // Prize 7 is inserted directly so a participant can be linked to it and the list can show
        // its name.
        db.exec("INSERT INTO JPList (ID, JPName, JXNum, JXGroup, OrderNum) VALUES (7, '电视', 1, "
                "1, 1)");
        // Code and name are trimmed when stored: " A001 " becomes "A001" and " 张三 " becomes "张三".
        const int a = ParticipantStore::add(db, {"  A001 ", " 张三 ", "销售部", 2, 0});
        const int b = ParticipantStore::add(db, {"13812345678", "李四", "", 1, 1});
        // Ids are handed out one after another.
        QCOMPARE(b, a + 1);
        // Setting JxID links participant b to prize 7, which list() reports as the prize name.
        db.exec("UPDATE UserList SET JxID = 7 WHERE ID = ?", {b});

        QList<Participant> all = ParticipantStore::list(db);
        QCOMPARE(codesOf(all), (QStringList{"A001", "13812345678"}));
        QCOMPARE(all.at(0).values, (ParticipantValues{"A001", "张三", "销售部", 2, 0}));
        QCOMPARE(all.at(1).prize, QString("电视"));
        QCOMPARE(PeopleTable::cell(all.at(1), PeopleTable::Prize), QString("电视"));

        ParticipantStore::update(db, a, {"A002", "张三丰", "研发部", 3, 1});
        QCOMPARE(ParticipantStore::findByCode(db, "A002")->values.name, QString("张三丰"));
        // After the code changed, the old code is no longer found.
        QVERIFY(!ParticipantStore::findByCode(db, "A001"));
        // Editing a participant without changing the code is no clash with itself.
        ParticipantStore::update(db, a, {"A002", "张三丰", "研发部", 3, 2});

        ParticipantStore::remove(db, {a});
        QCOMPARE(codesOf(ParticipantStore::list(db)), QStringList{"13812345678"});
        QCOMPARE(ParticipantStore::count(db), 1);
    }

    void codesAreUniqueAndNeeded_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("asEdit");
        QTest::addColumn<QString>("message");
        // Messages are checked with contains. The code is trimmed before the clash check, so "
        // T1\t" is reported as T1.
        QTest::newRow("taken on add") << "T1" << false << "编号“T1”已在名单中";
        QTest::newRow("taken after trimming") << " T1\t" << false << "编号“T1”已在名单中";
        QTest::newRow("taken on edit") << "T1" << true << "编号“T1”已在名单中";
        // A code made only of blanks is empty after trimming and is refused.
        QTest::newRow("empty") << "   " << false << "编号不能为空";
    }
    void codesAreUniqueAndNeeded()
    {
        QFETCH(QString, code);
        QFETCH(bool, asEdit);
        QFETCH(QString, message);
        STORE(db);
        ParticipantStore::add(db, {"T1", "甲", "", 1, 0});
        const int other = ParticipantStore::add(db, {"T2", "乙", "", 1, 0});
        try {
            if (asEdit)
                ParticipantStore::update(db, other, {code, "乙", "", 1, 0});
            else
                ParticipantStore::add(db, {code, "丙", "", 1, 0});
            QFAIL("stored");
        } catch (const DbError &e) {
            QVERIFY2(e.description().contains(message), qPrintable(e.description()));
        }
        // After any refusal only T1 and T2 remain, so a failed add or edit stores nothing.
        QCOMPARE(codesOf(ParticipantStore::list(db)), (QStringList{"T1", "T2"}));
    }

    void searchMatchesTextOnly_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("everyone") << "" << QStringList{"A-1", "B_2", "C%3", "D4"};
        QTest::newRow("code part") << "_2" << QStringList{"B_2"};
        // % and _ are LIKE wildcards, yet here they match only themselves, through likePattern's
        // escaping.
        QTest::newRow("percent is a character") << "%" << QStringList{"C%3"};
        QTest::newRow("underscore is a character") << "_" << QStringList{"B_2"};
        // The backslash matches D4's group "a\b" literally.
        QTest::newRow("backslash") << "\\" << QStringList{"D4"};
        QTest::newRow("name") << "王" << QStringList{"A-1", "C%3"};
        // "it部" finds the group "IT部", so letter case is ignored.
        QTest::newRow("group, any case") << "it部" << QStringList{"B_2"};
        // A quote in the search is taken as text and finds the name "o'brien".
        QTest::newRow("quote") << "o'b" << QStringList{"D4"};
        QTest::newRow("nobody") << "无此人" << QStringList{};
    }
    void searchMatchesTextOnly()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        STORE(db);
        ParticipantStore::addAll(db, {{"A-1", "王一", "销售部", 1, 0},
                                      {"B_2", "李二", "IT部", 1, 0},
                                      {"C%3", "王三", "", 1, 0},
                                      {"D4", "o'brien", "a\\b", 1, 0}});
        QCOMPARE(codesOf(ParticipantStore::list(db, search)), found);
        QCOMPARE(ParticipantStore::count(db, search), found.size());
    }

    void importIsAllOrNothing()
    {
        STORE(db);
        ParticipantStore::add(db, {"X", "", "", 1, 0});
        // addAll returns the number of rows added; " P2 " is trimmed, and 0 entries is accepted.
        QCOMPARE(ParticipantStore::addAll(db, {{"P1", "甲", "", 2, 0}, {" P2 ", "乙", "", 0, 0}}),
                 2);
        QCOMPARE(ParticipantStore::findByCode(db, "P2")->values.entries, 0);
        // A sheet without name or group columns gives no texts at all.
        ParticipantStore::addAll(db, {{"P4", QString(), QString(), 1, 0}});
        // P4 is removed again so the count below stays at 3: X, P1 and P2.
        ParticipantStore::remove(db, {ParticipantStore::findByCode(db, "P4")->id});
        // Another station stored a code since the preview: nothing of the import is kept.
        for (const QList<ParticipantValues> &rows :
             {QList<ParticipantValues>{{"P3", "", "", 1, 0}, {"X", "", "", 1, 0}},
              QList<ParticipantValues>{{"P3", "", "", 1, 0}, {"P3", "", "", 1, 0}},
              QList<ParticipantValues>{{"P3", "", "", 1, 0}, {"", "", "", 1, 0}}}) {
            // The three batches clash with the stored X, repeat a code within the batch, and carry
            // an empty code; the valid P3 before each is not kept.
            QVERIFY_THROWS_EXCEPTION(DbError, ParticipantStore::addAll(db, rows));
            QCOMPARE(ParticipantStore::count(db), 3);
        }
    }

    void upgradeGivesOldRowsTheirIdAsCode()
    {
        STORE(db);
        // The drop helpers and setVersion(5) turn the new store back into a version-5 database
        // before old rows are inserted.
        dropVoidParts(db);
        dropDrawChainParts(db);
        dropParticipantColumns(db);
        dropTicketParts(db);
        SqlDialect::setVersion(db, 5);
        db.exec("INSERT INTO UserList (ID, JxID) VALUES (3, 0), (12, 4)");
        Schema::upgradeMainDb(db);
        const QList<Participant> all = ParticipantStore::list(db);
        // Each old row gets its id as text for its code.
        QCOMPARE(codesOf(all), (QStringList{"3", "12"}));
        // Upgraded rows get an empty name and group and 1 entry.
        QCOMPARE(all.at(1).values, (ParticipantValues{"12", "", "", 1, 0}));
        QCOMPARE(all.at(1).prizeId, 4);
        // The next id continues after the highest old id, 12.
        QCOMPARE(ParticipantStore::add(db, {"N1", "", "", 1, 0}), 13);
        // The code "12" is now taken by the upgraded row, so adding it again must throw.
        QVERIFY_THROWS_EXCEPTION(DbError, ParticipantStore::add(db, {"12", "", "", 1, 0}));
    }

    void likePatternEscapes()
    {
        // likePattern puts a backslash before %, _ and \, then wraps the result in %: a%b_c\d
        // becomes %a\%b\_c\\d%.
        QCOMPARE(ParticipantStore::likePattern("a%b_c\\d"), QString("%a\\%b\\_c\\\\d%"));
    }
};

QTEST_GUILESS_MAIN(ParticipantStoreTest)
#include "tst_participantstore.moc"
