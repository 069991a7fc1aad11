/*
 * Checks FlashHost, the widget that loads a movie file from a path, reports a ReadyState that
 * reaches 4 once loaded, places itself from twips, passes variables to the movie and re-emits the
 * movie's commands as FSCommand signals. Each test writes its movie files into one temporary
 * folder and builds a host inside a throwaway container widget. Loading finishes only once the
 * event loop runs, so the tests wait with QTRY_COMPARE or qWait and never read ReadyState straight
 * after setMovie. A variable set before the load still reaches the movie.
 */
#include "movies/flashhost.h"
#include "movies/pictureviewmovie.h"
#include "support/recordingmovie.h"
#include "ui/session.h"

#include <QFile>
#include <QImageWriter>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>

class FlashHostTest : public QObject
{
    Q_OBJECT

private:
    // Shared by every test; the folder and all movies written into it go away with the test
    // object.
    QTemporaryDir m_dir;

    // Returns the path even when content is empty, so the "empty" row gets a real zero-byte file
    // rather than a missing one.
    QString writeMovie(const QString &name, const QByteArray &content)
    {
        const QString path = m_dir.path() + "/" + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }

    QString pictureViewFile()
    {
        // A text movie whose kind selects the picture viewer; its white background is what the
        // picture test finds around the fitted image.
        return writeMovie("imgview.swf", "TamsuMovie 1\nkind=pictureview\nbackground=#FFFFFF\n");
    }

private slots:
    void readyOnlyAfterTheEventLoopRan()
    {
        QWidget container;
        FlashHost host(&container, "imgView");
        QCOMPARE(host.ReadyState(), 0);
        host.setMovie(pictureViewFile());
        // Not ready straight after setMovie; the load completes on a later pass of the event loop,
        // which QTRY_COMPARE spins.
        QVERIFY(host.ReadyState() != 4);
        QTRY_COMPARE(host.ReadyState(), 4);
    }

    void missingOrForeignMoviesNeverLoad_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        // No file is written for this row; the host is pointed at a path that does not exist.
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("flash file") << QByteArray("FWS\x09\x00\x00\x00", 7) << true;
        QTest::newRow("unknown kind") << QByteArray("TamsuMovie 1\nkind=nothing\n") << true;
        QTest::newRow("empty") << QByteArray() << true;
    }
    void missingOrForeignMoviesNeverLoad()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QWidget container;
        FlashHost host(&container, "MainFlash");
        host.setMovie(exists ? writeMovie("foreign.movie", content) : m_dir.path() + "/none.movie");
        // Gives the event loop time in which a loadable movie would have reached state 4.
        QTest::qWait(50);
        QVERIFY(host.ReadyState() != 4);
        host.SetVariable("vbAddImg", "x"); // must not crash
    }

    void moveIsInTwips()
    {
        QWidget container;
        FlashHost host(&container, "imgView");
        // At 15 twips per pixel: 120/15 = 8, 240/15 = 16, 2775/15 = 185, 2205/15 = 147.
        host.Move(120, 240, 2775, 2205);
        QCOMPARE(host.geometry(), QRect(8, 16, 185, 147));
        QCOMPARE(host.objectName(), QString("imgView"));
    }

    void variablesBeforeLoadArriveAndCommandsAreQueued()
    {
        QWidget container;
        FlashHost host(&container, "MainFlash");
        RecordingMovie::install(m_dir.path() + "/rec.movie");
        host.setMovie(m_dir.path() + "/rec.movie");
        // Set before the load finishes; valuesOf holding exactly one "yes" shows it arrived once.
        host.SetVariable("getIsOk", "yes");
        QTRY_COMPARE(host.ReadyState(), 4);
        RecordingMovie *movie = RecordingMovie::last();
        QCOMPARE(movie->valuesOf("getIsOk"), QStringList{"yes"});

        QSignalSpy spy(&host, &FlashHost::FSCommand);
        movie->send("loadok", "yes");
        // The command is re-emitted through the event loop, so nothing arrives while send is still
        // running.
        QCOMPARE(spy.count(), 0); // never from inside the movie's own call
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.first(), (QList<QVariant>{"loadok", "yes"}));
    }

    void inputHookSeesAndSwallows()
    {
        QWidget container;
        FlashHost host(&container, "MainFlash");
        RecordingMovie::install(m_dir.path() + "/rec.movie");
        host.setMovie(m_dir.path() + "/rec.movie");
        QTRY_COMPARE(host.ReadyState(), 4);
        QList<int> seen;
        // Returning true swallows the event, which is why sendEvent reports it as handled.
        host.setInputHook([&seen](QEvent *e) {
            if (e->type() == QEvent::KeyRelease)
                seen << static_cast<QKeyEvent *>(e)->key();
            return true;
        });
        QWidget *movieWidget = RecordingMovie::last()->widget();
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
        QVERIFY(QApplication::sendEvent(movieWidget, &release)); // swallowed
        QCOMPARE(seen, QList<int>{Qt::Key_Space});
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QApplication::sendEvent(movieWidget, &press);
        // The hook only records releases, so an unchanged count means the press added nothing.
        QCOMPARE(seen.size(), 1); // presses pass by the hook
    }

    void pictureViewShowsFitsAndClears()
    {
        QWidget container;
        container.resize(400, 400);
        FlashHost host(&container, "imgView");
        host.setGeometry(0, 0, 200, 200);
        host.setMovie(pictureViewFile());
        QTRY_COMPARE(host.ReadyState(), 4);
        auto *movie = qobject_cast<PictureViewMovie *>(host.movieObject());
        QVERIFY(movie);

        // A wide red picture, stored with backslashes as the prize dialogs send it.
        QImage wide(400, 100, QImage::Format_RGB32);
        wide.fill(Qt::red);
        QVERIFY(QImageWriter(m_dir.path() + "/wide.png").write(wide));
        host.SetVariable("vbAddImg", QString(m_dir.path() + "/wide.png").replace('/', '\\'));
        QVERIFY(!movie->picture().isNull());
        const QImage shot = host.grab().toImage();
        // The 400x100 picture fitted into the 200x200 host becomes 200x50 and is centred at y 75
        // to 125, so (100, 100) is red and (100, 10) is background.
        QCOMPARE(shot.pixelColor(100, 100), QColor(Qt::red));  // centre: the picture
        QCOMPARE(shot.pixelColor(100, 10), QColor(Qt::white)); // above it: aspect kept

        // An empty path clears the picture.
        host.SetVariable("vbAddImg", "");
        QVERIFY(movie->picture().isNull());

        // A file that cannot be decoded leaves no picture, and only the white background is drawn.
        writeMovie("broken.jpg", "not a picture");
        host.SetVariable("vbAddImg", m_dir.path() + "/broken.jpg");
        QVERIFY(movie->picture().isNull());
        QCOMPARE(host.grab().toImage().pixelColor(100, 100), QColor(Qt::white));
    }
};

QTEST_MAIN(FlashHostTest)
#include "tst_flashhost.moc"
