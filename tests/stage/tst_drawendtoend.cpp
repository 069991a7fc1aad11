#include "data/schema.h"
#include "data/serverstore.h"
#include "movies/flashhost.h"
#include "movies/movie.h"
#include "movies/moviefactory.h"
#include "movies/stagemovie.h"
#include "scene/elementlayer.h"
#include "scene/noticeitem.h"
#include "scene/toolbaritem.h"
#include "stage/drawmusic.h"
#include "stage/frmstart.h"
#include "support/freshserverdb.h"
#include "support/musicfixture.h"
#include "support/pgserver.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"
#include "ui/session.h"

#include <QAccessible>
#include <QtTest>

namespace
{

// What the stage gives screen readers as text: the notice, the prize on show and its message
// (the seed hash left out).
QStringList stageTexts(const StageMovie *stage)
{
    QStringList texts;
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(stage->view());
    for (int i = 0; view && i < view->childCount(); ++i) {
        const QString text = view->child(i)->text(QAccessible::Name);
        if (view->child(i)->role() == QAccessible::StaticText &&
            !text.startsWith(QStringLiteral("抽奖承诺")))
            texts << text;
    }
    return texts;
}

bool congratulates(const StageMovie *stage)
{
    return stageTexts(stage).join(QLatin1Char('\n')).contains(QStringLiteral("恭喜"));
}

} // namespace

// One whole draw with the real stage movie, offscreen: prizes put in by SQL, loaded by the
// draw window, started and stopped with the keys, one win recorded.
class DrawEndToEndTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PgServer> m_server;

    static qint64 count(const QString &sql, const QVariantList &values = {})
    {
        return session().MainDb.query(sql, values).value(0).toLongLong();
    }

    static bool hasStageMovie()
    {
        const MovieFile stage = MovieFile::read(session().StageMovie);
        return bool(std::unique_ptr<Movie>(MovieFactory::create(stage, nullptr)));
    }

    // Two prizes, 1 (three places) and 2 (five places); Space starts and stops.
    static void addPrizes(const TestFolder &folder)
    {
        const QString insert = "INSERT INTO JPList (ID, JXName, JXNum, JXGroup, JPName, JPPhoto,"
                               " OrderNum) VALUES (?, ?, ?, ?, ?, ?, ?)";
        session().MainDb.exec(insert, {1, "恭喜您", 3, 2, "电视机", "", 1});
        session().MainDb.exec(insert, {2, "恭喜您", 5, 1, "雨伞", "", 2});
        folder.openSkinDb().exec("UPDATE BasicSet SET StartKey = 2, StopKey = 2");
    }

    // The prizes of the neutral ends: a coupon without places first in the order, then two
    // that can be won, each with its congratulation. Enter starts and stops, Delete cancels.
    static void addPrizesWithAUsedUpCoupon(const Database &db)
    {
        const QString insert = "INSERT INTO JPList (ID, JXName, JXNum, JXGroup, JPName, JPPhoto,"
                               " OrderNum) VALUES (?, ?, ?, 1, ?, '', ?)";
        db.exec(insert, {1, "恭喜获得优惠券!", 0, "优惠券", 3});
        db.exec(insert, {2, "恭喜获得特等奖!", 2, "电视机", 2});
        db.exec(insert, {3, "恭喜获得三等奖!", 4, "雨伞", 1});
    }

    // Lets the stage run for `ms`; what the first frame that congratulates or shows the
    // coupon reads, "" when none does.
    static QString badFrame(const StageMovie *stage, int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            QTest::qWait(10);
            if (congratulates(stage) || stage->shownPrizeId() == 1)
                return stageTexts(stage).join(',');
        }
        return {};
    }

