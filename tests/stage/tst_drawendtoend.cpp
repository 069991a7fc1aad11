#include "ui/session.h"
#include "movies/flashhost.h"
#include "movies/movie.h"
#include "movies/moviefactory.h"
#include "movies/stagemovie.h"
#include "scene/elementlayer.h"
#include "scene/toolbaritem.h"
#include "stage/drawmusic.h"
#include "stage/frmstart.h"
#include "support/musicfixture.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"

#include <QtTest>

// One whole draw with the real stage movie, offscreen: prizes put in by SQL, loaded by the
// draw window, started and stopped with the keys, one win recorded.
class DrawEndToEndTest : public QObject
{
    Q_OBJECT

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

private slots:
    void oneDraw()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        if (!hasStageMovie())
            QSKIP("this build has no stage movie (kind \"stage\") yet");
        addPrizes(folder);

        QPointer<frmStart> window = new frmStart;
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(window->ContentShown(), 15000);
        QWidget *stageView = window->flash()->movieObject()->widget();

        QTest::keyRelease(stageView, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(window->DrawRunning(), 10000);
        QCOMPARE(count("SELECT count(*) FROM LuckList"), 0);
        QTest::keyRelease(stageView, Qt::Key_Space);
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
        folder.openSkinDb().exec("UPDATE BasicSet SET isLuckMusic = 1, LuckMusic = ?",
                                 {"win.wav"});

        QPointer<frmStart> window = new frmStart;
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(window->ContentShown(), 15000);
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
        QTest::keyRelease(view, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(window->DrawRunning(), 10000);
        QTest::keyRelease(view, Qt::Key_Space);
        QCOMPARE(stage->draw().state(), DrawRun::State::SlowingDown);
        QTest::keyRelease(view, Qt::Key_Space);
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
