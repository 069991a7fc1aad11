// Where the stage and the operator's panel open, on a real X server: Xvfb with one screen
// split into two RandR monitors, as a desk computer with a projector reports itself.
#include "drawwindow.h"

#include "core/people/ticketmode.h"
#include "stage/operatorpanel.h"
#include "stage/ticketentry.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

namespace
{

constexpr int waitMs = 10000;

// An Xvfb of its own, on a display it picks itself, for the life of the test.
class TwoMonitorServer
{
public:
    TwoMonitorServer()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            missing = true;
            return;
        }
        // Without -noreset the server resets, monitors and all, when xrandr disconnects.
        m_server.start(xvfb, {"-displayfd", "1", "-screen", "0", "3200x1080x24", "-nolisten", "tcp",
                              "-noreset"});
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(waitMs))
            number += m_server.readAllStandardOutput();
        if (!number.contains('\n')) {
            problem = "Xvfb did not start: " + m_server.readAllStandardError();
            return;
        }
        display = ":" + number.trimmed();
        if (!setMonitor({"--setmonitor", "LEFT", "1280/338x720/190+0+0", "screen"}) ||
            !setMonitor({"--setmonitor", "RIGHT", "1920/508x1080/286+1280+0", "none"}))
            display.clear();
    }
    ~TwoMonitorServer()
    {
        m_server.terminate();
        m_server.waitForFinished(waitMs);
    }

    bool setMonitor(const QStringList &arguments)
    {
        QProcess xrandr;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", QString::fromLatin1(display));
        xrandr.setProcessEnvironment(env);
        xrandr.start(QStringLiteral("xrandr"), arguments);
        if (!xrandr.waitForFinished(waitMs) || xrandr.exitCode() != 0) {
            problem = "xrandr (x11-xserver-utils) failed: " + xrandr.errorString().toUtf8() +
                      xrandr.readAllStandardError();
            return false;
        }
        return true;
    }

    bool missing = false;
    QByteArray display;
    QByteArray problem;

private:
    QProcess m_server;
};

TwoMonitorServer *server = nullptr;

QString geometryText(const QRect &r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class StagePlacementTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DrawWindow> w;

    bool load()
    {
        w->folder.addPrize(7, "电视机", 3, 2, {}, {}, 1);
        w->folder.addPrize(8, "雨伞", 1, 1, {}, {}, 2);
        return w->load();
    }

private slots:
    void initTestCase()
    {
        if (server->missing)
            QSKIP("Xvfb is not installed");
        QVERIFY2(!server->display.isEmpty(), server->problem.constData());
        const QList<QScreen *> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        QCOMPARE(screens.at(0)->name(), QString("LEFT"));
        QCOMPARE(screens.at(1)->geometry(), QRect(1280, 0, 1920, 1080));
    }
    void init() { w = std::make_unique<DrawWindow>(); }
    void cleanup()
    {
        w.reset();
        session().store.stageScreen.clear();
    }

    // The stage fills the chosen screen, the panel sits on the other; a choice whose screen
    // is gone falls back to the screen the main window is not on.
    void placement_data()
    {
        QTest::addColumn<int>("mainScreen");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("stageScreen");
        QTest::addColumn<int>("panelScreen");
        QTest::newRow("automatic, main on the first") << 0 << "" << 1 << 0;
        QTest::newRow("automatic, main on the second") << 1 << "" << 0 << 1;
        QTest::newRow("chosen screen gone") << 0 << "HDMI-9" << 1 << 0;
        QTest::newRow("chosen the main's screen") << 0 << "LEFT" << 0 << 1;
        QTest::newRow("chosen the other screen") << 1 << "LEFT" << 0 << 1;
    }
    void placement()
    {
        QFETCH(int, mainScreen);
        QFETCH(QString, chosen);
        QFETCH(int, stageScreen);
        QFETCH(int, panelScreen);
        const QList<QScreen *> screens = QGuiApplication::screens();
        w->mainWindow()->setGeometry(
            screens.at(mainScreen)->geometry().adjusted(40, 40, -400, -300));
        QVERIFY(
            QTest::qWaitFor([&] { return w->mainWindow()->screen() == screens.at(mainScreen); }));
        session().store.stageScreen = chosen;
        QVERIFY(load());

        frmStart *stage = w->window;
        const QRect expected = screens.at(stageScreen)->geometry();
        QVERIFY(QTest::qWaitFor([&] { return stage->geometry() == expected; }));
        QCOMPARE(stage->screen(), screens.at(stageScreen));
        QVERIFY(stage->windowState() & Qt::WindowFullScreen);
        QVERIFY(!w->mainWindow()->isVisible());
        OperatorPanel *panel = stage->operatorPanel();
        QVERIFY(panel && panel->isVisible());
        QVERIFY2(screens.at(panelScreen)->geometry().contains(panel->frameGeometry()),
                 qPrintable(geometryText(panel->frameGeometry())));
        QCOMPARE(panel->screen(), screens.at(panelScreen));
    }

    // A screen unplugged: one screen left, the stage alone on it as before, and in ticket
    // mode the entry in its corner. Last, as it takes the second screen away.
    void oneScreenLeft()
    {
        QVERIFY(server->setMonitor({"--delmonitor", "RIGHT"}));
        QVERIFY(QTest::qWaitFor([] { return QGuiApplication::screens().size() == 1; }, waitMs));
        TicketMode::write(session().MainDb, {true, false});
        QVERIFY(load());
        frmStart *stage = w->window;
        QVERIFY(!stage->operatorPanel());
        QCOMPARE(stage->geometry(), QGuiApplication::screens().first()->geometry());
        auto *entry = stage->findChild<TicketEntry *>();
        QVERIFY(entry && entry->isVisible());
        QVERIFY(stage->rect().contains(entry->geometry()));
    }
};

int main(int argc, char *argv[])
{
    TwoMonitorServer xvfb;
    server = &xvfb;
    if (!xvfb.display.isEmpty()) {
        qputenv("DISPLAY", xvfb.display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication app(argc, argv);
    StagePlacementTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stageplacement.moc"
