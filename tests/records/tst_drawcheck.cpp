// The records window's check of the draws: the sessions with their commitments, the replay
// in words and the proof file.
#include "core/draw/drawclaim.h"
#include "core/draw/drawproof.h"
#include "records/frmlucklist.h"
#include "support/filebytes.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"
#include "ui/session.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

namespace
{

// One fixed timestamp is passed to every store, claim and close call, so the recorded times do not
// depend on the clock.
const QString someTime = QStringLiteral("2026-12-13 10:00:00");

// Two sessions of draws over two prizes; the second one's session is returned.
DrawClaim::Session drawTwoSessions(const TestFolder &folder)
{
    folder.addPrize(1, QStringLiteral("电视机"), 5, 2);
    folder.addPrize(2, QStringLiteral("雨伞"), 5, 1);
    const Database &db = session().MainDb;
    DrawClaim::Session draws;
    // The first session makes 3 claims and the second makes 2. Each one is stored before its
    // claims and closed after them. draws is overwritten on each pass, so the second session is
    // returned.
    for (int count : {3, 2}) {
        draws = DrawClaim::create();
        DrawClaim::store(db, draws, someTime);
        for (int i = 0; i < count; ++i)
            DrawClaim::claim(db, draws, someTime);
        DrawClaim::close(db, draws, someTime);
    }
    return draws;
}

// Looks up a child widget by object name. qFatal stops the whole run when the widget is missing,
// instead of the test dereferencing a null pointer later.
template <typename T> T *control(const frmLuckList &window, const char *name)
{
    T *w = window.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

} // namespace

class DrawCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void noSessionsNothingToCheck()
    {
        TestFolder folder;
        frmLuckList window;
        // With no sessions stored, both the verify and the proof buttons are disabled, but each
        // still carries its accessible name.
        QVERIFY(!control<QPushButton>(window, "cmdVerify")->isEnabled());
        QVERIFY(!control<QPushButton>(window, "cmdProof")->isEnabled());
        QCOMPARE(control<QPushButton>(window, "cmdVerify")->accessibleName(), QString("验证抽奖"));
        QCOMPARE(control<QPushButton>(window, "cmdProof")->accessibleName(),
                 QString("导出校验文件"));
    }

    // The latest session is offered with its commitment; the check speaks per session, and a
    // record deleted in this window is told as deleted.
    void verifyInWords()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        const DrawClaim::Session last = drawTwoSessions(folder);
        frmLuckList window;
        auto *sessions = control<QComboBox>(window, "comboSession");
        // The combo holds one entry per session, and the current entry is the latest one, ending
        // with its commitment caption.
        QCOMPARE(sessions->count(), 2);
        QVERIFY(sessions->currentText().endsWith(DrawCommit::caption(last.commitment)));
        control<QPushButton>(window, "cmdVerify")->click();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().title, QString("验证抽奖"));
        const QString text = dialogs.lastText();
        QVERIFY2(text.contains("3 次抽奖全部验证通过") && text.contains("2 次抽奖全部验证通过"),
                 qPrintable(text));

        // A void is listed in its session; a record marked void behind the log's back fails.
        DrawClaim::Session again = last;
        // An empty refusal means the void of the latest claim was accepted. The session is then
        // closed again before the next check.
        QCOMPARE(DrawClaim::voidLast(session().MainDb, again, "2026-12-13 10:09:00", {}).refusal,
                 QString());
        DrawClaim::close(session().MainDb, again, someTime);
        control<QPushButton>(window, "cmdVerify")->click();
        QVERIFY2(
            QRegularExpression("作废: 第 2 次抽奖 (电视机|雨伞) 未到场 \\(2026-12-13 10:09:00\\)")
                .match(dialogs.lastText())
                .hasMatch(),
            qPrintable(dialogs.lastText()));
        QVERIFY(dialogs.lastText().contains("2 次抽奖全部验证通过"));
        // Marking record 1 void directly, with no matching log entry, makes the check fail for
        // that draw. The column is cleared afterwards, so later checks only see the deletion.
        session().MainDb.exec("UPDATE LuckList SET VoidTime = ? WHERE ID = 1", {someTime});
        control<QPushButton>(window, "cmdVerify")->click();
        QVERIFY2(dialogs.lastText().contains("第 1 次抽奖: 中奖记录标为作废,日志中却没有作废记录"),
                 qPrintable(dialogs.lastText()));
        session().MainDb.exec("UPDATE LuckList SET VoidTime = '' WHERE ID = 1");

        session().MainDb.exec("DELETE FROM LuckList WHERE ID = 2");
        control<QPushButton>(window, "cmdVerify")->click();
        QVERIFY2(dialogs.lastText().contains("第 2 次抽奖: 中奖记录已被删除"),
                 qPrintable(dialogs.lastText()));
        QVERIFY(dialogs.lastText().contains("3 次抽奖全部验证通过"));

        // The open draw window's session is running, not broken off.
        session().MainDb.exec("UPDATE DrawSession SET EndTime = NULL");
        frmLuckList fromDraw(nullptr, {}, last.id);
        control<QPushButton>(fromDraw, "cmdVerify")->click();
        QVERIFY(dialogs.lastText().contains("第 1 场: 本场中断"));
        QVERIFY(!dialogs.lastText().contains("第 2 场: 本场中断"));
        QVERIFY(dialogs.lastText().contains("开始, 正在进行)"));
    }

    // The chosen session's proof file, with its seed; the running session's seed stays
    // secret.
    void proofFile()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        const DrawClaim::Session last = drawTwoSessions(folder);
        frmLuckList window;
        const QString file = folder.path() + "proof.txt";
        dialogs.fileNames.enqueue(file);
        control<QPushButton>(window, "cmdProof")->click();
        // The suggested file name carries the session ID. The file holds the seed in hex and one
        // draw line for each of the session's 2 claims.
        QCOMPARE(dialogs.suggestedPaths.value(0), QString("抽奖校验-%1.txt").arg(last.id));
        QCOMPARE(dialogs.texts(), QStringList{"校验文件导出完毕"});
        const QStringList lines = QString::fromUtf8(bytesOf(file)).split('\n', Qt::SkipEmptyParts);
        QVERIFY(lines.contains("seed\t" + QString::fromLatin1(last.seed.toHex())));
        QCOMPARE(lines.filter(QRegularExpression("^draw\t")).size(), 2);

        // A window opened for last.id refuses to export that session's proof and writes no file.
        frmLuckList fromDraw(nullptr, {}, last.id);
        QFile::remove(file);
        dialogs.fileNames.enqueue(file);
        control<QPushButton>(fromDraw, "cmdProof")->click();
        QVERIFY(dialogs.lastText().startsWith("本场抽奖还在进行"));
        QVERIFY(!QFile::exists(file));
    }
};

QTEST_MAIN(DrawCheckTest)
#include "tst_drawcheck.moc"
