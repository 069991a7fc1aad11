// Claims at the stop and the replay: places, records and log move together, even under
// kill -9; every edit of the log or the records is found and told in words; the proof file
// checks out with the independent Python verifier.
#include "core/draw/drawclaim.h"
#include "core/draw/drawexport.h"
#include "core/draw/drawreplay.h"
#include "core/draw/peopleround.h"
#include "core/people/participantstore.h"
#include "data/database.h"
#include "data/dberror.h"
#include "support/filebytes.h"
#include "support/killedclaims.h"
#include "support/tempprogramfolder.h"

#include <QProcess>
#include <QtTest>

namespace
{

const QString someTime = QStringLiteral("2026-12-13 10:00:00");

qint64 number(const Database &db, const QString &sql)
{
    return db.query(sql).value(0).toLongLong();
}

// A session with a known seed, stored.
DrawClaim::Session fixedSession(const Database &db)
{
    DrawClaim::Session session = DrawClaim::create();
    session.seed = QByteArray(DrawProof::seedSize, '\x2a');
    session.seedHash = DrawProof::sha256(session.seed);
    DrawClaim::store(db, session, someTime);
    return session;
}

// tools/verify-draw.py on one file: its exit code, what it said in `out`.
int runVerifier(const QString &file, QString *out)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable("python3"),
            {QStringLiteral(TAMSU_SOURCE_DIR "/tools/verify-draw.py"), file});
    p.waitForFinished(30000);
    *out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitCode();
}

QString proofOf(const Database &db, qint64 session)
{
    return DrawExport::proofText(DrawReplay::readSessions(db, session).first());
}

// The proof file's line of draw `counter`, split into its fields.
QStringList drawFields(const QString &proof, qint64 counter)
{
    for (const QString &line : proof.split('\n')) {
        if (line.startsWith(QStringLiteral("draw\t%1\t").arg(counter)))
            return line.split('\t');
    }
    return {};
}

} // namespace

class DrawClaimTest : public QObject
{
    Q_OBJECT

    static QStringList allLines(const DrawReplay::Report &r)
    {
        return QStringList{r.summary} + r.failures + r.flags + r.notes;
    }

private slots:
    // Every place of every prize goes, one claim each, then nothing is left to claim.
    void claimsUntilNothingIsLeft()
    {
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(7, "电视机", 3, 2);
        folder.addPrize(8, "雨伞", 2, 1);
        folder.addPrize(9, "无权重", 4, 0);
        DrawClaim::Session session = fixedSession(db);
        QList<int> won;
        while (const auto claimed = DrawClaim::claim(db, session, someTime)) {
            QCOMPARE(claimed->counter, qint64(won.size() + 1));
            won << claimed->pick.prizeId;
        }
        QCOMPARE(won.size(), 5);
        QCOMPARE(won.count(7), 3);
        QCOMPARE(won.count(8), 2);
        QCOMPARE(number(db, "SELECT JXNum FROM JPList WHERE ID = 9"), 4);
        QCOMPARE(number(db, "SELECT count(*) FROM LuckList"), 5);
        // None reached a stage.
        QCOMPARE(number(db, "SELECT count(*) FROM LuckList WHERE Shown = 0"), 5);
        QCOMPARE(number(db, "SELECT count(*) FROM DrawLog"), 5);
        // The program gone without closing the session.
        session = {};
        const auto reports = DrawReplay::checkAll(db);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(allLines(reports.first()),
                 QStringList({"5 次抽奖全部验证通过",
                              "本场中断: 没有正常结束(程序可能被中断),已记下的 5 次抽奖照常验证"}));
    }

