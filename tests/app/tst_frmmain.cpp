#include "app/frmmain.h"
#include "app/programend.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"
#include "ui/clicklabel.h"
#include "ui/helpwindow.h"
#include "ui/picturebutton.h"
#include "ui/session.h"
#include "ui/windowedges.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QMenu>
#include <QTextBrowser>
#include <QtTest>

// Lets MakerInfo::Contacts be a column of test data.
Q_DECLARE_METATYPE(MakerInfo::Contacts)

namespace
{

// What the stand-in windows saw: which were made, which ran modally, over which parent, and
// the main window the draw window was given.
QStringList opened;
QStringList ranModal;
QList<QWidget *> parents;
// What fakeDraw was handed; null until the draw is opened.
QWidget *drawMainWindow = nullptr;
// -1 until the end handler is called.
int endedWith = -1;

// Installed by init as the program's end handler, so a request to end the program leaves its code
// here while the window stays up.
void recordEnd(int code)
{
    endedWith = code;
}

// Stands in for a dialog; closes itself at once, accepted when `accepts`.
AppWindows::Dialog fake(const QString &name, bool accepts = false)
{
    // The timer is tied to the dialog and fires on the next event-loop turn; when the dialog is
    // run by exec that turn is inside its own loop, so it is then the active modal widget and is
    // recorded before being closed.
    return [name, accepts](QWidget *parent) -> QDialog * {
        opened << name;
        parents << parent;
        auto *dialog = new QDialog(parent);
        dialog->setObjectName(QStringLiteral("fake_") + name);
        QTimer::singleShot(0, dialog, [dialog, name, accepts] {
            if (QApplication::activeModalWidget() == dialog)
                ranModal << name;
            dialog->done(accepts ? QDialog::Accepted : QDialog::Rejected);
        });
        return dialog;
    };
}

QWidget *fakeDraw(QWidget *mainWindow)
{
    opened << QStringLiteral("frmStart");
    drawMainWindow = mainWindow;
    // Made with no parent even though the main window is handed in; the tests check that the draw
    // window stands free of it.
    auto *window = new QWidget(nullptr, Qt::Window);
    window->setObjectName(QStringLiteral("fake_frmStart"));
    return window;
}

AppWindows allFakes(bool promptAccepts)
{
    AppWindows windows;
    windows.prizeList = fake(QStringLiteral("frmJP"));
    windows.passwordSettings = fake(QStringLiteral("frmPassWord"));
    windows.passwordPrompt = fake(QStringLiteral("frmPass"), promptAccepts);
    windows.records = fake(QStringLiteral("frmLuckList"));
    windows.music = fake(QStringLiteral("frmMusic"));
    windows.keys = fake(QStringLiteral("frmKey"));
    windows.speed = fake(QStringLiteral("frmSetSpeed"));
    windows.database = fake(QStringLiteral("frmDatabase"));
    windows.people = fake(QStringLiteral("frmPeople"));
    windows.design = fake(QStringLiteral("frmDesign"));
    windows.draw = fakeDraw;
    return windows;
}

void closeFakes()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName().startsWith(QLatin1String("fake_")))
            w->close();
    }
}

void send(QWidget *target, QEvent::Type type, Qt::MouseButton button, QPoint at,
          Qt::MouseButtons held = Qt::NoButton)
{
    // The global position is mapped from the target, so it follows the window if it has moved
    // since the last event; `held` sets the buttons reported as down, apart from the one that
    // changed.
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    // Sent synchronously to the widget itself, so the result can be checked on the next line.
    QApplication::sendEvent(target, &event);
}

} // namespace

// Receives the URLs QDesktopServices hands it for a scheme; the handler is given by the slot name
// open, so that name and signature must stay.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};

class FrmMainTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<frmMain> m_window;

    frmMain &window() { return *m_window; }
    PictureButton *picture(const QString &name)
    {
        auto *found = m_window->findChild<PictureButton *>(name);
        // A missing picture ends the whole run, since callers use the pointer straight away.
        if (!found)
            qFatal("no picture %s", qPrintable(name));
        return found;
    }
    QWidget *child(const QString &name) { return m_window->findChild<QWidget *>(name); }
    // Opens the menu from its label, which refreshes its entries, and picks one.
    void pickMenuEntry(const QString &name)
    {
        // A click on the label opens the menu; it is checked shown, then hidden so no popup stays
        // open, and the entry is triggered directly.
        QTest::mouseClick(child(QStringLiteral("labCt0")), Qt::LeftButton);
        auto *menu = m_window->findChild<QMenu *>(QStringLiteral("muMoreSet"));
        QVERIFY(menu->isVisible());
        menu->hide();
        m_window->findChild<QAction *>(name)->trigger();
    }
    void reshow()
    {
        m_window->hide();
        m_window->show();
    }
    // A fresh main window that opens these windows, shown.
    void rebuild(const AppWindows &windows)
    {
        // The old window is destroyed before the new one is made, so only one main window is alive
        // at a time.
        m_window.reset();
        m_window = std::make_unique<frmMain>(windows);
        // A fixed start-up size and place, which the layout and drag checks compare against.
        m_window->resize(800, 518);
        m_window->move(100, 80);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        // A window with no windows built, so by default every launcher is disabled.
        rebuild({});
        // Cleared after the build, so only what a test itself does is recorded.
        opened.clear();
        ranModal.clear();
        parents.clear();
        drawMainWindow = nullptr;
        endedWith = -1;
        Shell::setEndProgramHandler(recordEnd);
    }
    void cleanup()
    {
        closeFakes();
        m_window.reset();
        m_dialogs.reset();
        m_folder.reset();
        Shell::setEndProgramHandler(nullptr);
        // The session is shared by every test, so its password flag is put back here.
        session().PasswordEnabled = false;
    }

    void entriesFollowTheBuiltWindows()
    {
        // No windows are built, so all three launchers start disabled.
        const QStringList all = {"imgLabs0", "imgLabs1", "imgLabs2"};
        for (const QString &name : all)
            QVERIFY2(!picture(name)->isEnabled(), qPrintable(name));
        // Picking an entry whose window is not built leaves it disabled.
        pickMenuEntry(QStringLiteral("muSetMusic"));
        QVERIFY(!m_window->findChild<QAction *>(QStringLiteral("muSetMusic"))->isEnabled());

        AppWindows windows;
        windows.design = fake(QStringLiteral("frmDesign"));
        windows.music = fake(QStringLiteral("frmMusic"));
        windows.prizeList = fake(QStringLiteral("frmJP"));
        windows.passwordSettings = fake(QStringLiteral("frmPassWord"));
        // The draw window is still not built, so only its launcher stays disabled.
        rebuild(windows);
        QVERIFY(picture(QStringLiteral("imgLabs1"))->isEnabled());
        QVERIFY(picture(QStringLiteral("imgLabs0"))->isEnabled());
        QVERIFY(!picture(QStringLiteral("imgLabs2"))->isEnabled());
        QVERIFY(opened.isEmpty());
        pickMenuEntry(QStringLiteral("muSetMusic"));
        QCOMPARE(opened, QStringList{"frmMusic"});

        // With the password on, the guarded entries also need the prompt.
        session().PasswordEnabled = true;
        windows.records = fake(QStringLiteral("frmLuckList"));
        rebuild(windows);
        // With the password on but no prompt built, both guarded launchers and the guarded menu
        // entries turn disabled, while the record viewer, not guarded, stays enabled.
        QVERIFY(!picture(QStringLiteral("imgLabs0"))->isEnabled());
        QVERIFY(!picture(QStringLiteral("imgLabs1"))->isEnabled());
        for (const char *name : {"muPassWord", "muSetMusic"}) {
            pickMenuEntry(QString::fromLatin1(name));
            QVERIFY(!m_window->findChild<QAction *>(QString::fromLatin1(name))->isEnabled());
        }
        QVERIFY(m_window->findChild<QAction *>(QStringLiteral("muView"))->isEnabled());
        // Once a prompt is built the guarded controls come back; nothing new opened and no message
        // was shown.
        windows.passwordPrompt = fake(QStringLiteral("frmPass"));
        rebuild(windows);
        QVERIFY(picture(QStringLiteral("imgLabs0"))->isEnabled());
        QVERIFY(picture(QStringLiteral("imgLabs1"))->isEnabled());
        QVERIFY(m_window->findChild<QAction *>(QStringLiteral("muSetMusic"))->isEnabled());
        QCOMPARE(opened, QStringList{"frmMusic"});
        QVERIFY(m_dialogs->shown.isEmpty());
    }

    // A window missing from the build yet reached (the password was switched on after the
    // entries were refreshed) is reported by name and nothing opens.
    void missingWindowIsReported()
    {
        AppWindows windows;
        windows.prizeList = fake(QStringLiteral("frmJP"), true);
        rebuild(windows);
        QVERIFY(picture(QStringLiteral("imgLabs0"))->isEnabled());
        // Switched on after the build, so the launcher is still enabled when clicked although no
        // prompt exists.
        session().PasswordEnabled = true;
        QTest::mouseClick(picture(QStringLiteral("imgLabs0")), Qt::LeftButton, {}, QPoint(30, 20));
        QVERIFY(opened.isEmpty());
        QCOMPARE(m_dialogs->shown.size(), 1);
        QCOMPARE(m_dialogs->shown[0].title, QStringLiteral("错误"));
        QCOMPARE(m_dialogs->shown[0].icon, QMessageBox::Critical);
        QVERIFY2(m_dialogs->shown[0].text.contains(QStringLiteral("“密码验证”")),
                 qPrintable(m_dialogs->shown[0].text));
        // The failed attempt also disables the launcher.
        QVERIFY(!picture(QStringLiteral("imgLabs0"))->isEnabled());
    }

    void entriesOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("password");
        QTest::addColumn<bool>("promptAccepts");
        QTest::addColumn<QStringList>("windows");
        QTest::addColumn<bool>("modal");
        // Rows list the windows expected to open, in order: the prompt first when it guards the
        // entry, and nothing after it when it is refused.
        const QStringList prompt{"frmPass"};
        QTest::newRow("prizes, no password")
            << "imgLabs0" << false << false << QStringList{"frmJP"} << true;
        QTest::newRow("prizes, password")
            << "imgLabs0" << true << true << (prompt + QStringList{"frmJP"}) << true;
        QTest::newRow("prizes, password refused") << "imgLabs0" << true << false << prompt << true;
        // The draw is not guarded and opens modeless: no prompt is made even with the password on.
        QTest::newRow("draw, password")
            << "imgLabs2" << true << true << QStringList{"frmStart"} << false;
        QTest::newRow("password settings, no password")
            << "muPassWord" << false << false << QStringList{"frmPassWord"} << true;
        QTest::newRow("password settings, password")
            << "muPassWord" << true << true << (prompt + QStringList{"frmPassWord"}) << true;
        QTest::newRow("password settings, password refused")
            << "muPassWord" << true << false << prompt << true;
        // What would change the event's screen, sound or keys asks too.
        const struct {
            const char *row;
            const char *control;
            const char *window;
        } guarded[] = {{"designer", "imgLabs1", "frmDesign"},
                       {"music", "muSetMusic", "frmMusic"},
                       {"keys", "muSetKey", "frmKey"},
                       {"speed", "muSetSpeed", "frmSetSpeed"},
                       {"participants", "muPeople", "frmPeople"}};
        // Three rows for each guarded entry: no password, password accepted, password refused.
        for (const auto &g : guarded) {
            const QStringList window{QString::fromLatin1(g.window)};
            QTest::addRow("%s, no password", g.row)
                << g.control << false << false << window << true;
            QTest::addRow("%s, password", g.row)
                << g.control << true << true << (prompt + window) << true;
            QTest::addRow("%s, password refused", g.row)
                << g.control << true << false << prompt << true;
        }
        // The record viewer opens without a prompt even with the password on, which the refusing
        // prompt here proves.
        QTest::newRow("records, password")
            << "muView" << true << false << QStringList{"frmLuckList"} << true;
        QTest::newRow("database settings, password")
            << "muDatabase" << true << true << (prompt + QStringList{"frmDatabase"}) << true;
        QTest::newRow("database settings, password refused")
            << "muDatabase" << true << false << prompt << true;
    }
    void entriesOpenTheirWindows()
    {
        QFETCH(QString, control);
        QFETCH(bool, password);
        QFETCH(bool, promptAccepts);
        QFETCH(QStringList, windows);
        QFETCH(bool, modal);
        // Set before the build, since the launchers follow the password state at build time.
        session().PasswordEnabled = password;
        rebuild(allFakes(promptAccepts));

        // Names beginning mu are menu actions; the others are launcher pictures.
        if (control.startsWith(QLatin1String("mu")))
            pickMenuEntry(control);
        else
            QTest::mouseClick(picture(control), Qt::LeftButton, {}, QPoint(30, 20));

        QCOMPARE(opened, windows);
        QVERIFY(m_dialogs->shown.isEmpty());
        if (modal) {
            QCOMPARE(ranModal, windows);
            for (QWidget *parent : std::as_const(parents))
                QCOMPARE(parent, m_window.get());
        } else {
            QVERIFY(ranModal.isEmpty());
            QCOMPARE(drawMainWindow, m_window.get());
            QCOMPARE(QApplication::activeModalWidget(), nullptr);
            const auto tops = QApplication::topLevelWidgets();
            const bool free = std::any_of(tops.cbegin(), tops.cend(), [](QWidget *w) {
                return w->objectName() == QLatin1String("fake_frmStart") && w->isVisible() &&
                       !w->parentWidget();
            });
            QVERIFY(free);
        }
    }

    void launcherPressMovesItsPicture_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("pressedTop");
        // A left press lowers the picture by 2 pixels; a right press leaves it.
        QTest::newRow("left") << Qt::LeftButton << 2;
        QTest::newRow("right") << Qt::RightButton << 0;
    }
    void launcherPressMovesItsPicture()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, pressedTop);
        session().PasswordEnabled = false;
        rebuild(allFakes(false));
        PictureButton *launcher = picture(QStringLiteral("imgLabs1"));
        send(launcher, QEvent::MouseButtonPress, button, QPoint(10, 10), button);
        QCOMPARE(launcher->y(), pressedTop);
        // The release lands outside the picture, at x 500, so the picture goes back to 0 and
        // nothing opens.
        send(launcher, QEvent::MouseButtonRelease, button, QPoint(500, 10));
        QCOMPARE(launcher->y(), 0);
        QVERIFY(opened.isEmpty());
    }

    void titleDrag_data()
    {
        QTest::addColumn<QString>("logo");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("moved");
        // A press at (20, 20) and a move to (50, 45) should move the window by (30, 25); other
        // buttons leave it where it was.
        QTest::newRow("left on logo 1") << "imgLogo1" << Qt::LeftButton << QPoint(30, 25);
        QTest::newRow("left on logo 2") << "imgLogo2" << Qt::LeftButton << QPoint(30, 25);
        QTest::newRow("left on logo 3") << "imgLogo3" << Qt::LeftButton << QPoint(30, 25);
        QTest::newRow("right") << "imgLogo1" << Qt::RightButton << QPoint();
        QTest::newRow("middle") << "imgLogo3" << Qt::MiddleButton << QPoint();
    }
    void titleDrag()
    {
        QFETCH(QString, logo);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, moved);
        PictureButton *handle = picture(logo);
        const QPoint start = window().pos();
        send(handle, QEvent::MouseButtonPress, button, QPoint(20, 20), button);
        send(handle, QEvent::MouseMove, Qt::NoButton, QPoint(50, 45), button);
        if (moved.isNull())
            QTest::qWait(20);
        QTRY_COMPARE(window().pos(), start + moved);
        // The grabbed point stays under the cursor: a move back to it moves nothing more.
        send(handle, QEvent::MouseMove, Qt::NoButton, QPoint(20, 20), button);
        QCOMPARE(window().pos(), start + moved);
    }

    void anyReleaseEndsDrag()
    {
        PictureButton *handle = picture(QStringLiteral("imgLogo1"));
        const QPoint start = window().pos();
        send(handle, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(20, 20), Qt::LeftButton);
        // A right-button release ends the left-button drag although left is still reported held.
        send(handle, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(20, 20), Qt::LeftButton);
        send(handle, QEvent::MouseMove, Qt::NoButton, QPoint(60, 60), Qt::LeftButton);
        QTest::qWait(20);
        QCOMPARE(window().pos(), start);
    }

    void maximisedWindowIsNotDragged()
    {
        window().showMaximized();
        // Maximised is confirmed by the window filling the screen's available area.
        QTRY_COMPARE(window().geometry(), window().screen()->availableGeometry());
        const QPoint start = window().pos();
        PictureButton *handle = picture(QStringLiteral("imgLogo2"));
        send(handle, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(20, 20), Qt::LeftButton);
        send(handle, QEvent::MouseMove, Qt::NoButton, QPoint(80, 60), Qt::LeftButton);
        // The wait gives any move a chance to happen before the position is compared.
        QTest::qWait(20);
        QCOMPARE(window().pos(), start);
    }

    void maximiseToggles_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("double click logo 1") << "imgLogo1";
        QTest::newRow("double click logo 2") << "imgLogo2";
        QTest::newRow("double click logo 3") << "imgLogo3";
        QTest::newRow("maximise button") << "imgC1";
    }
    void maximiseToggles()
    {
        QFETCH(QString, control);
        PictureButton *target = picture(control);
        // The maximise button is clicked; a logo gets a double-click sent directly.
        const auto act = [&] {
            if (control == QLatin1String("imgC1"))
                QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
            else
                send(target, QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(5, 5),
                     Qt::LeftButton);
        };
        act();
        QTRY_VERIFY(window().isMaximized());
        // Caption picture 5 is shown for the button while maximised and 3 otherwise, and its name
        // says what it would do next.
        QCOMPARE(window().captionPictureShown(1), 5);
        QCOMPARE(picture(QStringLiteral("imgC1"))->accessibleName(), QStringLiteral("还原"));
        act();
        QTRY_VERIFY(!window().isMaximized());
        QCOMPARE(window().captionPictureShown(1), 3);
        QCOMPARE(picture(QStringLiteral("imgC1"))->accessibleName(), QStringLiteral("最大化"));
    }

    void captionPictures_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("released");
        // Each row: the caption index, the button, and the pictures shown pressed and released;
        // minimise, for one, shows 2 while held and 1 again after.
        QTest::newRow("minimise") << 0 << Qt::LeftButton << false << 2 << 1;
        QTest::newRow("maximise, right button") << 1 << Qt::RightButton << false << 4 << 3;
        // Index 1 while maximised is the restore button, with pictures 6 and 5.
        QTest::newRow("restore") << 1 << Qt::RightButton << true << 6 << 5;
        QTest::newRow("close, right button") << 2 << Qt::RightButton << false << 8 << 7;
        QTest::newRow("help") << 4 << Qt::RightButton << true << 12 << 11;
    }
    void captionPictures()
    {
        QFETCH(int, index);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, maximised);
        QFETCH(int, pressed);
        QFETCH(int, released);
        if (maximised) {
            window().showMaximized();
            QTRY_VERIFY(window().isMaximized());
        }
        PictureButton *caption = picture(QStringLiteral("imgC%1").arg(index));
        QCOMPARE(window().captionPictureShown(index), released);
        // The press shows the pressed picture whatever the button; the release with no button held
        // puts the released one back.
        send(caption, QEvent::MouseButtonPress, button, QPoint(3, 3), button);
        QCOMPARE(window().captionPictureShown(index), pressed);
        send(caption, QEvent::MouseButtonRelease, button, QPoint(3, 3));
        QCOMPARE(window().captionPictureShown(index), released);
        // The maximised state is unchanged and nothing was asked, here including the close button
        // pressed with the right button.
        QCOMPARE(window().isMaximized(), maximised);
        QVERIFY(m_dialogs->shown.isEmpty());
    }

    void exitQuestion_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<int>("ended");
        // Yes ends with code 0; No leaves endedWith at -1.
        QTest::newRow("yes") << QMessageBox::Yes << 0;
        QTest::newRow("no") << QMessageBox::No << -1;
    }
    void exitQuestion()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(int, ended);
        m_dialogs->answers.enqueue(answer);
        QTest::mouseClick(picture(QStringLiteral("imgC2")), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(m_dialogs->shown.size(), 1);
        QCOMPARE(m_dialogs->shown[0].title, QStringLiteral("警告"));
        QCOMPARE(m_dialogs->shown[0].text, QStringLiteral("确定要退出程序么?"));
        QCOMPARE(m_dialogs->shown[0].icon, QMessageBox::NoIcon);
        QCOMPARE(endedWith, ended);
        // Either way the window stays shown and the database open, since ending goes through the
        // recorded handler.
        QVERIFY(window().isVisible());
        QVERIFY(session().MainDb.isOpen());
    }

    void closingOtherwiseReleasesTheDatabase()
    {
        // A close not through the caption button asks nothing and ends nothing, yet still closes
        // the database.
        QVERIFY(window().close());
        QVERIFY(!session().MainDb.isOpen());
        QCOMPARE(endedWith, -1);
        QVERIFY(m_dialogs->shown.isEmpty());
    }

    // Each detail of the maker's file shows only when it is set; a link opens its address, and
    // a desktop that cannot open it (no browser, as offscreen) is told about in a message.
    void contactsFollowTheMakerFile_data()
    {
        QTest::addColumn<MakerInfo::Contacts>("contacts");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("address");
        // A full set of contact details; the rows below leave some or all of them empty.
        const MakerInfo::Contacts all{"https://home.example/", "https://shop.example/", "021-1"};
        QTest::newRow("home page") << all << "labCt1"
                                   << "https://home.example/";
        QTest::newRow("shop") << all << "labCt3"
                              << "https://shop.example/";
        QTest::newRow("hotline does nothing") << all << "labCt2"
                                              << "";
        QTest::newRow("only a hotline") << MakerInfo::Contacts{"", "", "021-1"} << "labCt2"
                                        << "";
        QTest::newRow("nothing set") << MakerInfo::Contacts{} << ""
                                     << "";
    }
    void contactsFollowTheMakerFile()
    {
        QFETCH(MakerInfo::Contacts, contacts);
        QFETCH(QString, control);
        QFETCH(QString, address);
        window().setContacts(contacts);
        QCOMPARE(child("labCt1")->isVisible(), !contacts.homePage.isEmpty());
        QCOMPARE(child("labCt3")->isVisible(), !contacts.shop.isEmpty());
        QCOMPARE(child("labCt2")->isVisible(), !contacts.hotline.isEmpty());
        // The bottom strip shows when any detail is set.
        QCOMPARE(child("picBottomLab2")->isVisible(), contacts != MakerInfo::Contacts{});
        if (!contacts.hotline.isEmpty())
            QCOMPARE(m_window->findChild<QLabel *>("labCt2")->text(),
                     "客服热线 " + contacts.hotline);
        if (control.isEmpty())
            return;

        UrlRecorder recorder;
        // Https addresses go to the recorder while it is installed.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
        QTest::mouseClick(child(control), Qt::LeftButton, {}, QPoint(3, 3));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // Only the links record their address; the hotline label records nothing.
        QCOMPARE(recorder.urls, address.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(address)});
        QVERIFY(m_dialogs->shown.isEmpty());

        // Clicked again with no handler installed: the desktop cannot open the address, so one
        // message naming it is expected; the hotline still shows nothing.
        QTest::mouseClick(child(control), Qt::LeftButton, {}, QPoint(3, 3));
        if (address.isEmpty()) {
            QVERIFY(m_dialogs->shown.isEmpty());
        } else {
            QCOMPARE(m_dialogs->shown.size(), 1);
            QVERIFY(m_dialogs->lastText().contains(address));
        }
        QVERIFY(opened.isEmpty());
    }

    // The help opens in a window of the program's own, beside the main window, with its page
    // loaded; a second press brings the same window back.
    void helpOpensInItsOwnWindow()
    {
        QTest::mouseClick(picture(QStringLiteral("imgC4")), Qt::LeftButton, {}, QPoint(3, 3));
        // The help window is a child of the main window yet a window of its own, shown without
        // blocking anything.
        auto *help = m_window->findChild<HelpWindow *>();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QVERIFY(help->isWindow());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(help->accessibleName(), QStringLiteral("Tamsu商场抽奖 帮助"));
        QCOMPARE(help->windowTitle(), QStringLiteral("Tamsu商场抽奖 帮助"));
        QCOMPARE(help->browser()->source(), QUrl::fromLocalFile(m_folder->file("help.html")));
        QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("活动之前")));
        QVERIFY(m_dialogs->shown.isEmpty());

        QTest::mouseClick(picture(QStringLiteral("imgC4")), Qt::LeftButton, {}, QPoint(3, 3));
        // The second press reuses it, so there is still only one.
        QCOMPARE(m_window->findChildren<HelpWindow *>().size(), 1);
    }

    // Links between the help pages stay in the window; web addresses go to the desktop, and one
    // it cannot open is reported in the window; anything else is refused there.
    void helpLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("toDesktop");
        QTest::addColumn<bool>("notice");
        QTest::newRow("section") << "#records"
                                 << "help.html" << false << false;
        QTest::newRow("proof page") << "proof-format.html"
                                    << "proof-format.html" << false << false;
        QTest::newRow("web page") << "https://example.com/"
                                  << "help.html" << true << false;
        // Only https is routed to the recorder, so an http address is left to the desktop, which
        // cannot open it here, and a notice follows.
        QTest::newRow("web page, no browser") << "http://example.com/"
                                              << "help.html" << false << true;
        QTest::newRow("outside file") << "file:///etc/passwd"
                                      << "help.html" << false << true;
        // A relative path leaving the help folder counts as outside and is refused.
        QTest::newRow("up and out") << "../db/Data.db"
                                    << "help.html" << false << true;
        QTest::newRow("missing page") << "nowhere.html"
                                      << "help.html" << false << true;
        QTest::newRow("script") << "javascript:alert(1)"
                                << "help.html" << false << true;
    }
    void helpLinks()
    {
        QFETCH(QString, link);
        QFETCH(QString, page);
        QFETCH(bool, toDesktop);
        QFETCH(bool, notice);
        HelpWindow help(QUrl::fromLocalFile(m_folder->file("help.html")));
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
        help.follow(QUrl(link));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // The fragment is dropped before comparing, so a jump to a section still counts as
        // help.html.
        QCOMPARE(help.browser()->source().adjusted(QUrl::RemoveFragment),
                 QUrl::fromLocalFile(m_folder->file(page)));
        QCOMPARE(recorder.urls.size(), toDesktop ? 1 : 0);
        QCOMPARE(!help.notice().isEmpty(), notice);
        // On the proof page the window title names that page.
        if (page != "help.html")
            QVERIFY(help.windowTitle().contains(QStringLiteral("抽奖校验方法")));
    }

    // Pixel values as 15-twip units rounded: picContect stands 400 twips in, 180 above the
    // bottom; the right-hand labels stay flush with its right edge.
    void layoutAtSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QRect>("contect");
        QTest::addColumn<QPoint>("boxMain");
        QTest::addColumn<int>("bottomLab2Left");
        QTest::addColumn<QList<int>>("captionLefts");
        QTest::addColumn<int>("logo3Left");
        QTest::addColumn<int>("logo2Width");
        // At 800 by 518: 400 twips is 26.7 pixels, so picContect starts at 27; 180 twips is 12, so
        // it ends at 518 - 12 = 506 = 457 + 49.
        QTest::newRow("start-up size")
            << QSize(800, 518) << QRect(1, 84, 796, 434) << QRect(27, 457, 747, 49)
            << QPoint(25, 87) << 392 << QList<int>{719, 746, 769, 727} << 505 << 197;
        // At 1000 by 700 the widths grow by the extra 200 and picContect moves down by 182;
        // picBoxMain moves by half the growth, from (25, 87) to (125, 178).
        QTest::newRow("larger") << QSize(1000, 700) << QRect(1, 84, 996, 616)
                                << QRect(27, 639, 947, 49) << QPoint(125, 178) << 592
                                << QList<int>{919, 946, 969, 927} << 705 << 397;
    }
    void layoutAtSize()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, main);
        QFETCH(QRect, contect);
        QFETCH(QPoint, boxMain);
        QFETCH(int, bottomLab2Left);
        QFETCH(QList<int>, captionLefts);
        QFETCH(int, logo3Left);
        QFETCH(int, logo2Width);
        window().resize(size);
        QTRY_COMPARE(window().size(), size);
        QCOMPARE(child(QStringLiteral("picBoxTitle"))->geometry(), QRect(0, 0, size.width(), 84));
        QCOMPARE(child(QStringLiteral("picMain"))->geometry(), main);
        QCOMPARE(child(QStringLiteral("picContect"))->geometry(), contect);
        QCOMPARE(child(QStringLiteral("picBoxMain"))->pos(), boxMain);
        QCOMPARE(child(QStringLiteral("picBottomLab2"))->x(), bottomLab2Left);
        QCOMPARE(child(QStringLiteral("bLine2"))->geometry(), QRect(0, 0, contect.width(), 1));
        QCOMPARE(child(QStringLiteral("bLine1"))->geometry(), QRect(0, 1, contect.width(), 1));
        const int captions[] = {0, 1, 2, 4};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(child(QStringLiteral("imgC%1").arg(captions[i]))->x(), captionLefts[i]);
        QCOMPARE(child(QStringLiteral("imgC4"))->y(), 40);
        QCOMPARE(child(QStringLiteral("imgLogo3"))->x(), logo3Left);
        // imgLogo2 keeps its left at 329 and takes up the extra width, 197 becoming 397.
        QCOMPARE(child(QStringLiteral("imgLogo2"))->geometry(), QRect(329, 0, logo2Width, 84));
        // picIcoFrm does not move or change size at either size.
        QCOMPARE(child(QStringLiteral("picIcoFrm"))->geometry(), QRect(17, 120, 711, 57));
    }

    void shrinkingStopsAtTheMinimum()
    {
        window().resize(300, 200);
        // Asked for 300 by 200, the window stops at 745 by 345, and the bottom strip still ends
        // inside it.
        QTRY_COMPARE(window().size(), QSize(745, 345));
        QVERIFY(child(QStringLiteral("picContect"))->geometry().bottom() < 345);
    }

    void edgeDragKeepsTheMinimum_data()
    {
        QTest::addColumn<int>("edges");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QRect>("expected");
        const int left = Qt::LeftEdge, top = Qt::TopEdge, right = Qt::RightEdge;
        const int bottom = Qt::BottomEdge;
        // Left edge out by 50 from x 100: x 50, width 850; the y part is ignored as the top edge
        // is not dragged.
        QTest::newRow("left edge out") << left << QPoint(-50, 9) << QRect(50, 100, 850, 518);
        // Left edge in by 200 would leave 600 wide, below 745, so the right edge stays at 900 and
        // the left stops at 900 - 745 = 155.
        QTest::newRow("left edge past minimum")
            << left << QPoint(200, 0) << QRect(155, 100, 745, 518);
        // Top up by 40 gives y 60 and height 558; right in by 300 would give 500, so the width
        // stops at 745 with the left edge kept.
        QTest::newRow("top-right corner")
            << (top | right) << QPoint(-300, -40) << QRect(100, 60, 745, 558);
        // Bottom up by 400 would leave 118, so the height stops at 345.
        QTest::newRow("bottom edge past minimum")
            << bottom << QPoint(0, -400) << QRect(100, 100, 800, 345);
    }
    void edgeDragKeepsTheMinimum()
    {
        QFETCH(int, edges);
        QFETCH(QPoint, delta);
        QFETCH(QRect, expected);
        QCOMPARE(
            resizedGeometry(QRect(100, 100, 800, 518), Qt::Edges(edges), delta, QSize(745, 345)),
            expected);
    }

    void controlsAreNamedByTheirText()
    {
        // Each control's accessible name is its caption text, numbering included.
        QCOMPARE(picture(QStringLiteral("imgLabs0"))->accessibleName(),
                 QStringLiteral("1.奖项设置"));
        QCOMPARE(picture(QStringLiteral("imgLabs2"))->accessibleName(),
                 QStringLiteral("3.开始抽奖"));
        QCOMPARE(picture(QStringLiteral("imgC4"))->accessibleName(), QStringLiteral("帮助"));
        QCOMPARE(child(QStringLiteral("labCt0"))->accessibleName(), QStringLiteral("更多设置》"));
        QCOMPARE(m_window->findChild<QAction *>(QStringLiteral("muView"))->text(),
                 QStringLiteral("查看抽奖记录"));
    }
};

QTEST_MAIN(FrmMainTest)
#include "tst_frmmain.moc"
