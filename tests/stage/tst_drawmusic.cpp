#include "ui/session.h"
#include "ui/clsmusic.h"
#include "stage/drawmusic.h"
#include "support/testfolder.h"

#include <QtTest>

// The draw music rules over a real player. The music files are copies of the program
// folder's quarter-second sound; "gone.wav" is never there.
class DrawMusicTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

    QString folder() const { return session().AppPath + "Skin/Src/"; }

    std::unique_ptr<DrawMusic> music(int isBg, int isStart, int isLuck, const QString &start,
                                     const QString &luck)
    {
        auto m = std::make_unique<DrawMusic>(folder());
        m->setSettings({{{isBg, "bg.wav"}, {isStart, start}, {isLuck, luck}}});
        return m;
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        for (const char *name : {"bg.wav", "start.wav", "luck.wav"})
            QVERIFY(QFile::copy(session().AppPath + "Music/1.wav", folder() + name));
    }
    void cleanup() { m_folder.reset(); }

    // Each row: the switches, the draw and winning files, what happens after the
    // background music started, and which file then plays (empty: nothing plays).
    void rules_data()
    {
        QTest::addColumn<int>("isStart");
        QTest::addColumn<int>("isLuck");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("luck");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("playing");
        QTest::addColumn<int>("kind");

        QTest::newRow("loaded") << 1 << 1 << "start.wav" << "luck.wav" << "" << "bg.wav" << 1;
        QTest::newRow("draw music") << 1 << 1 << "start.wav" << "luck.wav" << "start" << "start.wav" << 2;
        QTest::newRow("draw music off: background goes on")
            << 0 << 1 << "start.wav" << "luck.wav" << "start" << "bg.wav" << 1;
        QTest::newRow("draw music missing: silence")
            << 1 << 1 << "gone.wav" << "luck.wav" << "start" << "" << 1;
        QTest::newRow("winning music") << 1 << 1 << "start.wav" << "luck.wav" << "start,stop"
                                       << "luck.wav" << 0;
        QTest::newRow("winning music missing: draw music goes on")
            << 1 << 1 << "start.wav" << "gone.wav" << "start,stop" << "start.wav" << 2;
        QTest::newRow("winning music off: silence")
            << 1 << 0 << "start.wav" << "luck.wav" << "start,stop" << "" << 2;
        QTest::newRow("cancel: background again")
            << 1 << 1 << "start.wav" << "luck.wav" << "start,cancel" << "bg.wav" << 1;
        QTest::newRow("stopped by the stage")
            << 1 << 1 << "start.wav" << "luck.wav" << "start,halt" << "" << 2;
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
        QTest::newRow("never set") << 1 << "未设置音乐";
        QTest::newRow("no name") << 1 << "";
    }
    void noBackgroundMusic()
    {
        QFETCH(int, isBg);
        QFETCH(QString, file);
        DrawMusic m(folder());
        m.setSettings({{{isBg, file}, {1, "start.wav"}, {1, "luck.wav"}}});
        m.startBackground();
        QVERIFY(m.player()->Filename().isEmpty());
        QVERIFY(!m.timer().isActive());
        m.drawStarted();
        m.drawCancelled();
        QCOMPARE(m.player()->Filename(), folder() + "start.wav");
        QCOMPARE(m.player()->State(), 0);
    }

    // With the sound switched off, every music a draw starts is silent; switched on, full.
    void soundSwitch()
    {
        auto m = music(1, 1, 1, "start.wav", "luck.wav");
        m->startBackground();
        QCOMPARE(m->player()->Volume(), 0);
        m->setSoundOn(false);
        QCOMPARE(m->player()->Volume(), -10000);
        for (auto step : {&DrawMusic::drawStarted, &DrawMusic::drawStopped,
                          &DrawMusic::drawCancelled}) {
            (m.get()->*step)();
            QCOMPARE(m->player()->Volume(), -10000);
        }
        m->setSoundOn(true);
        QCOMPARE(m->volume(), 0);
        m->drawStarted();
        QCOMPARE(m->player()->Volume(), 0);
    }

    // Draw music repeats from the start; winning music plays once and ends the watch.
    void endOfFile()
    {
        auto m = music(1, 1, 1, "start.wav", "luck.wav");
        m->drawStarted();
        QTRY_VERIFY_WITH_TIMEOUT(m->player()->AtEnd(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!m->player()->AtEnd() && m->player()->State() == 1, 5000);
        QVERIFY(m->timer().isActive());
        m->drawStopped();
        QTRY_VERIFY_WITH_TIMEOUT(!m->timer().isActive(), 5000);
        QCOMPARE(m->player()->State(), 0);
        QCOMPARE(m->player()->Filename(), folder() + "luck.wav");
    }
};

QTEST_MAIN(DrawMusicTest)
#include "tst_drawmusic.moc"
