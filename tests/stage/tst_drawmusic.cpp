/*
 * Exercises DrawMusic, which switches between background, draw and winning music, through real
 * players on a separate music thread, plus MusicDeck on its own for a hung thread. Each test gets
 * a fresh TestFolder in init, holding three copies of one short sound. Cleanup then drains the
 * music thread before that folder goes away. The checks read the player's file, state and volume,
 * the watch timer and kind().
 */
#include "stage/drawmusic.h"
#include "stage/musicdeck.h"
#include "support/guiwatchdog.h"
#include "support/musicfixture.h"
#include "support/musicsoak.h"
#include "support/testfolder.h"
#include "ui/session.h"

#include <QtTest>

#include <semaphore>

// The draw music rules over real players. The music files are copies of the program
// folder's quarter-second sound; "gone.wav" is never there.
class DrawMusicTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

    // Setting names resolve against this folder, so expected Filename values are built as folder()
    // plus the bare name.
    QString folder() const { return session().AppPath + "Skin/Src/"; }

    // Settings are three {switch, name} pairs in the order background, draw, winning; the
    // background name here is always bg.wav.
    std::unique_ptr<DrawMusic> music(int isBg, int isStart, int isLuck, const QString &start,
                                     const QString &luck)
    {
        auto m = std::make_unique<DrawMusic>(session().AppPath);
        m->setSettings({{{isBg, "bg.wav"}, {isStart, start}, {isLuck, luck}}});
        return m;
    }