    // The picked prize's last place went between the pick and the claim (another station
    // took it): nothing is written, and the next claim picks from the prizes left under the
    // same draw number.
    void placeGoneMeanwhilePicksAgain()
    {
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(7, "电视机", 3, 2);
        folder.addPrize(8, "雨伞", 2, 1);
        folder.addPrize(9, "水杯", 2, 1);
        DrawClaim::Session session = fixedSession(db);
        const auto stale = DrawClaim::pickNext(session, RandomArray::drawablePrizes(db));
        QVERIFY(stale);
        db.exec("UPDATE JPList SET JXNum = 0 WHERE ID = ?", {stale->prizeId});
        QVERIFY(!DrawClaim::commit(db, session, *stale, someTime));
        QCOMPARE(number(db, "SELECT count(*) FROM LuckList"), 0);
        QCOMPARE(number(db, "SELECT count(*) FROM DrawLog"), 0);

        const auto claimed = DrawClaim::claim(db, session, someTime);
        QVERIFY(claimed);
        QCOMPARE(claimed->counter, qint64(1));
        QVERIFY(claimed->pick.prizeId != stale->prizeId);
        QVERIFY(!claimed->pick.prizes.contains(QString::number(stale->prizeId) + ":"));
        QCOMPARE(number(db, "SELECT count(*) FROM LuckList"), 1);
        DrawClaim::close(db, session, someTime);
        QCOMPARE(DrawReplay::checkAll(db).first().summary, QString("1 次抽奖全部验证通过"));
    }

    // A commit that reached the store while its answer was lost with the connection: the
    // station still holds the old counter. Resumed, its next draw takes the next counter
    // instead of failing on the one already logged, and the session checks out.
    void resumeAfterALostAnswer()
    {
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(7, "电视机", 5, 2);
        DrawClaim::Session session = fixedSession(db);
        QVERIFY(DrawClaim::claim(db, session, someTime));
        DrawClaim::Session unaware = session;
        QVERIFY(DrawClaim::claim(db, session, someTime));
        // The win the station was told had failed is named.
        QCOMPARE(DrawClaim::resume(db, unaware), QStringList{"第 2 次抽奖: 电视机"});
        QCOMPARE(unaware.nextCounter, qint64(3));
        const auto claimed = DrawClaim::claim(db, unaware, someTime);
        QVERIFY(claimed);
        QCOMPARE(claimed->counter, qint64(3));
        // Nothing logged since: the counter stays.
        QVERIFY(DrawClaim::resume(db, unaware).isEmpty());
        QCOMPARE(unaware.nextCounter, qint64(4));
        // Its chain took in the draw it learnt of, so the end matches the log.
        DrawClaim::close(db, unaware, someTime);
        QCOMPARE(allLines(DrawReplay::checkAll(db).first()), QStringList{"3 次抽奖全部验证通过"});
    }

    // The stop's claim made again on a new connection after the old one broke: a commit of
    // the lost attempt that reached the store is that draw's win, returned as stored and not
    // claimed twice; without one the draw is claimed now under the same number.
    void claimAgainAfterALostConnection_data()
    {
        QTest::addColumn<bool>("commitReachedTheStore");
        QTest::newRow("commit reached the store") << true;
        QTest::newRow("nothing reached the store") << false;
    }
    void claimAgainAfterALostConnection()
    {
        QFETCH(bool, commitReachedTheStore);
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(7, "电视机", 5, 2);
        folder.addPrize(8, "雨伞", 5, 1);
        DrawClaim::Session session = fixedSession(db);
        QVERIFY(DrawClaim::claim(db, session, someTime));
        DrawClaim::Session unaware = session;
        std::optional<DrawClaim::Claimed> lost;
        if (commitReachedTheStore)
            lost = DrawClaim::claim(db, session, someTime);
        const auto again = DrawClaim::claimAgain(db, unaware, someTime);
        QVERIFY(again);
        QCOMPARE(again->counter, qint64(2));
        QCOMPARE(unaware.nextCounter, qint64(3));
        if (lost) {
            QCOMPARE(again->luckListId, lost->luckListId);
            QCOMPARE(again->pick.prizeId, lost->pick.prizeId);
            QCOMPARE(again->pick.index, lost->pick.index);
            QCOMPARE(again->pick.arrayHash, lost->pick.arrayHash);
            QCOMPARE(again->pick.prizes, lost->pick.prizes);
        }
        QCOMPARE(number(db, "SELECT count(*) FROM LuckList"), 2);
        QCOMPARE(number(db, "SELECT SUM(JXNum) FROM JPList"), 8);
        QVERIFY(DrawClaim::claim(db, unaware, someTime));
        DrawClaim::close(db, unaware, someTime);
        QCOMPARE(allLines(DrawReplay::checkAll(db).first()), QStringList{"3 次抽奖全部验证通过"});
    }

