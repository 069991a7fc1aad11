// Every window as screen readers and UI automation see it: each visible control has a name and
// a role, and one that can be pressed offers the press (or, for a check box, toggle) action.
#include "app/frmmain.h"
#include "designer/frmdesign.h"
#include "prizes/frmjp.h"
#include "records/frmlucklist.h"
#include "settings/frmdatabase.h"
#include "stage/frmstart.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"
#include "ui/session.h"
#include "ui/widgetaccessible.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QRadioButton>
#include <QtTest>

namespace
{

using Role = QAccessible::Role;

const QString press = QAccessibleActionInterface::pressAction();
const QString toggle = QAccessibleActionInterface::toggleAction();
const QString showMenu = QAccessibleActionInterface::showMenuAction();

bool isContainer(Role role)
{
    static const QList<Role> roles{QAccessible::Client,  QAccessible::Pane,     QAccessible::Window,
                                   QAccessible::Dialog,  QAccessible::Grouping, QAccessible::Border,
                                   QAccessible::Splitter};
    return roles.contains(role);
}

bool isItem(Role role)
{
    return role == QAccessible::Cell || role == QAccessible::TreeItem ||
           role == QAccessible::ListItem;
}

// The action a control that can be used is expected to offer; none for what only shows.
QString actionFor(QAccessibleInterface *node)
{
    const Role role = node->role();
    // A button that opens a menu (a toolbar's "more" button is also checkable) shows it.
    if (role == QAccessible::ButtonMenu)
        return showMenu;
    if (node->state().checkable || role == QAccessible::CheckBox)
        return toggle;
    static const QList<Role> pressed{QAccessible::PushButton, QAccessible::Link,
                                     QAccessible::MenuItem, QAccessible::PageTab};
    return pressed.contains(role) ? press : QString();
}

QString describe(QAccessibleInterface *node)
{
    const QObject *object = node->object();
    const QString name = object ? object->objectName() : QString();
    return QStringLiteral("%1[%2 \"%3\"]")
        .arg(name.isEmpty() ? QStringLiteral("part") : name)
        .arg(int(node->role()))
        .arg(node->text(QAccessible::Name));
}

// What is wrong with each visible node below `node`, by its path from the window.
void walk(QAccessibleInterface *node, const QString &path, QStringList &faults, int &controls)
{
    if (node->state().invisible)
        return;
    const QString here = path + QLatin1Char('/') + describe(node);
    const Role role = node->role();
    const bool named = !node->text(QAccessible::Name).trimmed().isEmpty();
    const bool holdsOthers = node->childCount() > 0;
    const QString action = actionFor(node);
    if (role == QAccessible::NoRole)
        faults << here + QStringLiteral(": no role");
    // A panel holding other controls and a separator need no name; a panel that holds nothing
    // is a control in disguise. Data cells are named only when they can be checked.
    const bool nameless = role == QAccessible::Separator || (isContainer(role) && holdsOthers) ||
                          (isItem(role) && action.isEmpty());
    if (!named && !nameless)
        faults << here + QStringLiteral(": no name");
    if (!action.isEmpty() && !node->state().disabled) {
        const QAccessibleActionInterface *actions = node->actionInterface();
        if (!actions || !actions->actionNames().contains(action))
            faults << here + QStringLiteral(": no ") + action + QStringLiteral(" action");
    }
    if (!holdsOthers && !isContainer(role))
        ++controls;
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface *child = node->child(i))
            walk(child, here, faults, controls);
        else
            faults << here + QStringLiteral(": child %1 missing").arg(i);
    }
}

// The faults of a shown window's tree; the count of controls reached guards against a walk
// that silently stops at the top.
QStringList faultsOf(QWidget *window, int &controls)
{
    QStringList faults;
    controls = 0;
    walk(QAccessible::queryAccessibleInterface(window), QString(), faults, controls);
    return faults;
}

