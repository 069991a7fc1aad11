// What screen readers and UI automation reach on the stage: the prize on show, its message, the
// seed hash and the tool strip's buttons, as children of the stage's view.
#include "movies/stagefixture.h"
#include "scene/elementlayer.h"
#include "scene/toolbaritem.h"
#include "support/testfolder.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtTest>

using StageFixture::Prize;

namespace
{

struct Part {
    QAccessible::Role role;
    QString name;
    bool pressable;

    bool operator==(const Part &) const = default;
};

QList<Part> partsOf(QAccessibleInterface *view)
{
    QList<Part> parts;
    for (int i = 0; i < view->childCount(); ++i) {
        QAccessibleInterface *child = view->child(i);
        const QAccessibleActionInterface *actions = child->actionInterface();
        const bool pressable =
            actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
        parts << Part{child->role(), child->text(QAccessible::Name), pressable};
    }
    return parts;
}

QAccessibleInterface *childNamed(QAccessibleInterface *view, const QString &name)
{
    for (int i = 0; i < view->childCount(); ++i) {
        if (view->child(i)->text(QAccessible::Name) == name)
            return view->child(i);
    }
    return nullptr;
}

} // namespace

class StageAccessibleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QAccessible::setActive(true); }

    // The whole name, line break and all, the seed hash, then the six buttons: those that do
    // nothing before a draw is started are there but cannot be pressed. The message waits
    // for a win.
    void partsOfTheIdleStage()
    {
        TestFolder folder;
        StageMovie stage(MovieFile::read(session().AppPath + QStringLiteral("sys/stage.movie")),
                         nullptr);
        const QString name = QStringLiteral("“豪华”电视机\n第二行");
        StageFixture::load(stage, {Prize{1, name, QStringLiteral("恭喜，中奖了"), {}},
                                   Prize{2, QStringLiteral("电饭煲"), QString(), {}}});
        const QString seed = QStringLiteral("种子哈希: a1b2 c3d4 e5f6 0718");
        stage.setVariable("vbAddTxt", "false|txt_seed|8|24|950|100|0x000000|35|6|round|" + seed +
                                          "|WenQuanYi Micro Hei|0xFFFFFF|22|false|false|false");
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(stage.view());
        QVERIFY(view);
        const auto S = QAccessible::StaticText;
        const auto B = QAccessible::PushButton;
        const QList<Part> expected{{S, name, false},
                                   {S, seed, false},
                                   {B, QStringLiteral("开始抽奖"), true},
                                   {B, QStringLiteral("取消抽奖"), false},
                                   {B, QStringLiteral("中奖记录"), true},
                                   {B, QStringLiteral("关闭声音"), true},
                                   {B, QStringLiteral("下一轮"), false},
                                   {B, QStringLiteral("返回主页"), true}};
        QCOMPARE(partsOf(view), expected);

        QAccessibleInterface *shown = view->child(0);
        QVERIFY(shown->textInterface());
        QCOMPARE(shown->textInterface()->text(0, -1), name);
        QCOMPARE(shown->parent(), view);
        QCOMPARE(view->indexOfChild(view->child(5)), 5);
        // The same part keeps its interface, so a screen reader keeps its place.
        QCOMPARE(view->child(2), view->child(2));
        QCOMPARE(view->child(1)->textInterface()->text(0, -1), seed);

        // Where the start button is drawn is where it is found.
        QAccessibleInterface *start = view->child(2);
        const QRect area = start->rect();
        QVERIFY(!area.isEmpty());
        QVERIFY(view->rect().contains(area));
        QCOMPARE(view->childAt(area.center().x(), area.center().y()), start);
    }

    // What the audience reads, frame by frame: no message on the idle page, none in any frame
    // of the cycle, none after a called-off draw, which goes back to the idle page; a notice
    // of the window is read first; the message comes with the landed win and goes as the
    // next draw starts.
    void messageOnlyWithALandedWin()
    {
        TestFolder folder;
        StageMovie stage(MovieFile::read(session().AppPath + QStringLiteral("sys/stage.movie")),
                         nullptr);
        QList<Prize> prizes;
        for (int i = 1; i <= 5; ++i)
            prizes << Prize{
                i, QStringLiteral("奖品%1").arg(i), QStringLiteral("恭喜获得%1等奖!").arg(i), {}};
        StageFixture::load(stage, prizes);
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(stage.view());
        const auto texts = [view] {
            QStringList list;
            for (const Part &part : partsOf(view)) {
                if (part.role == QAccessible::StaticText)
                    list << part.name;
            }
            return list;
        };
        const auto congratulates = [&texts] {
            return texts().join(QLatin1Char('\n')).contains(QStringLiteral("恭喜"));
        };
        // Prize 1 has no place left: the array leaves it out and the idle page shows prize 2.
        stage.setVariable("vbAddRndArr", "2|3|4|5");
        QCOMPARE(texts(), QStringList{QStringLiteral("奖品2")});

        stage.setVariable("setAsStartLuck", "yes");
        for (int t = 0; t < 3000; t += 16) {
            stage.clock().step(16);
            QVERIFY2(!congratulates(), qPrintable(texts().join(',')));
        }
        stage.setVariable("setAsCancelLuck", "yes");
        QCOMPARE(texts(), QStringList{QStringLiteral("奖品2")});
        stage.setVariable("vbShowNotice",
                          QStringLiteral("本次抽奖未记录\n与数据库服务器的连接已断开"));
        QCOMPARE(texts(), QStringList({QStringLiteral("本次抽奖未记录\n与数据库服务器的连接已断开"),
                                       QStringLiteral("奖品2")}));
        stage.setVariable("vbShowNotice", QString());
        QCOMPARE(texts(), QStringList{QStringLiteral("奖品2")});

        stage.setVariable("setAsStartLuck", "yes");
        stage.clock().step(500);
        stage.setVariable("setLuckWinner", "4");
        stage.setVariable("setAsStopLuck", "yes");
        while (stage.draw().state() == DrawRun::State::SlowingDown) {
            QVERIFY2(!congratulates(), qPrintable(texts().join(',')));
            stage.clock().step(16);
        }
        QCOMPARE(texts(), QStringList({QStringLiteral("奖品4"), QStringLiteral("恭喜获得4等奖!")}));
        // A new array keeps the winner on show; the next start takes its message away at once.
        stage.setVariable("vbAddRndArr", "2|3|5");
        QCOMPARE(texts(), QStringList({QStringLiteral("奖品4"), QStringLiteral("恭喜获得4等奖!")}));
        stage.setVariable("setAsStartLuck", "yes");
        QCOMPARE(texts(), QStringList{QStringLiteral("奖品4")});
    }

    // A press through the action interface is a click on the button; the captions follow the
    // draw, and a cleared page leaves no stale part behind.
    void pressingAndClearing()
    {
        TestFolder folder;
        StageMovie stage(MovieFile::read(session().AppPath + QStringLiteral("sys/stage.movie")),
                         nullptr);
        StageFixture::load(stage, {Prize{1, QStringLiteral("电视机"), QString(), {}}});
        QSignalSpy spy(&stage, &Movie::command);
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(stage.view());

        QAccessibleInterface *records = childNamed(view, QStringLiteral("中奖记录"));
        QVERIFY(records);
        records->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("viewlist"));

        stage.setVariable("vbAddRndArr", "1");
        stage.setVariable("setAsStartLuck", "yes");
        QVERIFY(childNamed(view, QStringLiteral("停止抽奖")));
        QAccessibleInterface *cancel = childNamed(view, QStringLiteral("取消抽奖"));
        QVERIFY(cancel->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));

        stage.setVariable("ClsPage", "yes");
        QCOMPARE(view->childCount(), 0);
        QVERIFY(!cancel->isValid());
        QCOMPARE(cancel->text(QAccessible::Name), QString());
        cancel->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
};

QTEST_MAIN(StageAccessibleTest)
#include "tst_stageaccessible.moc"