    // Another connection writing the file for longer than a claim waits: the claim gives up
    // as busy, having changed nothing, and the next one goes through. The writer lets go
    // only after the claim returns, so a claim without a bound would never return.
    void claimBehindAWriterGivesUp()
    {
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(7, "电视机", 5, 2);
        folder.addPrize(8, "雨伞", 5, 1);
        DrawClaim::Session session = fixedSession(db);
        const KilledClaims::Places before = KilledClaims::placesOf(db);
        {
            const Database writer = Database::open(folder.file("db/Data.db"));
            writer.exec("BEGIN IMMEDIATE");
            writer.exec("UPDATE JPList SET JPName = JPName");
            QElapsedTimer waited;
            waited.start();
            try {
                DrawClaim::claim(db, session, someTime);
                QFAIL("claimed while another connection was writing");
            } catch (const DbError &e) {
                QVERIFY2(e.isBusy(), qPrintable(e.description()));
            }
            qInfo("a claim behind a writer gave up after %lld ms", waited.elapsed());
            writer.exec("ROLLBACK");
        }
        QCOMPARE(KilledClaims::placesOf(db), before);
        QCOMPARE(number(db, "SELECT count(*) FROM LuckList"), 0);
        QCOMPARE(number(db, "SELECT count(*) FROM DrawLog"), 0);
        QCOMPARE(session.nextCounter, qint64(1));
        const auto claimed = DrawClaim::claim(db, session, someTime);
        QVERIFY(claimed);
        QCOMPARE(claimed->counter, qint64(1));
    }