QAccessibleInterface *nodeOf(QWidget *window, const QString &objectName)
{
    QWidget *widget = window->findChild<QWidget *>(objectName);
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

AppWindows recordingWindows(QStringList &opened)
{
    auto fake = [&opened](const QString &name) {
        return [&opened, name](QWidget *parent) -> QDialog * {
            opened << name;
            auto *dialog = new QDialog(parent);
            QTimer::singleShot(0, dialog, &QDialog::reject);
            return dialog;
        };
    };
    AppWindows windows;
    windows.prizeList = fake(QStringLiteral("prizes"));
    windows.design = fake(QStringLiteral("design"));
    windows.passwordSettings = fake(QStringLiteral("password"));
    windows.music = fake(QStringLiteral("music"));
    windows.keys = fake(QStringLiteral("keys"));
    windows.speed = fake(QStringLiteral("speed"));
    windows.records = fake(QStringLiteral("records"));
    windows.database = fake(QStringLiteral("database"));
    windows.people = fake(QStringLiteral("people"));
    // Owned by the main window, so a stand-in left open goes with it.
    windows.draw = [&opened](QWidget *parent) {
        opened << QStringLiteral("draw");
        return new QWidget(parent, Qt::Window);
    };
    return windows;
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

    void verifyTree(QWidget *window)
    {
        int controls = 0;
        const QStringList faults = faultsOf(window, controls);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY2(controls > 3, "the walk reached almost nothing");
    }

private slots:
    void initTestCase()
    {
        QAccessible::setActive(true);
        // As the main window does when the program starts, before any other window opens.
        installWidgetAccessibility();
    }

    void mainWindow()
    {
        TestFolder folder;
        frmMain window(programWindows());
        window.show();
        verifyTree(&window);
    }

    // The launchers, caption buttons and link captions are what they look like, and a press
    // through the action interface does what a click does.
    void mainWindowControls_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("opens");
        const int button = QAccessible::PushButton;
        QTest::newRow("launcher 1") << "imgLabs0" << button << "1.奖项设置"
                                    << "prizes";
        QTest::newRow("launcher 2") << "imgLabs1" << button << "2.界面设置"
                                    << "design";
        QTest::newRow("launcher 3") << "imgLabs2" << button << "3.开始抽奖"
                                    << "draw";
        QTest::newRow("minimise") << "imgC0" << button << "最小化"
                                  << "";
        QTest::newRow("maximise") << "imgC1" << button << "最大化"
                                  << "";
        QTest::newRow("close") << "imgC2" << button << "关闭"
                               << "";
        QTest::newRow("help") << "imgC4" << button << "帮助"
                              << "";
        QTest::newRow("more settings") << "labCt0" << button << "更多设置》"
                                       << "menu";
        QTest::newRow("home page") << "labCt1" << int(QAccessible::Link) << "官方主页"
                                   << "";
        QTest::newRow("shop") << "labCt3" << int(QAccessible::Link) << "官方店铺"
                              << "";
    }
    void mainWindowControls()
    {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, opens);
        TestFolder folder;
        QStringList opened;
        frmMain window(recordingWindows(opened));
        window.show();
        QAccessibleInterface *node = nodeOf(&window, control);
        QVERIFY(node);
        QCOMPARE(int(node->role()), role);
        QCOMPARE(node->text(QAccessible::Name), name);
        QVERIFY(node->actionInterface());
        QVERIFY(node->actionInterface()->actionNames().contains(press));
        if (opens.isEmpty())
            return;
        node->actionInterface()->doAction(press);
        if (opens == QLatin1String("menu")) {
            auto *menu = window.findChild<QMenu *>(QStringLiteral("muMoreSet"));
            QTRY_VERIFY(menu->isVisible());
            menu->hide();
        } else {
            QTRY_COMPARE(opened, QStringList{opens});
        }
    }

    // A popup menu is out of the walk's reach, so each entry has a key of its own, shown in
    // the menu and working while the menu is closed.
    void menuEntriesHaveKeys()
    {
        TestFolder folder;
        QStringList opened;
        frmMain window(recordingWindows(opened));
        window.show();
        auto *menu = window.findChild<QMenu *>(QStringLiteral("muMoreSet"));
        QAccessibleInterface *menuNode = QAccessible::queryAccessibleInterface(menu);
        const QStringList expected{"password", "music",    "keys",  "speed",
                                   "records",  "database", "people"};
        QStringList keys;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            QVERIFY2(!action->shortcut().isEmpty(), qPrintable(action->text()));
            QVERIFY(window.actions().contains(action));
            keys << action->shortcut().toString();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QTest::keySequence(&window, action->shortcut());
        }
        QCOMPARE(opened, expected);
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
        QStringList shown;
        for (int i = 0; i < menuNode->childCount(); ++i) {
            const QString key = menuNode->child(i)->text(QAccessible::Accelerator);
            if (!key.isEmpty())
                shown << key;
        }
        QCOMPARE(shown.size(), keys.size());
    }

    void prizeList()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        folder.addPrize(1, QStringLiteral("电视机"), 2, 3, QStringLiteral("恭喜"), {}, 1);
        folder.addPrize(2, QStringLiteral("第一行\n第二行"), 1, 1, {}, {}, 2);
        frmJP window;
        window.show();
        verifyTree(&window);
        // Each check box is named by its prize.
        QAccessibleInterface *list = nodeOf(&window, QStringLiteral("lstJX"));
        QStringList checks;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface *cell = list->child(i);
            if (cell->state().checkable)
                checks << cell->text(QAccessible::Name);
        }
        QCOMPARE(checks, QStringList({"电视机", "第一行\n第二行"}));
    }

    void recordsWindow()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        folder.addPrize(1, QStringLiteral("电视机"), 2, 3, QStringLiteral("恭喜"), {}, 1);
        for (int id = 1; id <= 3; ++id)
            session().MainDb.exec(
                QStringLiteral("INSERT INTO LuckList (ID, jpID, jpTime) VALUES (?, 1, ?)"),
                {id, QStringLiteral("2024-05-01 09:00:0%1").arg(id)});
        frmLuckList window;
        window.show();
        verifyTree(&window);
        // The count is read as the label's value and text, beside its name.
        QAccessibleInterface *count = nodeOf(&window, QStringLiteral("Label1"));
        QCOMPARE(count->text(QAccessible::Name), QStringLiteral("记录条数"));
        QCOMPARE(count->text(QAccessible::Value), QStringLiteral("3"));
        QVERIFY(count->textInterface());
        QCOMPARE(count->textInterface()->text(0, -1), QStringLiteral("3"));
    }

    // Both ways of keeping the data: the server's fields are reached while they are disabled too.
    void databaseSettings_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("local file") << false;
        QTest::newRow("server") << true;
    }
    void databaseSettings()
    {
        QFETCH(bool, server);
        QTemporaryDir dir;
        frmDatabase window(nullptr, dir.filePath("store.ini"));
        (server ? window.optServer : window.optLocal)->setChecked(true);
        window.show();
        verifyTree(&window);
    }

    void drawWindow()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        folder.addPrize(1, QStringLiteral("电视机"), 2, 3, QStringLiteral("恭喜"), {}, 1);
        QWidget main;
        auto *draw = new frmStart(&main);
        draw->show();
        QVERIFY(QTest::qWaitFor([&] { return draw->isContentShown(); }, 15000));
        verifyTree(draw);
        // The stage itself is reached: the prize on show and the tool strip.
        QAccessibleInterface *stage = nodeOf(draw, QStringLiteral("MainFlash"))->child(0);
        QStringList names;
        for (int i = 0; i < stage->childCount(); ++i)
            names << stage->child(i)->text(QAccessible::Name);
        QVERIFY2(names.contains(QStringLiteral("电视机")), qPrintable(names.join(',')));
        QVERIFY2(names.contains(QStringLiteral("开始抽奖")), qPrintable(names.join(',')));
        delete draw;
    }

    void designer()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        frmDesign window;
        window.show();
        QVERIFY(QTest::qWaitFor([&] { return window.isLoaded(); }, 15000));
        verifyTree(&window);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
