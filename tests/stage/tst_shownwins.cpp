#include "drawwindow.h"

#include "core/draw/drawclaim.h"
#include "core/draw/shownwins.h"

using Sent = QList<QPair<QString, QString>>;
using ShownWins::Shown;

namespace
{

const QString someTime = QStringLiteral("2026-12-13 10:00:00");

Shown shownOf(qint64 record)
{
    return Shown(session()
                     .MainDb.query("SELECT Shown FROM LuckList WHERE ID = ?", {record})
                     .value(0)
                     .toInt());
}

int records()
{
    return session().MainDb.query("SELECT count(*) FROM LuckList").value(0).toInt();
}

} // namespace

// Which wins the audience saw: the stage's landing marks a win shown; a win stored but never
// landed on (the station killed between the stop and the landing) is named at the next start
// of the draw window, and the operator shows it on the stage or keeps it unshown.
class ShownWinsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DrawWindow> w;

    void addPrizes() const
    {
        w->folder.addPrize(7, "电视机", 3, 2, {}, {}, 1);
        w->folder.addPrize(8, "雨伞", 1, 1, {}, {}, 2);
    }

    // A win of this station stored and never landed on, as a kill within the slow-down
    // leaves it.
    static DrawClaim::Claimed claimWithoutLanding()
    {
        DrawClaim::Session killed = DrawClaim::create();
        killed.station = session().store.station;
        DrawClaim::store(session().MainDb, killed, someTime);
        return *DrawClaim::claim(session().MainDb, killed, someTime);
    }

private slots:
    void init() { w = std::make_unique<DrawWindow>(); }
    void cleanup() { w.reset(); }

    void landingMarksTheWinShown()
    {
        addPrizes();
        QVERIFY(w->load());
        w->command("asstart");
        w->command("setlucktype", "yes");
        w->sentSince();
        QVERIFY(w->window->vbStopLuck());
        const int winner = w->sentSince().first().second.toInt();
        const qint64 record =
            session().MainDb.query("SELECT MAX(ID) FROM LuckList").value(0).toLongLong();
        QCOMPARE(shownOf(record), Shown::No);
        w->command("getluck", QString::number(winner));
        w->command("setlucktype", "no");
        QCOMPARE(shownOf(record), Shown::OnStage);
        QVERIFY(w->dialogs.shown.isEmpty());
    }

    // The window closed between the stop and the landing: the next start names the win.
    void closedBeforeTheLandingIsNamedNextTime()
    {
        addPrizes();
        QVERIFY(w->load());
        w->command("asstart");
        w->command("setlucktype", "yes");
        QVERIFY(w->window->vbStopLuck());
        QVERIFY(w->window->close());
        QVERIFY(w->load());
        QCOMPARE(w->dialogs.shown.size(), 1);
        QCOMPARE(w->dialogs.shown.first().title, QString("未展示的中奖"));
    }

    void killedBeforeTheLandingIsNamed_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("shown on the stage") << QMessageBox::Yes;
        QTest::newRow("kept") << QMessageBox::No;
    }
    void killedBeforeTheLandingIsNamed()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        addPrizes();
        const DrawClaim::Claimed win = claimWithoutLanding();
        const QString prize = win.pick.prizeId == 7 ? "电视机" : "雨伞";
        w->dialogs.answers << answer;
        QVERIFY(w->load());
        QCOMPARE(w->dialogs.shown.size(), 1);
        const QString text = w->dialogs.lastText();
        QVERIFY2(text.contains(prize + " (" + someTime + ")"), qPrintable(text));
        QVERIFY2(text.contains("不能作废"), qPrintable(text));
        const Sent sent = w->sentSince();
        if (answer == QMessageBox::No) {
            QVERIFY(!sent.contains({"setAsStartLuck", "yes"}));
            QCOMPARE(shownOf(win.luckListId), Shown::Kept);
        } else {
            // The stage runs on this prize alone and is stopped on it at once.
            QVERIFY(sent.contains({"vbAddRndArr", QString::number(win.pick.prizeId)}));
            QCOMPARE(sent.last(), (QPair<QString, QString>("setAsStartLuck", "yes")));
            w->command("setlucktype", "yes");
            QCOMPARE(w->sentSince(), Sent({{"setLuckWinner", QString::number(win.pick.prizeId)},
                                           {"setAsStopLuck", "yes"}}));
            // The operator's stop claims nothing more meanwhile.
            QVERIFY(!w->window->vbStopLuck());
            QCOMPARE(shownOf(win.luckListId), Shown::No);
            w->command("getluck", QString::number(win.pick.prizeId));
            w->command("setlucktype", "no");
            QCOMPARE(shownOf(win.luckListId), Shown::OnStage);
        }
        QCOMPARE(records(), 1);

        // Named once: the next start says nothing.
        QVERIFY(w->window->close());
        w->dialogs.shown.clear();
        QVERIFY(w->load());
        QVERIFY2(w->dialogs.shown.isEmpty(), qPrintable(w->dialogs.texts().join('\n')));
    }

    // Several unshown wins: the first is shown at once, each further one on the start key,
    // which draws again only once all are shown.
    void severalAreShownOnePerStartKey()
    {
        addPrizes();
        const DrawClaim::Claimed first = claimWithoutLanding();
        const DrawClaim::Claimed second = claimWithoutLanding();
        QVERIFY(w->load());
        for (const DrawClaim::Claimed &win : {first, second}) {
            if (win.luckListId == second.luckListId)
                w->command("asstart");
            QVERIFY(w->sentSince().contains({"setAsStartLuck", "yes"}));
            w->command("setlucktype", "yes");
            QCOMPARE(w->sentSince().first().second, QString::number(win.pick.prizeId));
            w->command("getluck", QString::number(win.pick.prizeId));
            w->command("setlucktype", "no");
            QCOMPARE(shownOf(win.luckListId), Shown::OnStage);
        }
        QCOMPARE(records(), 2);
        // Now the start key draws: the full array goes out again.
        w->command("asstart");
        QCOMPARE(w->sentSince().first().first, QString("vbAddRndArr"));
    }
};

QTEST_MAIN(ShownWinsTest)
#include "tst_shownwins.moc"