private slots:
    void initTestCase() { QAccessible::setActive(true); }
    void cleanup() { session().store = {}; }

    // With the real stage, on the file and on a server: the idle page, every frame of the
    // cycle and each called-off draw show no congratulation and never the used-up coupon;
    // a draw that records nothing ends on the idle page with "本次抽奖未记录"; once nothing
    // is left the start key puts that up on the stage, and the next press only takes it down.
    void neutralEnds_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("file") << false;
        QTest::newRow("server") << true;
    }
    void neutralEnds()
    {
        QFETCH(bool, server);
        TestFolder folder;
        ScriptedDialogs dialogs;
        if (!hasStageMovie())
            QSKIP("this build has no stage movie (kind \"stage\") yet");
        if (server) {
            if (!m_server)
                PG_SERVER_START(m_server);
            const ServerAddress address = freshServerAddress(*m_server);
            session().store = {StoreSettings::Kind::Server, address, "西门"};
            session().MainDb = ServerStore::open(address);
            Schema::upgradeMainDb(session().MainDb);
        }
        addPrizesWithAUsedUpCoupon(session().MainDb);
        folder.openSkinDb().exec("UPDATE BasicSet SET StartKey = 1, StopKey = 1, ClearKey = 1");

        QPointer<frmStart> window = new frmStart;
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(window->isContentShown(), 15000);
        auto *stage = qobject_cast<StageMovie *>(window->flash()->movieObject());
        QVERIFY(stage);
        QWidget *view = stage->view();
        QCOMPARE(stageTexts(stage), QStringList{"电视机"});
        QCOMPARE(stage->cycle(), QList<int>({2, 3}));

        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(window->DrawRunning(), 10000);
        QString bad = badFrame(stage, 800);
        QVERIFY2(bad.isEmpty(), qPrintable(bad));
        QTest::keyClick(view, Qt::Key_Delete);
        QTRY_VERIFY(!window->DrawRunning());
        QCOMPARE(stageTexts(stage), QStringList{"电视机"});

        // Every place goes while a draw runs: the stop finds nothing to claim.
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(window->DrawRunning(), 10000);
        bad = badFrame(stage, 300);
        QVERIFY2(bad.isEmpty(), qPrintable(bad));
        session().MainDb.exec("UPDATE JPList SET JXNum = 0");
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!window->DrawRunning());
        QVERIFY(window->isStageNoticeShown());
        const QStringList ended = stageTexts(stage);
        QVERIFY2(ended.value(0).startsWith("本次抽奖未记录"), qPrintable(ended.join(',')));
        QVERIFY(!congratulates(stage));
        QCOMPARE(stage->draw().state(), DrawRun::State::Idle);
        QCOMPARE(stage->cycle(), QList<int>());
        QTest::qWait(300);
        QVERIFY(!congratulates(stage));

        // Enter takes the notice down and starts nothing; the next Enter says nothing is left.
        for (int round = 0; round < 2; ++round) {
            QTest::keyClick(view, Qt::Key_Return);
            QVERIFY(!window->isStageNoticeShown());
            QVERIFY(!stage->notice().isShowing());
            QVERIFY(!window->DrawRunning());
            QTest::keyClick(view, Qt::Key_Return);
            QVERIFY(window->isStageNoticeShown());
            QVERIFY2(stageTexts(stage).value(0).startsWith("奖品已全部抽完"),
                     qPrintable(stageTexts(stage).join(',')));
            QVERIFY(!window->DrawRunning());
        }
        QCOMPARE(session().MainDb.query("SELECT count(*) FROM LuckList").value(0).toInt(), 0);
        QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join('\n')));
        delete window.data();
    }

    void oneDraw()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        if (!hasStageMovie())
            QSKIP("this build has no stage movie (kind \"stage\") yet");
        addPrizes(folder);

        QPointer<frmStart> window = new frmStart;
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(window->isContentShown(), 15000);
        QWidget *stageView = window->flash()->movieObject()->widget();

        QTest::keyClick(stageView, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(window->DrawRunning(), 10000);
        QCOMPARE(count("SELECT count(*) FROM LuckList"), 0);
        QTest::keyClick(stageView, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(!window->DrawRunning(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(count("SELECT count(*) FROM LuckList"), 1, 5000);

        QTest::qWait(500); // a second record would have arrived by now
        QCOMPARE(count("SELECT count(*) FROM LuckList"), 1);
        const qint64 winner = count("SELECT jpID FROM LuckList");
        QVERIFY(winner == 1 || winner == 2);
        // The stage landed on the prize claimed and logged at the stop.
        auto *stage = qobject_cast<StageMovie *>(window->flash()->movieObject());
        QCOMPARE(stage->shownPrizeId(), int(winner));
        QCOMPARE(count("SELECT PrizeID FROM DrawLog WHERE Counter = 1"), winner);
        QCOMPARE(count("SELECT JXNum FROM JPList WHERE ID = 1"), winner == 1 ? 2 : 3);
        QCOMPARE(count("SELECT JXNum FROM JPList WHERE ID = 2"), winner == 2 ? 4 : 5);
        QVERIFY(dialogs.shown.isEmpty());
        delete window.data();
    }

    // Stops during the slow-down, by key and by a second click on the tool strip that was on
    // its way, are ignored: per draw one winning music start, one "getluck", one record.
    void oneStopPerDraw()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        if (!hasStageMovie())
            QSKIP("this build has no stage movie (kind \"stage\") yet");
        addPrizes(folder);
        MusicFixture::writeFile(session().AppPath + "Skin/Src/win.wav",
                                MusicFixture::wavBytes(20000));
        folder.openSkinDb().exec("UPDATE BasicSet SET isLuckMusic = 1, LuckMusic = ?", {"win.wav"});

        QPointer<frmStart> window = new frmStart;
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(window->isContentShown(), 15000);
        auto *stage = qobject_cast<StageMovie *>(window->flash()->movieObject());
        QVERIFY(stage);
        QSignalSpy commands(window->flash(), &FlashHost::FSCommand);
        QSignalSpy music(window->music(), &DrawMusic::started);
        const auto heard = [&commands](const QString &name) {
            return std::count_if(commands.cbegin(), commands.cend(),
                                 [&name](const QList<QVariant> &c) { return c.at(0) == name; });
        };
        const auto winningStarts = [&music] {
            return std::count_if(music.cbegin(), music.cend(), [](const QList<QVariant> &c) {
                return c.at(0).value<DrawMusic::Kind>() == DrawMusic::Winning;
            });
        };

        QWidget *view = stage->view();
        QTest::keyClick(view, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(window->DrawRunning(), 10000);
        QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(stage->draw().state(), DrawRun::State::SlowingDown);
        QTest::keyClick(view, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(!window->DrawRunning(), 30000);
        QCOMPARE(winningStarts(), 1);
        QCOMPARE(heard("getluck"), 1);
        QTRY_COMPARE_WITH_TIMEOUT(count("SELECT count(*) FROM LuckList"), 1, 5000);

        ToolbarItem *bar = stage->elements().toolbars().value(0);
        QVERIFY(bar);
        const auto click = [stage, bar] {
            const QRectF button = bar->buttonRect(ToolbarItem::Button::StartStop);
            QTest::mouseClick(stage->view()->viewport(), Qt::LeftButton, {},
                              stage->view()->mapFromScene(bar->mapToScene(button.center())));
        };
        click();
        QTRY_VERIFY_WITH_TIMEOUT(window->DrawRunning(), 10000);
        click();
        click();
        QTRY_VERIFY_WITH_TIMEOUT(!window->DrawRunning(), 30000);
        QCOMPARE(heard("asstop"), 2); // the second click was on its way before the stop
        QCOMPARE(winningStarts(), 2);
        QCOMPARE(heard("getluck"), 2);
        QTRY_COMPARE_WITH_TIMEOUT(count("SELECT count(*) FROM LuckList"), 2, 5000);
        QTest::qWait(500); // a late record would have arrived by now
        QCOMPARE(count("SELECT count(*) FROM LuckList"), 2);
        QCOMPARE(heard("getluck"), 2);
        QVERIFY(dialogs.shown.isEmpty());
        delete window.data();
    }
};

QTEST_MAIN(DrawEndToEndTest)
#include "tst_drawendtoend.moc"