    // Each edit of a logged field or of a record is told in words; a deleted record and an
    // unfinished session are noted, not failed.
    void editsAreFound_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("passes");
        QTest::newRow("prize") << "UPDATE DrawLog SET PrizeID = 15 - PrizeID WHERE Counter = 2"
                               << "第 2 次抽奖: 奖项已被修改" << false;
        QTest::newRow("weights") << "UPDATE DrawLog SET Prizes = replace(Prizes, ':1', ':3')"
                                    " WHERE Counter = 2"
                                 << "第 2 次抽奖: 奖项或权重已被修改(与数组哈希不符)" << false;
        QTest::newRow("prize list") << "UPDATE DrawLog SET Prizes = 'x' WHERE Counter = 2"
                                    << "第 2 次抽奖: 奖项列表无法读取,已被修改" << false;
        QTest::newRow("array hash") << "UPDATE DrawLog SET ArrayHash = upper(hex(zeroblob(32)))"
                                       " WHERE Counter = 1"
                                    << "第 1 次抽奖: 奖项或权重已被修改(与数组哈希不符)" << false;
        QTest::newRow("index")
            << "UPDATE DrawLog SET PickedIndex = PickedIndex + 5 WHERE Counter = 3"
            << "第 3 次抽奖: 抽中位置已被修改" << false;
        QTest::newRow("seed") << "UPDATE DrawSession SET Seed = lower(hex(randomblob(32)))"
                              << "种子与其哈希不符" << false;
        QTest::newRow("seed hash") << "UPDATE DrawSession SET SeedHash = lower(hex(randomblob(32)))"
                                   << "种子与其哈希不符" << false;
        QTest::newRow("broken seed") << "UPDATE DrawSession SET Seed = 'abc'"
                                     << "种子无法读取,已被修改" << false;
        QTest::newRow("counter") << "UPDATE DrawLog SET Counter = 9 WHERE Counter = 3"
                                 << "第 3 次抽奖: 记录缺失" << false;
        // A log from elsewhere: a gap of any length is one line, a weight of any size no array.
        QTest::newRow("far counter")
            << "UPDATE DrawLog SET Counter = 9223372036854775807 WHERE Counter = 4"
            << "第 4 至 9223372036854775806 次抽奖: 记录缺失" << false;
        QTest::newRow("negative counter") << "UPDATE DrawLog SET Counter = -5 WHERE Counter = 1"
                                          << "第 -5 次抽奖: 序号不符" << false;
        QTest::newRow("huge weight")
            << "UPDATE DrawLog SET Prizes = '7:2000000000' WHERE Counter = 2"
            << "第 2 次抽奖: 奖项列表无法读取,已被修改" << false;
        QTest::newRow("record's prize") << "UPDATE LuckList SET jpID = 15 - jpID WHERE ID = 2"
                                        << "第 2 次抽奖: 中奖记录的奖项已被修改" << false;
        QTest::newRow("record's time") << "UPDATE LuckList SET jpTime = '2026-01-01 00:00:00'"
                                          " WHERE ID = 1"
                                       << "第 1 次抽奖: 中奖记录的时间已被修改" << false;
        QTest::newRow("record deleted") << "DELETE FROM LuckList WHERE ID = 3"
                                        << "第 3 次抽奖: 中奖记录已被删除" << true;
        QTest::newRow("not ended")
            << "UPDATE DrawSession SET EndTime = NULL"
            << "本场中断: 没有正常结束(程序可能被中断),已记下的 4 次抽奖" << true;
    }
    void editsAreFound()
    {
        QFETCH(QString, edit);
        QFETCH(QString, expected);
        QFETCH(bool, passes);
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(7, "电视机", 5, 2);
        folder.addPrize(8, "雨伞", 5, 1);
        DrawClaim::Session session = fixedSession(db);
        for (int i = 0; i < 4; ++i)
            QVERIFY(DrawClaim::claim(db, session, someTime));
        DrawClaim::close(db, session, someTime);
        QCOMPARE(allLines(DrawReplay::checkAll(db).first()), QStringList{"4 次抽奖全部验证通过"});

        db.exec(edit);
        const DrawReplay::Report report = DrawReplay::checkAll(db).first();
        QCOMPARE(report.passed(), passes);
        const QStringList lines = allLines(report);
        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                             [&](const QString &l) { return l.startsWith(expected); }),
                 qPrintable(lines.join('\n')));
        QCOMPARE(report.summary,
                 passes ? QString("4 次抽奖全部验证通过")
                        : QString("4 次抽奖中发现 %1 处问题").arg(report.failures.size()));
        QVERIFY(DrawReplay::describe({report}).contains(report.heading));
    }

    void sessionWithoutDraws()
    {
        TempProgramFolder folder;
        DrawClaim::Session session = fixedSession(folder.mainDb());
        DrawClaim::close(folder.mainDb(), session, someTime);
        const auto reports = DrawReplay::checkAll(folder.mainDb());
        // Not a neutral line: a session left at once may hide one started over.
        QCOMPARE(allLines(reports.first()),
                 QStringList({DrawReplay::leftBeforeFirstDraw, DrawReplay::leftBeforeFirstDraw}));
        QVERIFY(reports.first().heading.contains("抽奖承诺: " +
                                                 DrawProof::commitmentText(session.commitment)));
    }

    // For the list of sessions, the log is not read.
    void sessionsOnly()
    {
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(7, "电视机", 5, 2);
        DrawClaim::Session session = fixedSession(db);
        QVERIFY(DrawClaim::claim(db, session, someTime));
        const auto full = DrawReplay::readSessions(db);
        QCOMPARE(full.first().draws.size(), 1);
        const auto sessions = DrawReplay::readSessions(db, 0, DrawReplay::Read::SessionsOnly);
        QCOMPARE(sessions.size(), 1);
        QCOMPARE(sessions.first().id, session.id);
        QCOMPARE(sessions.first().start, full.first().start);
        QCOMPARE(sessions.first().seedHash, full.first().seedHash);
        QVERIFY(sessions.first().draws.isEmpty());
    }

    // The array hash kept at the start is the one the stop would have taken.
    void arrayHashKeptAtTheStart()
    {
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(7, "电视机", 5, 2);
        folder.addPrize(8, "雨伞", 2, 1);
        DrawClaim::Session kept = fixedSession(db);
        DrawClaim::Session fresh = kept;
        const auto stored = RandomArray::drawablePrizes(db);
        DrawClaim::keepArrayHash(kept, stored, RandomArray::build(stored));
        QVERIFY(kept.arrayHashes.holds(DrawProof::prizesText(DrawProof::inArrayOrder(stored))));
        const auto fromKept = DrawClaim::pickNext(kept, stored);
        const auto fromFresh = DrawClaim::pickNext(fresh, stored);
        QVERIFY(fromKept && fromFresh);
        QCOMPARE(fromKept->arrayHash, fromFresh->arrayHash);
        QCOMPARE(fromKept->index, fromFresh->index);
    }

    // The exported file checked by the Python script alone: the same indices, and an edit
    // of the file is a mismatch.
    void pythonVerifierAgrees()
    {
        const QString python = QStandardPaths::findExecutable("python3");
        if (python.isEmpty())
            QSKIP("no python3 on this machine");
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(7, "电视机", 30, 200);
        folder.addPrize(8, "雨伞", 30, 77);
        folder.addPrize(9, "水杯", 30, 1);
        DrawClaim::Session session = fixedSession(db);
        QStringList expected;
        for (int i = 0; i < 12; ++i) {
            const auto c = DrawClaim::claim(db, session, someTime);
            expected << QString("第 %1 次抽奖 %2: 位置 %3/")
                            .arg(c->counter)
                            .arg(someTime)
                            .arg(c->pick.index);
        }
        DrawClaim::close(db, session, someTime);
        const QString file = folder.file("proof.txt");
        writeFile(file,
                  DrawExport::proofText(DrawReplay::readSessions(db, session.id).first()).toUtf8());

        const auto run = [&](QString *out) { return runVerifier(file, out); };
        QString out;
        QCOMPARE(run(&out), 0);
        const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 14);
        for (int i = 0; i < expected.size(); ++i) {
            QVERIFY2(lines.at(i + 1).startsWith(expected.at(i)), qPrintable(lines.at(i + 1)));
            QVERIFY(lines.at(i + 1).endsWith("通过"));
        }
        // One draw's prize changed by hand in the file.
        QString text = QString::fromUtf8(bytesOf(file));
        const qsizetype at = text.indexOf("\ndraw\t5\t");
        const qsizetype end = text.indexOf('\n', at + 1);
        const QString line = text.mid(at + 1, end - at - 1);
        QStringList fields = line.split('\t');
        fields.last() = fields.last() == "7" ? "8" : "7";
        text.replace(line, fields.join('\t'));
        writeFile(file, text.toUtf8());
        QCOMPARE(run(&out), 1);
        QVERIFY2(out.contains("第 5 次抽奖") && out.contains("不符"), qPrintable(out));
    }

    // A session with a people round among its prize draws, a void of the round's last winner
    // and the redraw: the verifier redoes every pick from the file alone, and finds a pick's
    // winner or the round's list edited.
    void pythonVerifierFollowsPeopleRounds_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        QTest::newRow("as exported") << "" << 0 << "" << 0 << "第 3–7 次抽奖: 抽取人员 奖项 7 × 5";
        QTest::newRow("a pick's winner") << "pick\t4\t" << 3 << "1" << 1 << "文件记录中奖者 1";
        QTest::newRow("the round's list")
            << "people\t" << 5 << "1:1,2:1,3:1" << 1 << "抽取人员的承诺或位置不符";
        QTest::newRow("a pick's code") << "pick\t5\t" << 4 << "%zz" << 2 << "中奖者编号的编码不符";
        QTest::newRow("a round of none") << "people\t" << 4 << "0" << 2 << "抽取人数";
    }
    void pythonVerifierFollowsPeopleRounds()
    {
        QFETCH(QString, line);
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        if (QStandardPaths::findExecutable("python3").isEmpty())
            QSKIP("no python3 on this machine");
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(7, "电视机", 5, 1);
        folder.addPrize(8, "雨伞", 30, 3);
        for (int i = 1; i <= 12; ++i)
            ParticipantStore::add(db,
                                  {QString("P\t%1").arg(i), QString("人员%1").arg(i), "", 1, 0});
        DrawClaim::Session session = fixedSession(db);
        QVERIFY(DrawClaim::claim(db, session, someTime));
        QVERIFY(DrawClaim::claim(db, session, someTime));
        PeopleRound::Round round = *PeopleRound::open(db, session, 7, 4, {}, someTime).round;
        QCOMPARE(PeopleRound::claim(db, session, round, someTime, 4).winners.size(), 4);
        QCOMPARE(DrawClaim::voidLast(db, session, someTime, {}).refusal, QString());
        QCOMPARE(PeopleRound::claim(db, session, round, someTime, 1).winners.size(), 1);
        QVERIFY(DrawClaim::claim(db, session, someTime));
        DrawClaim::close(db, session, someTime);
        QVERIFY(DrawReplay::checkAll(db).first().passed());

        QString text = proofOf(db, session.id);
        if (!line.isEmpty()) {
            const qsizetype at = text.indexOf('\n' + line) + 1;
            const qsizetype end = text.indexOf('\n', at);
            QStringList fields = text.mid(at, end - at).split('\t');
            fields[field] = value;
            text.replace(at, end - at, fields.join('\t'));
        }
        const QString file = folder.file("proof.txt");
        writeFile(file, text.toUtf8());
        QString out;
        QCOMPARE(runVerifier(file, &out), exitCode);
        QVERIFY2(out.contains(said), qPrintable(out));
        if (exitCode == 0) {
            QVERIFY2(out.contains("第 6 次抽奖作废"), qPrintable(out));
            QVERIFY2(out.contains("全部验证通过 (8 次抽奖)"), qPrintable(out));
        }
    }

    // The participant's code goes into the log and the proof file, whatever characters an
    // imported sheet gave it; the program's check and the verifier both find it edited.
    void participantCodeInTheProof_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("field");
        QTest::newRow("no participant") << ""
                                        << "";
        QTest::newRow("plain") << "A-001"
                               << "A-001";
        QTest::newRow("chinese") << "张三 工号7"
                                 << "张三 工号7";
        QTest::newRow("tab") << "A\t1"
                             << "A%091";
        QTest::newRow("newline") << "A\n1\r"
                                 << "A%0a1%0d";
        QTest::newRow("percent and backslash") << "50%\\x"
                                               << "50%25%5cx";
        QTest::newRow("looks encoded") << "%09"
                                       << "%2509";
    }
    void participantCodeInTheProof()
    {
        QFETCH(QString, code);
        QFETCH(QString, field);
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(7, "电视机", 5, 2);
        DrawClaim::Holder holder;
        if (!code.isEmpty()) {
            holder.id = ParticipantStore::add(db, {"x", "", "", 3, 0});
            // As a sheet's quoted cell can hold it.
            db.exec("UPDATE UserList SET Code = ? WHERE ID = ?", {code, holder.id});
            holder.code = code;
        }
        DrawClaim::Session session = fixedSession(db);
        QVERIFY(DrawClaim::claim(db, session, someTime, holder));
        QVERIFY(DrawClaim::claim(db, session, someTime));
        DrawClaim::close(db, session, someTime);
        QCOMPARE(allLines(DrawReplay::checkAll(db).first()), QStringList{"2 次抽奖全部验证通过"});

        const QString proof = proofOf(db, session.id);
        QVERIFY(proof.startsWith(
            "# 抽奖校验文件: python3 verify-draw.py 本文件\ntamsu-draw-proof\t3\n"));
        QCOMPARE(proof.count('\n'), 12);
        QCOMPARE(drawFields(proof, 1).size(), 8);
        QCOMPARE(drawFields(proof, 1).last(), field);
        QCOMPARE(drawFields(proof, 2).last(), QString());
        QCOMPARE(DrawCommit::decodeField(field), code);

        const QString python = QStandardPaths::findExecutable("python3");
        if (python.isEmpty())
            QSKIP("no python3 on this machine");
        const QString file = folder.file("proof.txt");
        writeFile(file, proof.toUtf8());
        QString out;
        QCOMPARE(runVerifier(file, &out), 0);
        if (!code.isEmpty() && !code.contains('\n'))
            QVERIFY2(out.contains("中奖者 " + QString(code).replace('\t', '?').replace('\r', '?')),
                     qPrintable(out));
        // Another code in the file: the chain no longer holds.
        QStringList edited = drawFields(proof, 1);
        edited.last() = "B-002";
        writeFile(
            file,
            QString(proof).replace(drawFields(proof, 1).join('\t'), edited.join('\t')).toUtf8());
        QCOMPARE(runVerifier(file, &out), 1);
        QVERIFY2(out.contains("哈希链"), qPrintable(out));
        // Another code in the log: the record names someone else.
        db.exec("UPDATE DrawLog SET Participant = ? WHERE Counter = 1", {"B-002"});
        const DrawReplay::Report report = DrawReplay::checkAll(db).first();
        QVERIFY2(report.failures.contains(
                     QString("第 1 次抽奖: 中奖者与记录不符(日志为 B-002,记录为 %1)")
                         .arg(code.isEmpty() ? "无" : field)),
                 qPrintable(report.failures.join('\n')));
    }

    // A void of the last draw, then its redraw: the check lists the void, finds every edit
    // of it or of the records, and the verifier replays the session.
    void voidsAreChecked_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("passes");
        QTest::newRow("as voided")
            << ""
            << "作废: 第 3 次抽奖 电视机 未到场 (2026-12-13 10:05:00)" << true;
        QTest::newRow("record not marked void")
            << "UPDATE LuckList SET VoidTime = '' WHERE ID = 3"
            << "第 3 次抽奖: 日志中已作废,中奖记录却没有标为作废" << false;
        QTest::newRow("record's reason edited")
            << "UPDATE LuckList SET VoidReason = '放弃' WHERE ID = 3"
            << "第 3 次抽奖: 中奖记录的作废时间或原因已被修改" << false;
        QTest::newRow("another record marked void")
            << "UPDATE LuckList SET VoidTime = '2026-12-13 10:05:00' WHERE ID = 2"
            << "第 2 次抽奖: 中奖记录标为作废,日志中却没有作废记录" << false;
        QTest::newRow("void deleted from the log")
            << "DELETE FROM DrawEvent WHERE Kind = 'void'"
            << "第 3 次抽奖: 中奖记录标为作废,日志中却没有作废记录" << false;
        QTest::newRow("void moved to an earlier draw")
            << "UPDATE DrawEvent SET Detail = '2' WHERE Kind = 'void'"
            << "第 3 次抽奖后的作废记录不符,已被修改" << false;
        QTest::newRow("void's reason edited in the log")
            << "UPDATE DrawEvent SET Reason = '放弃' WHERE Kind = 'void'"
            << "日志的哈希链与结束时记下的不符(日志被修改)" << false;
        QTest::newRow("record names another participant")
            << "UPDATE LuckList SET ParticipantID = ParticipantID + 1 WHERE ID = 1"
            << "第 1 次抽奖: 中奖者与记录不符(日志为 A1,记录为 B2)" << false;
        QTest::newRow("participant removed from the list")
            << "DELETE FROM UserList WHERE Code = 'A1'"
            << "第 1 次抽奖: 中奖者 A1 已从名单中删除" << true;
    }
    void voidsAreChecked()
    {
        QFETCH(QString, edit);
        QFETCH(QString, expected);
        QFETCH(bool, passes);
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        // Draw 3 takes the last place; the void puts the prize back into the expected list.
        folder.addPrize(7, "电视机", 3, 2);
        const int a1 = ParticipantStore::add(db, {"A1", "", "", 1, 0});
        ParticipantStore::add(db, {"B2", "", "", 1, 0});
        DrawClaim::Session session = fixedSession(db);
        QVERIFY(DrawClaim::claim(db, session, someTime, {a1, "A1"}));
        QVERIFY(DrawClaim::claim(db, session, someTime));
        QVERIFY(DrawClaim::claim(db, session, someTime));
        const DrawClaim::Voided voided =
            DrawClaim::voidLast(db, session, "2026-12-13 10:05:00", {});
        QCOMPARE(voided.refusal, QString());
        QCOMPARE(voided.counter, qint64(3));
        const auto redrawn = DrawClaim::claim(db, session, someTime);
        QVERIFY(redrawn);
        QCOMPARE(redrawn->counter, qint64(4));
        // Nothing differed from what the void made expected.
        QVERIFY(!redrawn->changed);
        DrawClaim::close(db, session, someTime);
        if (!edit.isEmpty())
            db.exec(edit);

        const DrawReplay::Report report = DrawReplay::checkAll(db).first();
        QCOMPARE(report.passed(), passes);
        const QStringList lines = allLines(report);
        QVERIFY2(lines.contains(expected), qPrintable(lines.join('\n')));
        if (!edit.isEmpty())
            return;
        const QString python = QStandardPaths::findExecutable("python3");
        if (python.isEmpty())
            QSKIP("no python3 on this machine");
        const QString file = folder.file("proof.txt");
        writeFile(file, proofOf(db, session.id).toUtf8());
        QString out;
        QCOMPARE(runVerifier(file, &out), 0);
        QVERIFY2(out.contains("第 3 次抽奖作废 2026-12-13 10:05:00: 未到场 相符"), qPrintable(out));
        QVERIFY2(out.contains("第 4 次抽奖 2026-12-13 10:00:00: 位置"), qPrintable(out));
    }

    // The record deleted in the records window before the void: nothing is given back and
    // nothing logged, and the operator hears why.
    void voidOfADeletedRecordIsRefused()
    {
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(7, "电视机", 5, 2);
        DrawClaim::Session session = fixedSession(db);
        QVERIFY(DrawClaim::claim(db, session, someTime));
        db.exec("DELETE FROM LuckList");
        QCOMPARE(DrawClaim::voidLast(db, session, someTime, {}).refusal,
                 QString("这次抽奖的中奖记录已被删除,无法作废"));
        QCOMPARE(number(db, "SELECT JXNum FROM JPList"), 4);
        QCOMPARE(number(db, "SELECT count(*) FROM DrawEvent"), 0);
        QVERIFY(!session.voidable);
    }

    // A process claiming in a loop, killed at an arbitrary moment, leaves places, records
    // and log agreeing, and the log checks out.
    void killDuringClaims()
    {
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(7, "电视机", 100000, 3);
        folder.addPrize(8, "雨伞", 100000, 2);
        const KilledClaims::Places before = KilledClaims::placesOf(db);
        for (int round = 1; round <= 3; ++round) {
            // Until it has made some claims, a different number each round.
            QCOMPARE(KilledClaims::runAndKill({"--claim-until-killed", folder.file("db/Data.db")},
                                              20 * round),
                     QString());
            QVERIFY(number(db, "SELECT count(*) FROM LuckList") >= 20 * round);
            KilledClaims::checkConsistent(db, before, round);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // People rounds of 50 winners, killed at an arbitrary moment: a round is claimed whole
    // or not at all, and the log checks out.
    void killDuringPeopleClaims()
    {
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(7, "电视机", 1000000, 1);
        QList<ParticipantValues> people;
        for (int i = 1; i <= 200; ++i)
            people << ParticipantValues{QString("P%1").arg(i), "", "", 1000000, 0};
        ParticipantStore::addAll(db, people);
        const KilledClaims::Places before = KilledClaims::placesOf(db);
        for (int round = 1; round <= 3; ++round) {
            QCOMPARE(KilledClaims::runAndKill({"--people-until-killed", folder.file("db/Data.db")},
                                              3 * round),
                     QString());
            KilledClaims::checkConsistent(db, before, round);
            QCOMPARE(number(db, "SELECT count(*) FROM LuckList") % 50, 0);
            QCOMPARE(number(db, "SELECT SUM(Used) FROM UserList"),
                     number(db, "SELECT count(*) FROM LuckList"));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The same with each win voided right after its claim: a void killed halfway leaves its
    // record, place, participant and log entry all voided or none of them.
    void killDuringVoids()
    {
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(7, "电视机", 3, 3);
        folder.addPrize(8, "雨伞", 2, 2);
        const KilledClaims::Places before = KilledClaims::placesOf(db);
        for (int round = 1; round <= 3; ++round) {
            QCOMPARE(KilledClaims::runAndKill({"--void-until-killed", folder.file("db/Data.db")},
                                              20 * round),
                     QString());
            KilledClaims::checkConsistent(db, before, round);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(number(db, "SELECT count(*) FROM LuckList WHERE VoidTime <> ''") >= 60);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--claim-until-killed")
        return KilledClaims::claimUntilKilled(Database::open(QString::fromLocal8Bit(argv[2])));
    if (argc == 3 && QByteArray(argv[1]) == "--void-until-killed")
        return KilledClaims::claimUntilKilled(Database::open(QString::fromLocal8Bit(argv[2])),
                                              true);
    if (argc == 3 && QByteArray(argv[1]) == "--people-until-killed")
        return KilledClaims::claimPeopleUntilKilled(Database::open(QString::fromLocal8Bit(argv[2])),
                                                    7, 50);
    DrawClaimTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_drawclaim.moc"
