// The draw log as a whole: the committed prizes and their changes, the chain to each
// session's end, the sessions and records around them, the sealed seed of a running session
// and the audience's number. Each edit of a real log is found and told in words.
#include "core/draw/drawclaim.h"
#include "core/draw/drawexport.h"
#include "core/draw/drawreplay.h"
#include "core/draw/drawseal.h"
#include "data/database.h"
#include "data/schema.h"
#include "support/tempprogramfolder.h"
#include "support/versionzero.h"

#include <QLockFile>
#include <QStandardPaths>

#include <QtTest>

namespace
{

// Every store, claim and close uses this one time text, so timestamps never differ between runs
// and the checks see only the edits each row makes.
const QString someTime = QStringLiteral("2026-12-13 10:00:00");

// A session with a known seed, stored.
DrawClaim::Session fixedSession(const Database &db, char fill = '\x2a')
{
    DrawClaim::Session session = DrawClaim::create();
    // A fixed fill replaces the random seed so each session is reproducible, and the hash is
    // recomputed from it so the stored hash still matches the seed.
    session.seed = QByteArray(DrawProof::seedSize, fill);
    session.seedHash = DrawProof::sha256(session.seed);
    DrawClaim::store(db, session, someTime);
    return session;
}

void claim(const Database &db, DrawClaim::Session &session, int draws)
{
    for (int i = 0; i < draws; ++i) {
        // claim returns false once nothing is left to draw; the test is stopped then, because
        // every caller counts on exactly this many draws being logged.
        if (!DrawClaim::claim(db, session, someTime))
            qFatal("nothing left to draw");
    }
}

// Five sessions: three draws; one draw, a restock with a new weight, one draw; two draws;
// one left before its first draw; two draws and the program killed.
void drawFiveSessions(const TempProgramFolder &folder)
{
    const Database &db = folder.mainDb();
    folder.addPrize(7, "电视机", 20, 2);
    folder.addPrize(8, "雨伞", 20, 1);
    // Each session gets its own fill, 1 to 5, so no two sessions share a seed.
    DrawClaim::Session s = fixedSession(db, 1);
    claim(db, s, 3);
    DrawClaim::close(db, s, someTime);
    s = fixedSession(db, 2);
    claim(db, s, 1);
    // The prize table changes between session 2's two draws; the unedited row expects the check to
    // report this as a change after the first draw and still pass.
    db.exec("UPDATE JPList SET JXNum = JXNum + 3, JXGroup = 3 WHERE ID = 8");
    claim(db, s, 1);
    DrawClaim::close(db, s, someTime);
    s = fixedSession(db, 3);
    claim(db, s, 2);
    DrawClaim::close(db, s, someTime);
    s = fixedSession(db, 4);
    // Session 4 is closed without a draw, the case the check reports as left before the first
    // draw.
    DrawClaim::close(db, s, someTime);
    // Never closed: the window's lock goes with the process.
    s = fixedSession(db, 5);
    // Session 5 keeps two draws and no close; tamperedLogs expects its seed to be revealed unless
    // the key file has been removed.
    claim(db, s, 2);
}

QStringList allLines(const QList<DrawReplay::Report> &reports)
{
    QStringList lines;
    for (const DrawReplay::Report &r : reports)
        lines << r.summary << r.failures << r.flags << r.notes;
    return lines;
}

bool allPassed(const QList<DrawReplay::Report> &reports)
{
    // The log passes only when every report passes, so a single failing session fails the whole
    // log.
    return std::all_of(reports.cbegin(), reports.cend(),
                       [](const DrawReplay::Report &r) { return r.passed(); });
}

QString keyFile()
{
    // Removing this file before checking is how a row stands for a session sealed under another
    // user's key.
    return DrawSeal::folder() + "/draw-seal.key";
}

} // namespace