private slots:
    void init()
    {
        // QFile::copy refuses to overwrite, so each test needs this fresh folder for the three
        // copies to succeed.
        m_folder = std::make_unique<TestFolder>();
        for (const char *name : {"bg.wav", "start.wav", "luck.wav"})
            QVERIFY(QFile::copy(session().AppPath + "Music/1.wav", folder() + name));
    }
    void cleanup()
    {
        // What the test's players still do on the music thread is done before their files go.
        MusicDeck last;
        // Shared ownership keeps the flag alive if the queued task runs only after QTRY_VERIFY has
        // given up and cleanup has returned.
        auto done = std::make_shared<std::atomic<bool>>(false);
        last.runOnMusicThread([done] { *done = true; });
        QTRY_VERIFY(*done);
        // The folder is removed only after every task queued before the marker has run, so no
        // player still holds a file being deleted.
        m_folder.reset();
    }

    // Each row: the switches, the draw and winning files, what happens after the
    // background music started, and which file then plays (empty: nothing plays).
    void rules_data()
    {
        // Across the rows, kind is 1 after the background starts, 2 after draw music and 0 after
        // winning music. It keeps its previous value when the next piece is off or missing.
        QTest::addColumn<int>("isStart");
        QTest::addColumn<int>("isLuck");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("luck");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("playing");
        QTest::addColumn<int>("kind");

        // Empty steps split to nothing with SkipEmptyParts, so only the background plays.
        QTest::newRow("loaded") << 1 << 1 << "start.wav"
                                << "luck.wav"
                                << ""
                                << "bg.wav" << 1;
        QTest::newRow("draw music") << 1 << 1 << "start.wav"
                                    << "luck.wav"
                                    << "start"
                                    << "start.wav" << 2;
        QTest::newRow("draw music off: background goes on") << 0 << 1 << "start.wav"
                                                            << "luck.wav"
                                                            << "start"
                                                            << "bg.wav" << 1;
        // A missing draw file stops the background too, yet kind stays 1.
        QTest::newRow("draw music missing: silence") << 1 << 1 << "gone.wav"
                                                     << "luck.wav"
                                                     << "start"
                                                     << "" << 1;
        QTest::newRow("winning music") << 1 << 1 << "start.wav"
                                       << "luck.wav"
                                       << "start,stop"
                                       << "luck.wav" << 0;
        // A missing winning file leaves the draw music running and kind at 2.
        QTest::newRow("winning music missing: draw music goes on") << 1 << 1 << "start.wav"
                                                                   << "gone.wav"
                                                                   << "start,stop"
                                                                   << "start.wav" << 2;
        QTest::newRow("winning music off: silence") << 1 << 0 << "start.wav"
                                                    << "luck.wav"
                                                    << "start,stop"
                                                    << "" << 2;
        QTest::newRow("cancel: background again") << 1 << 1 << "start.wav"
                                                  << "luck.wav"
                                                  << "start,cancel"
                                                  << "bg.wav" << 1;
        // Any step other than start, stop or cancel calls stop(), so "halt" reaches the stage's
        // own stop.
        QTest::newRow("stopped by the stage") << 1 << 1 << "start.wav"
                                              << "luck.wav"
                                              << "start,halt"
                                              << "" << 2;
    }
    void rules()
    {
        QFETCH(int, isStart);
        QFETCH(int, isLuck);
        QFETCH(QString, start);
        QFETCH(QString, luck);
        QFETCH(QString, steps);
        QFETCH(QString, playing);
        QFETCH(int, kind);
        // The background switch is on in every row; only the draw and winning switches vary.
        auto m = music(1, isStart, isLuck, start, luck);
        m->startBackground();
        for (const QString &step : steps.split(',', Qt::SkipEmptyParts)) {
            if (step == "start")
                m->drawStarted();
            else if (step == "stop")
                m->drawStopped();
            else if (step == "cancel")
                m->drawCancelled();
            else
                m->stop();
        }
        // Silence means state 0 with no timer; playing means state 1 with the timer running, so
        // the timer follows what plays.
        if (playing.isEmpty()) {
            QCOMPARE(m->player()->State(), 0);
            QVERIFY(!m->timer().isActive());
        } else {
            QCOMPARE(m->player()->Filename(), folder() + playing);
            QCOMPARE(m->player()->State(), 1);
            QVERIFY(m->timer().isActive());
        }
        QCOMPARE(m->kind(), kind);
    }

    void noBackgroundMusic_data()
    {
        QTest::addColumn<int>("isBg");
        QTest::addColumn<QString>("file");
        QTest::newRow("switched off") << 0 << "bg.wav";
        QTest::newRow("file missing") << 1 << "gone.wav";
        // A placeholder name is treated the same as no name or a missing file.
        QTest::newRow("never set") << 1 << "未设置音乐";
        QTest::newRow("no name") << 1 << "";
    }
    void noBackgroundMusic()
    {
        QFETCH(int, isBg);
        QFETCH(QString, file);
        DrawMusic m(session().AppPath);
        m.setSettings({{{isBg, file}, {1, "start.wav"}, {1, "luck.wav"}}});
        m.startBackground();
        // Without background music no file is loaded at all, not merely stopped.
        QVERIFY(m.player()->Filename().isEmpty());
        QVERIFY(!m.timer().isActive());
        m.drawStarted();
        m.drawCancelled();
        // After a cancel with no background to go back to, the draw file stays loaded but stopped.
        QCOMPARE(m.player()->Filename(), folder() + "start.wav");
        QCOMPARE(m.player()->State(), 0);
    }

    // With the sound switched off, every music a draw starts is silent; switched on, full.
    void soundSwitch()
    {
        auto m = music(1, 1, 1, "start.wav", "luck.wav");
        m->startBackground();
        // Per the comment above, 0 is full volume and -10000 silent; the background starts full.
        QCOMPARE(m->player()->Volume(), 0);
        m->setSoundOn(false);
        QCOMPARE(m->player()->Volume(), -10000);
        // Member function pointers run each transition in turn, and every new piece must keep the
        // silent volume.
        for (auto step :
             {&DrawMusic::drawStarted, &DrawMusic::drawStopped, &DrawMusic::drawCancelled}) {
            (m.get()->*step)();
            QCOMPARE(m->player()->Volume(), -10000);
        }
        m->setSoundOn(true);
        // The stored volume is back to full before any new piece starts.
        QCOMPARE(m->volume(), 0);
        m->drawStarted();
        QCOMPARE(m->player()->Volume(), 0);
    }

    // Draw music repeats from the start; winning music plays once and ends the watch.
    void endOfFile()
    {
        auto m = music(1, 1, 1, "start.wav", "luck.wav");
        m->drawStarted();
        // Looping shows as atEnd becoming true, then false again while the state stays playing.
        QTRY_VERIFY_WITH_TIMEOUT(m->player()->atEnd(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!m->player()->atEnd() && m->player()->State() == 1, 5000);
        QVERIFY(m->timer().isActive());
        // The winning piece plays once; when it ends, the timer stops and state drops to 0, though
        // its file stays loaded.
        m->drawStopped();
        QTRY_VERIFY_WITH_TIMEOUT(!m->timer().isActive(), 5000);
        QCOMPARE(m->player()->State(), 0);
        QCOMPARE(m->player()->Filename(), folder() + "luck.wav");
    }

    // A setting is a bare name in Skin/Src; a name that leads anywhere else plays nothing,
    // like a missing file, though the file it leads to exists.
    void namesLeadingElsewhere_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent, backslash") << "..\\outside.wav";
        QTest::newRow("parent, slash") << "../outside.wav";
        QTest::newRow("down and up again") << "x\\..\\..\\outside.wav";
        QTest::newRow("to another data folder") << "..\\..\\Music\\1.wav";
        QTest::newRow("absolute") << "<app>Skin/outside.wav";
        QTest::newRow("drive") << "C:\\outside.wav";
        QTest::newRow("UNC") << "\\\\server\\share\\outside.wav";
        QTest::newRow("link out of the folder") << "link.wav";
        // A name with folder parts is refused even when it resolves back into Skin/Src.
        QTest::newRow("folder in the name") << "Skin\\Src\\bg.wav";
    }
    void namesLeadingElsewhere()
    {
        QFETCH(QString, name);
        // The "<app>" marker turns the absolute row into a full path inside the program folder.
        name.replace("<app>", session().AppPath);
        const QString outside = session().AppPath + "Skin/outside.wav";
        // The outside file really exists, so an empty Filename shows the name was refused, not
        // missing.
        QVERIFY(QFile::copy(folder() + "bg.wav", outside));
        // The link sits in Skin/Src under a bare name, so only resolving the link shows it leads
        // out.
        QVERIFY(QFile::link(outside, folder() + "link.wav"));
        DrawMusic m(session().AppPath);
        // The same name is used for background and draw; the valid winning file is never reached.
        m.setSettings({{{1, name}, {1, name}, {1, "luck.wav"}}});
        m.startBackground();
        QVERIFY(m.player()->Filename().isEmpty());
        QVERIFY(!m.timer().isActive());
        m.drawStarted();
        m.drawCancelled();
        QVERIFY(m.player()->Filename().isEmpty());
        QCOMPARE(m.player()->State(), 0);
    }

    // A file that is no sound plays nothing; the next piece plays as usual.
    void unplayableFile()
    {
        // bg.wav is overwritten with text that is no sound.
        MusicFixture::writeFile(folder() + "bg.wav", "not a sound at all");
        auto m = music(1, 1, 1, "start.wav", "luck.wav");
        m->startBackground();
        QCOMPARE(m->player()->Filename(), folder() + "bg.wav");
        // The file name is kept, and the state falls to 0 once the player finds it unplayable,
        // within 10 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(m->player()->State(), 0, 10000);
        m->drawStarted();
        // The draw piece reports playing at once and still does after the player has settled.
        QCOMPARE(m->player()->State(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(m->player()->settled(), 10000);
        QCOMPARE(m->player()->State(), 1);
    }

    // Many changes of music in quick succession never hold up the window for long, and the
    // players still follow the last change.
    void changesNeverStallTheWindow()
    {
        // The watchdog times how long the window takes to answer during the block.
        GuiWatchdog watchdog;
        {
            // The inner scope destroys DrawMusic and its players before the watchdog results are
            // read.
            DrawMusic m(session().AppPath);
            m.setSettings(MusicSoak::writePieces(session().AppPath));
            m.startBackground();
            MusicSoak::run(m, 100, 20);
            QVERIFY(MusicSoak::settles(m, 10000));
            // No thread was abandoned, so none was judged stuck under load.
            QCOMPARE(m.player()->abandonedThreads(), 0);
        }
        QVERIFY2(watchdog.pings() > 0, "the watchdog never got an answer");
        QVERIFY2(watchdog.worstMs() <= 500,
                 qPrintable(QString("the window stalled for %1 ms").arg(watchdog.worstMs())));
    }

    // A music thread hanging inside the media framework holds up neither the window nor the
    // music after it: the next change goes to fresh players on a new thread.
    void stuckMusicThread()
    {
        GuiWatchdog watchdog;
        MusicDeck deck;
        deck.play(0, folder() + "bg.wav");
        QVERIFY(QTest::qWaitFor([&deck] { return deck.settled(); }, 10000));
        // Shared: the thread may still be waking up from it when this test has returned.
        auto hang = std::make_shared<std::binary_semaphore>(0);
        // This task blocks the music thread until released, so the play queued after it cannot
        // start.
        deck.runOnMusicThread([hang] { hang->acquire(); });
        deck.play(1, folder() + "start.wav");
        // Waiting past stuckAfterMs alone abandons nothing: the deck is unsettled but still counts
        // 0 abandoned threads.
        QTest::qWait(MusicDeck::stuckAfterMs + 300);
        QVERIFY(!deck.settled());
        QCOMPARE(deck.abandonedThreads(), 0);
        // Only the next play abandons the stuck thread, counted at once, and starts fresh players
        // on a new thread.
        deck.play(2, folder() + "luck.wav");
        QCOMPARE(deck.abandonedThreads(), 1);
        QVERIFY(QTest::qWaitFor([&deck] { return deck.settled(); }, 10000));
        QCOMPARE(deck.Filename(), folder() + "luck.wav");
        QCOMPARE(deck.State(), 1);
        // Releasing lets the abandoned thread finish; the shared semaphore outlives the test for
        // it.
        hang->release();
        QVERIFY2(watchdog.worstMs() <= 500,
                 qPrintable(QString("the window stalled for %1 ms").arg(watchdog.worstMs())));
    }
};

// QTEST_MAIN supplies main() with the application object the players and timers need.
QTEST_MAIN(DrawMusicTest)
#include "tst_drawmusic.moc"
