/*
 * Checks clsMusic's clamping of volume, balance and rate, its conversion from hundredths of a
 * decibel to linear volume, and its play, stop and failure states. The playing tests build a
 * TestFolder so that the session's AppPath holds the short sound.
 */
#include "support/testfolder.h"
#include "ui/clsmusic.h"
#include "ui/session.h"

#include <QtTest>

// Music/1.wav of a program folder is a quarter-second sound.
class ClsMusicTest : public QObject
{
    Q_OBJECT

    QString shortSound() const { return session().AppPath + "Music/1.wav"; }

private slots:
    void volumeIsClamped_data()
    {
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("read");
        // Volume runs from 0 (full) down to -10000 (silent), and values outside are clamped to the
        // nearer end: 500 reads 0 and -20000 reads -10000.
        QTest::newRow("full") << 0 << 0;
        QTest::newRow("above full") << 500 << 0;
        QTest::newRow("between") << -2500 << -2500;
        QTest::newRow("silent") << -10000 << -10000;
        QTest::newRow("below silent") << -20000 << -10000;
    }
    void volumeIsClamped()
    {
        QFETCH(int, written);
        QFETCH(int, read);
        clsMusic music;
        music.setVolume(written);
        QCOMPARE(music.Volume(), read);
    }

    // Hundredths of a decibel to the player's linear volume: 20 dB is a factor of ten.
    void decibelsToLinear_data()
    {
        QTest::addColumn<int>("hundredthsOfDb");
        QTest::addColumn<float>("linear");
        QTest::newRow("0 dB") << 0 << 1.0f;
        // Linear volume is 10 to the power dB/20, where dB is hundredths/100. So -600 is -6 dB and
        // 10^-0.3 ≈ 0.501187, while -9999 gives 10^-4.9995 ≈ 1.00116e-5.
        QTest::newRow("-6 dB") << -600 << 0.501187f;
        QTest::newRow("-20 dB") << -2000 << 0.1f;
        QTest::newRow("-40 dB") << -4000 << 0.01f;
        QTest::newRow("just above silent") << -9999 << 1.00116e-5f;
        // At -10000 and below the result is exactly 0 rather than 1e-5, and above 0 dB it stays at
        // 1.
        QTest::newRow("silent") << -10000 << 0.0f;
        QTest::newRow("below silent") << -12000 << 0.0f;
        QTest::newRow("above full") << 300 << 1.0f;
    }
    void decibelsToLinear()
    {
        QFETCH(int, hundredthsOfDb);
        QFETCH(float, linear);
        // The bound is 1e-4 of the expected value plus 1e-9, so the rows expecting 0 still get a
        // tiny absolute margin.
        QVERIFY(qAbs(clsMusic::linearVolume(hundredthsOfDb) - linear) <= linear * 1e-4f + 1e-9f);
    }

    void balanceAndRateLimits()
    {
        clsMusic music;
        // Balance is clamped to ±10000 and rate to at least 0.1; 1.5 is within range and kept.
        music.setBalance(20000);
        QCOMPARE(music.Balance(), 10000);
        music.setBalance(-20000);
        QCOMPARE(music.Balance(), -10000);
        music.setRate(0.01);
        QCOMPARE(music.Rate(), 0.1);
        music.setRate(1.5);
        QCOMPARE(music.Rate(), 1.5);
    }

    void playWithoutFileDoesNothing()
    {
        clsMusic music;
        music.Play();
        QCOMPARE(music.State(), 0);
        QCOMPARE(music.Duration(), 0.0);
    }

    // After the end, Play starts the file again from its beginning.
    void playRestartsAtEnd()
    {
        TestFolder folder;
        clsMusic music;
        music.setFilename(shortSound());
        music.Play();
        QCOMPARE(music.State(), 1);
        // Polls up to 5 s for the end. The sound lasts a quarter second, hence the Duration above
        // 0.2.
        QTRY_VERIFY_WITH_TIMEOUT(music.atEnd(), 5000);
        QVERIFY(music.Duration() > 0.2);
        music.Play();
        QCOMPARE(music.State(), 1);
        QVERIFY(!music.atEnd());
        QVERIFY(music.Position() < music.Duration());
        QVERIFY(music.HasAudio());
        QVERIFY(!music.HasVideo());
    }

    // Stopping keeps the position; the state reads stopped.
    void stopKeepsPosition()
    {
        TestFolder folder;
        clsMusic music;
        music.setFilename(shortSound());
        music.Play();
        // Waiting until past 0.05 s makes the stop land mid-sound, so the later comparison shows
        // the position no longer moves.
        QTRY_VERIFY_WITH_TIMEOUT(music.Position() > 0.05, 5000);
        music.StopPlaying();
        QCOMPARE(music.State(), 0);
        const double at = music.Position();
        QTest::qWait(100);
        QCOMPARE(music.Position(), at);
        // A negative position is clamped to 0.
        music.setPosition(-5);
        QCOMPARE(music.Position(), 0.0);
    }

    // A file that is not sound, or not there, plays nothing and reads 0.
    void unplayableFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text named .mp3") << QByteArray("not a sound at all");
        // Empty content writes no file, which gives the missing case.
        QTest::newRow("missing") << QByteArray();
    }
    void unplayableFiles()
    {
        QFETCH(QByteArray, content);
        TestFolder folder;
        const QString path = folder.file("Skin/Src/song.mp3");
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        clsMusic music;
        music.setFilename(path);
        music.Play();
        // Polls rather than comparing once, so the stopped state may be reached some time after
        // Play.
        QTRY_COMPARE_WITH_TIMEOUT(music.State(), 0, 5000);
        QVERIFY(!music.HasAudio());
        QCOMPARE(music.Duration(), 0.0);
        QCOMPARE(music.Width(), 0);
        QCOMPARE(music.Filename(), path);
    }
};

QTEST_MAIN(ClsMusicTest)
#include "tst_clsmusic.moc"
