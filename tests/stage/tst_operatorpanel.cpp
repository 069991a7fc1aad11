// The operator's panel beside the stage, on two screens of Qt's offscreen platform described
// by a configuration file, so that it runs wherever the other window tests run.
#include "drawwindow.h"

#include "core/people/participantstore.h"
#include "core/people/ticketmode.h"
#include "stage/operatorpanel.h"
#include "stage/ticketentry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>

using Sent = QList<QPair<QString, QString>>;

namespace
{

const QByteArray screensConfig = R"({ "screens": [
    { "name": "DP-1", "x": 0, "y": 0, "width": 1280, "height": 720,
      "logicalDpi": 96, "logicalBpi": 96, "dpr": 1 },
    { "name": "HDMI-1", "x": 1280, "y": 0, "width": 1920, "height": 1080,
      "logicalDpi": 96, "logicalBpi": 96, "dpr": 1 } ] })";

bool sends(const Sent &sent, const QString &name)
{
    return std::any_of(sent.cbegin(), sent.cend(), [&](const auto &v) { return v.first == name; });
}

QStringList lines(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

class OperatorPanelTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DrawWindow> w;

    bool loadTwoPrizes()
    {
        w->setKeys(2, 2, 1); // Space starts and stops
        w->folder.addPrize(7, "电视机", 3, 2, {}, {}, 1);
        w->folder.addPrize(8, "雨伞", 1, 1, {}, {}, 2);
        if (!w->load())
            return false;
        w->sentSince();
        return true;
    }

    OperatorPanel *panel() const { return w->window->operatorPanel(); }
    template <typename T> T *part(const char *name) const
    {
        return panel()->findChild<T *>(QString::fromLatin1(name));
    }

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 2); }
    void init() { w = std::make_unique<DrawWindow>(); }
    void cleanup()
    {
        w.reset();
        session().store.stageScreen.clear();
    }

    // With two screens the panel opens on the main window's, beside the stage.
    void panelBesideTheStage()
    {
        QVERIFY(loadTwoPrizes());
        const QList<QScreen *> screens = QGuiApplication::screens();
        QCOMPARE(w->window->geometry(), screens.at(1)->geometry());
        QVERIFY(panel() && panel()->isVisible());
        QVERIFY(screens.at(0)->geometry().contains(panel()->frameGeometry()));
        QCOMPARE(panel()->accessibleName(), QString("抽奖控制台"));
    }

    // The panel's people section sets up the people draw as the keys over the stage do: the
    // prize among those with places left, the count within its places; a round's winners go
    // to the latest wins, and the section rests while the draw runs.
    void peopleOnThePanel()
    {
        for (const char *code : {"P1", "P2", "P3"})
            ParticipantStore::add(session().MainDb, {code, "张三", "", 1, 0});
        QVERIFY(loadTwoPrizes());
        auto *mode = part<QCheckBox>("panelPeopleMode");
        auto *prize = part<QComboBox>("panelPeoplePrize");
        auto *count = part<QSpinBox>("panelPeopleCount");
        QVERIFY(mode && prize && count);
        QVERIFY(!prize->isEnabled());
        QTest::mouseClick(mode, Qt::LeftButton);
        QVERIFY(w->window->peopleMode());
        QVERIFY(w->sentSince().contains(QPair<QString, QString>("vbPeopleMode", "yes")));
        QCOMPARE(prize->count(), 2);
        QCOMPARE(count->maximum(), 3);
        count->setValue(2);
        QCOMPARE(w->sentSince(), Sent({{"vbPeopleCaption", "电视机 × 2"}}));
        emit prize->activated(1);
        QCOMPARE(w->sentSince(), Sent({{"vbPeopleCaption", "雨伞 × 1"}}));
        QCOMPARE(count->value(), 1);
        QCOMPARE(count->maximum(), 1);

        QTest::mouseClick(part<QPushButton>("panelStart"), Qt::LeftButton);
        w->command("setlucktype", "yes");
        QVERIFY(!mode->isEnabled() && !prize->isEnabled());
        QTest::mouseClick(part<QPushButton>("panelStop"), Qt::LeftButton);
        QVERIFY(sends(w->sentSince(), "setLuckWinners"));
        const QStringList wins = lines(part<QListWidget>("panelWins"));
        QCOMPARE(wins.size(), 1);
        QVERIFY2(wins.first().contains("  雨伞  P"), qPrintable(wins.first()));
        w->command("setlucktype", "no");
        QVERIFY(mode->isEnabled());

        QTest::mouseClick(mode, Qt::LeftButton);
        QVERIFY(!w->window->peopleMode());
        QVERIFY(!prize->isEnabled());
    }

    // The code is typed on the panel, never over the stage: a refused one keeps its reason on
    // the panel with the code selected for the next scan and the audience sees nothing; an
    // accepted one starts the draw, whose win goes to the top of the latest wins and lowers
    // the prize's places left.
    void ticketOnThePanel()
    {
        TicketMode::write(session().MainDb, {true, false});
        ParticipantStore::add(session().MainDb, {"T1", "张三", "", 1, 0});
        QVERIFY(loadTwoPrizes());
        QVERIFY(w->window->findChildren<TicketEntry *>().isEmpty());
        TicketEntry *entry = panel()->ticketEntry();
        QVERIFY(entry->isVisible() && entry->isEnabled());
        QCOMPARE(panel()->focusWidget(), entry);
        QCOMPARE(lines(part<QListWidget>("panelPrizes")),
                 QStringList({"电视机  剩余 3 名", "雨伞  剩余 1 名"}));

        QTest::keyClicks(entry, "X9");
        QTest::keyClick(entry, Qt::Key_Return);
        QCOMPARE(w->sentSince(), Sent());
        QCOMPARE(panel()->refusal(), QString("编号 X9 不在参与者名单中"));
        QCOMPARE(entry->selectedText(), QString("X9"));
        QCOMPARE(panel()->focusWidget(), entry);

        QTest::keyClicks(entry, "T1");
        QTest::keyClick(entry, Qt::Key_Return);
        QVERIFY(sends(w->sentSince(), "setAsStartLuck"));
        QVERIFY(!entry->isEnabled());
        QVERIFY(panel()->refusal().isEmpty());
        w->command("setlucktype", "yes");
        QVERIFY(part<QPushButton>("panelStop")->isEnabled());
        QTest::mouseClick(part<QPushButton>("panelStop"), Qt::LeftButton);
        const Sent stopped = w->sentSince();
        QVERIFY(sends(stopped, "setAsStopLuck"));
        const QString winner = stopped.first().second;
        const QString prize = winner == "7" ? "电视机" : "雨伞";

        const QStringList wins = lines(part<QListWidget>("panelWins"));
        QCOMPARE(wins.size(), 1);
        QVERIFY2(wins.first().endsWith("  " + prize + "  T1 张三"), qPrintable(wins.first()));
        QCOMPARE(lines(part<QListWidget>("panelPrizes")),
                 winner == "7" ? QStringList({"电视机  剩余 2 名", "雨伞  剩余 1 名"})
                               : QStringList({"电视机  剩余 3 名", "雨伞  剩余 0 名"}));
        w->command("setlucktype", "no");
        QVERIFY(entry->isEnabled());
        QCOMPARE(panel()->focusWidget(), entry);
        QVERIFY(w->dialogs.shown.isEmpty());
        // A function key typed in the entry is the draw's: F8 asks to void the ticket's win.
        w->dialogs.reasonAnswers.enqueue(std::nullopt);
        QTest::keyClick(entry, Qt::Key_F8);
        QCOMPARE(w->dialogs.reasonRequests.size(), 1);
        QVERIFY(entry->text().isEmpty());
    }

    // The draw's keys pressed on the panel act as on the stage; its buttons do what the start
    // and stop keys do; the newest win comes first.
    void keysAndButtons()
    {
        QVERIFY(loadTwoPrizes());
        QVERIFY(!panel()->ticketEntry()->isVisible());
        QTest::keyClick(panel(), Qt::Key_Space);
        QVERIFY(sends(w->sentSince(), "setAsStartLuck"));
        w->command("setlucktype", "yes");
        QTest::keyClick(panel(), Qt::Key_Space);
        QVERIFY(sends(w->sentSince(), "setAsStopLuck"));
        w->command("setlucktype", "no");

        QTest::mouseClick(part<QPushButton>("panelStart"), Qt::LeftButton);
        QVERIFY(sends(w->sentSince(), "setAsStartLuck"));
        w->command("setlucktype", "yes");
        QVERIFY(!part<QPushButton>("panelStart")->isEnabled());
        QTest::mouseClick(part<QPushButton>("panelStop"), Qt::LeftButton);
        const Sent second = w->sentSince();
        QVERIFY(sends(second, "setAsStopLuck"));
        w->command("setlucktype", "no");

        const QStringList wins = lines(part<QListWidget>("panelWins"));
        QCOMPARE(wins.size(), 2);
        const QString newest = session()
                                   .MainDb
                                   .query("SELECT JPName FROM LuckList l JOIN JPList p"
                                          " ON p.ID = l.jpID ORDER BY l.ID DESC LIMIT 1")
                                   .value(0)
                                   .toString();
        QVERIFY2(wins.first().endsWith("  " + newest), qPrintable(wins.first()));
    }

    // Closing the panel ends the draw as the exit key does: asked first, then the stage
    // closes and the main window is back; "no" keeps both.
    void closingThePanel()
    {
        QVERIFY(loadTwoPrizes());
        w->dialogs.answers << QMessageBox::No << QMessageBox::Yes;
        QVERIFY(!panel()->close());
        QVERIFY(w->window && panel()->isVisible());
        QPointer<OperatorPanel> closed = panel();
        QVERIFY(closed->close());
        QCOMPARE(w->dialogs.texts(), QStringList({"确认要退出抽奖么?", "确认要退出抽奖么?"}));
        QVERIFY(QTest::qWaitFor([&] { return !w->window && !closed; }));
        QVERIFY(w->mainWindow()->isVisible());
    }
};

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    const QString config = dir.filePath("screens.json");
    QFile file(config);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(screensConfig) < 0)
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    OperatorPanelTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_operatorpanel.moc"