class DrawLogTest : public QObject
{
    Q_OBJECT

private slots:
    // Test mode moves the standard locations to a test area, so the seal folder is not the user's
    // real one.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Each test starts with no key file, so a key made in one test is never reused by the next.
    void init() { QFile::remove(keyFile()); }

    void tamperedLogs_data()
    {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<bool>("otherKey");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("passes");
        // Finds the record of session 3's second draw, which one row deletes together with its log
        // entry.
        const QString lastDrawRecord =
            "(SELECT LuckListID FROM DrawLog WHERE SessionID = 3 AND Counter = 2)";
        QTest::newRow("restock logged as a change")
            << QStringList{} << false << "第 1 次抽奖后奖项已变更 (抽奖承诺: " << true;
        // Deleting every event also removes the logged restock, so the second draw of session 2 no
        // longer matches the committed prizes.
        QTest::newRow("weight changed for one draw, no change logged")
            << QStringList{"DELETE FROM DrawEvent"} << false << "第 2 次抽奖: 与承诺的奖项不符"
            << false;
        QTest::newRow("committed list edited")
            << QStringList{"UPDATE DrawSession SET Prizes = '8:5:20,7:2:20' WHERE ID = 1"} << false
            << "抽奖承诺与种子哈希或承诺的奖项不符" << false;
        QTest::newRow("session row deleted")
            << QStringList{"DELETE FROM DrawSession WHERE ID = 2"} << false
            << "第 2 场的抽奖日志还在,场次记录却已被删除" << false;
        QTest::newRow("record added")
            << QStringList{"INSERT INTO LuckList (jpID, jpTime) VALUES (7, '2026-12-13 10:00:00')"}
            << false << "没有对应的抽奖日志(记录是另外添加的)" << false;
        // Records, log, events and the session row of session 2 all go, so nothing is inconsistent
        // except the gap in the session numbers.
        QTest::newRow("whole session deleted")
            << QStringList{"DELETE FROM LuckList WHERE ID IN"
                           " (SELECT LuckListID FROM DrawLog WHERE SessionID = 2)",
                           "DELETE FROM DrawLog WHERE SessionID = 2",
                           "DELETE FROM DrawEvent WHERE SessionID = 2",
                           "DELETE FROM DrawSession WHERE ID = 2"}
            << false << "第 2 场抽奖的场次记录缺失(场次编号不连续)" << false;
        // Record and log entry go together, so the two still agree with each other, but the log
        // holds 1 draw against the 2 counted at close.
        QTest::newRow("last draw and its record deleted")
            << QStringList{"DELETE FROM LuckList WHERE ID = " + lastDrawRecord,
                           "DELETE FROM DrawLog WHERE SessionID = 3 AND Counter = 2"}
            << false << "结束时记下 2 次抽奖,日志中却有 1 次" << false;
        QTest::newRow("draw duplicated")
            << QStringList{"INSERT INTO DrawLog (ID, SessionID, Counter, Prizes, ArrayHash,"
                           " PickedIndex, PrizeID, LuckListID, Time)"
                           " SELECT 100, SessionID, 3, Prizes, ArrayHash, PickedIndex, PrizeID,"
                           " LuckListID, Time FROM DrawLog WHERE SessionID = 3 AND Counter = 2"}
            << false << "在抽奖日志中出现了 2 次" << false;
        // Counter -1 is a scratch value, so the swap takes three steps without the two rows ever
        // holding the same counter; only the chain order breaks.
        QTest::newRow("counters swapped")
            << QStringList{"UPDATE DrawLog SET Counter = -1 WHERE SessionID = 1 AND Counter = 1",
                           "UPDATE DrawLog SET Counter = 1 WHERE SessionID = 1 AND Counter = 2",
                           "UPDATE DrawLog SET Counter = 2 WHERE SessionID = 1 AND Counter = -1"}
            << false << "日志的哈希链与结束时记下的不符(日志被修改)" << false;
        QTest::newRow("seed of an ended session taken out")
            << QStringList{"UPDATE DrawSession SET Seed = '' WHERE ID = 1"} << false
            << "本场已经结束,种子却没有公开,已被修改" << false;
        // Rows with no edits show what the untouched log reports: the restock, session 4 and the
        // killed session 5, all passing.
        QTest::newRow("left before the first draw")
            << QStringList{} << false << DrawReplay::leftBeforeFirstDraw << true;
        QTest::newRow("killed, revealed by the same key")
            << QStringList{} << false << "本场中断: 没有正常结束(程序可能被中断),已记下的 2 次"
            << true;
        // Only this row removes the key file, so the open session's seed cannot be unsealed and
        // stays secret.
        QTest::newRow("killed, another user's key")
            << QStringList{} << true << "种子尚未公开(本场由另一用户或另一台电脑进行)" << true;
    }
    void tamperedLogs()
    {
        QFETCH(QStringList, edits);
        QFETCH(bool, otherKey);
        QFETCH(QString, expected);
        QFETCH(bool, passes);
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        drawFiveSessions(folder);
        // Edits run in list order; the whole-session row needs this, because its first statement
        // finds records through DrawLog rows that a later statement deletes.
        for (const QString &edit : std::as_const(edits))
            db.exec(edit);
        if (otherKey)
            QVERIFY(QFile::remove(keyFile()));

        const QList<DrawReplay::Report> reports = DrawReplay::checkAll(db);
        const QStringList lines = allLines(reports);
        // The expected text need only appear inside some line; on failure every line is printed to
        // show what was found.
        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                             [&](const QString &l) { return l.contains(expected); }),
                 qPrintable(lines.join('\n')));
        QVERIFY2(allPassed(reports) == passes, qPrintable(lines.join('\n')));
        // The session left before its first draw heads the words, whatever else is found.
        QVERIFY(DrawReplay::describe(reports).startsWith("需要注意:\n第 4 场: " +
                                                         DrawReplay::leftBeforeFirstDraw));
        // Session 5 counts as revealed once its Seed holds 64 characters; before the check runs it
        // is empty, and only the check could have filled it.
        const bool revealed =
            db.query("SELECT Seed FROM DrawSession WHERE ID = 5").value(0).toString().size() == 64;
        QCOMPARE(revealed, !otherKey);
    }

    // While the session runs its seed is only stored sealed, and no copy of the program gives
    // it away; the same key unseals it.
    void sealedWhileRunning()
    {
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(7, "电视机", 5, 2);
        folder.addPrize(8, "雨伞", 5, 1);
        DrawClaim::Session session = fixedSession(db);
        claim(db, session, 1);
        const RecordSet row =
            db.query("SELECT Seed, SealedSeed, KeyID FROM DrawSession WHERE ID = ?", {session.id});
        // While the session runs, the clear seed column stays empty.
        QCOMPARE(row.value(0).toString(), QString(""));
        const QByteArray sealed = QByteArray::fromHex(row.value(1).toString().toLatin1());
        QCOMPARE(sealed.size(), DrawProof::seedSize);
        QVERIFY(sealed != session.seed);
        const DrawSeal::Key key = DrawSeal::userKey();
        QCOMPARE(row.value(2).toString(), key.id);
        // Sealing the sealed bytes again with the same key and seed hash returns the seed, so one
        // call both seals and unseals.
        QCOMPARE(DrawSeal::seal(key, sealed, session.seedHash), session.seed);
        const QFile::Permissions others = QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                          QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther;
        // Only owner bits may be set on the key file and its folder; any group or other bit makes
        // the comparison fail.
        QCOMPARE(QFile::permissions(keyFile()) & others, QFile::Permissions());
        QCOMPARE(QFile::permissions(DrawSeal::folder()) & others, QFile::Permissions());

        // Another copy of the program: no file, and the check says it runs.
        QCOMPARE(DrawExport::prepare(db, session.id, 0).refusal, DrawExport::runningMessage);
        QVERIFY(DrawReplay::checkAll(db).first().heading.contains("正在进行"));
        QCOMPARE(DrawReplay::checkAll(db).first().summary,
                 QString("正在进行,已抽 1 次;种子在本场结束前保密,结束后才能验证"));

        // The window killed: the lock goes, but another copy that holds it still counts.
        const QString keyId = key.id;
        const qint64 id = session.id;
        const QByteArray seed = session.seed;
        // Resetting the session object stands for the killed window; the values needed later are
        // copied out first.
        session = {};
        {
            // A separate QLockFile on the session's lock path acts as another running copy; export
            // stays refused until the scope ends and the lock is released.
            QLockFile other(DrawSeal::lockPath(keyId, id));
            QVERIFY(other.tryLock(0));
            QCOMPARE(DrawExport::prepare(db, id, 0).refusal, DrawExport::runningMessage);
        }
        // With no lock held, the broken-off session exports, marked broken off and ending with its
        // revealed seed.
        const DrawExport::Prepared file = DrawExport::prepare(db, id, 0);
        QVERIFY2(file.refusal.isEmpty(), qPrintable(file.refusal));
        QVERIFY(file.text.contains("\nbroken-off\t1\n"));
        QVERIFY(file.text.endsWith("\nseed\t" + seed.toHex() + "\n"));
    }

    // The store's file is its owner's alone once the program opens it.
    void databaseFileIsPrivate()
    {
        TempProgramFolder folder;
        const QString path = folder.file("db/Data.db");
        // The file starts readable by group and others, so the check shows that opening narrows it
        // to owner read and write.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                        QFile::ReadOther);
        Database db = Database::open(Database::connectionTextFor(path));
        const QFile::Permissions mode = QFile::permissions(path);
        QVERIFY(mode.testFlags(QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(!(mode & (QFile::ReadGroup | QFile::ReadOther)));
    }

    void audienceNumber_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<bool>("taken");
        QTest::newRow("one digit") << "0" << true;
        QTest::newRow("eighteen digits") << "123456789012345678" << true;
        // Eighteen digits are accepted and nineteen refused, which sets the length limit.
        QTest::newRow("nineteen digits") << "1234567890123456789" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("sign") << "-12" << false;
        QTest::newRow("space") << "12 3" << false;
        // Full-width digits are refused, so only ASCII 0 to 9 count.
        QTest::newRow("full-width digit") << "１２" << false;
    }
    // The number changes the picks, the check redoes them with it, and a second number or one
    // after the first draw is refused.
    void audienceNumber()
    {
        QFETCH(QString, digits);
        QFETCH(bool, taken);
        // Both folders get the same prizes and the same seed; only the mixed one gets the number,
        // so any difference in picks comes from it.
        TempProgramFolder plainFolder, mixedFolder;
        QList<qint64> plainPicks, mixedPicks;
        for (TempProgramFolder *folder : {&plainFolder, &mixedFolder}) {
            folder->addPrize(7, "电视机", 50, 300);
            folder->addPrize(8, "雨伞", 50, 200);
            const Database &db = folder->mainDb();
            DrawClaim::Session session = fixedSession(db);
            if (folder == &mixedFolder)
                QCOMPARE(DrawClaim::setAudience(db, session, digits).isEmpty(), taken);
            for (int i = 0; i < 6; ++i) {
                const auto claimed = DrawClaim::claim(db, session, someTime);
                (folder == &plainFolder ? plainPicks : mixedPicks) << qint64(claimed->pick.index);
            }
            // Once a draw has been made, a further number is refused in both folders.
            QVERIFY(!DrawClaim::setAudience(db, session, "42").isEmpty());
            DrawClaim::close(db, session, someTime);
            const auto reports = DrawReplay::checkAll(db);
            // Both logs must pass, so the check has to redo the picks with the number whenever one
            // was set.
            QVERIFY2(allPassed(reports), qPrintable(allLines(reports).join('\n')));
        }
        // Accepted digits must change at least one of the six picks; refused ones must leave the
        // picks identical to the plain run.
        QCOMPARE(plainPicks != mixedPicks, taken);
        if (!taken)
            return;
        const Database &db = mixedFolder.mainDb();
        QVERIFY(DrawExport::prepare(db, 1, 0).text.contains("\naudience\t" + digits + "\n"));
        // Without its audience event the logged picks no longer agree with a redo, and the check
        // must report the number as changed.
        db.exec("DELETE FROM DrawEvent WHERE Kind = 'audience'");
        const auto reports = DrawReplay::checkAll(db);
        QVERIFY(allLines(reports).contains("现场幸运数字已被修改"));
    }

    // A session logged before the participant's code and voids (proof version stored as 0)
    // still checks out and exports as version 2, its draw lines without the code.
    void sessionFromBeforeCodesStaysVersionTwo()
    {
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(7, "电视机", 5, 2);
        DrawClaim::Session session = DrawClaim::create();
        // Proof version 2 when created, then 0 written into the table, stands for a session logged
        // before codes and voids.
        session.proofVersion = 2;
        DrawClaim::store(db, session, someTime);
        claim(db, session, 2);
        DrawClaim::close(db, session, someTime);
        db.exec("UPDATE DrawSession SET ProofVersion = 0");
        const auto reports = DrawReplay::checkAll(db);
        QVERIFY2(reports.first().passed(), qPrintable(allLines(reports).join('\n')));
        const QString proof = DrawExport::prepare(db, session.id, 0).text;
        QVERIFY(proof.contains("\ntamsu-draw-proof\t2\n"));
        for (const QString &line : proof.split('\n')) {
            // Six tabs mean seven fields per draw line, the layout without the participant's code.
            if (line.startsWith("draw\t"))
                QCOMPARE(line.count('\t'), 6);
        }
    }

    // A file of the version before: its logged session stays, upgrades and checks as one
    // logged before the prizes were committed.
    void fileOfTheVersionBefore()
    {
        TempProgramFolder folder;
        {
            const Database &db = folder.mainDb();
            folder.addPrize(7, "电视机", 5, 2);
            folder.addPrize(8, "雨伞", 5, 1);
            DrawClaim::Session session = fixedSession(db);
            claim(db, session, 3);
            DrawClaim::close(db, session, someTime);
            // What the version before wrote: no commitment, no events, the seed in the clear.
            dropVoidParts(db);
            db.exec("DROP TABLE DrawEvent");
            for (const char *column : {"Prizes", "Commitment", "SealedSeed", "KeyID", "Audience",
                                       "Station", "DrawCount", "ChainHash"})
                db.exec(QString("ALTER TABLE DrawSession DROP COLUMN %1").arg(column));
            dropTicketParts(db);
            db.exec("PRAGMA user_version = 6");
        }
        const Database &db = folder.mainDb();
        // The upgrade must reach the current version and keep the one logged session.
        Schema::upgradeMainDb(db);
        QCOMPARE(Schema::mainDbVersion(db), Schema::mainVersion);
        const auto reports = DrawReplay::checkAll(db);
        QCOMPARE(reports.size(), 1);
        QVERIFY2(reports.first().passed(), qPrintable(allLines(reports).join('\n')));
        QCOMPARE(reports.first().summary, QString("3 次抽奖全部验证通过"));
        // It passes but carries the note for draws made before the prizes were committed, and it
        // exports as proof version 1.
        QVERIFY(reports.first().notes.contains(DrawReplay::uncommittedNote));
        QVERIFY(DrawExport::prepare(db, 1, 0).text.contains("\ntamsu-draw-proof\t1\n"));
    }
};

// A GUI-less main is enough, since these tests work only with files and the database.
QTEST_GUILESS_MAIN(DrawLogTest)
#include "tst_drawlog.moc"
