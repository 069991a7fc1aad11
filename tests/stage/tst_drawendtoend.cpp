#include "ui/session.h"
#include "movies/flashhost.h"
#include "movies/movie.h"
#include "movies/moviefactory.h"
#include "stage/frmstart.h"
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

private slots:
    void oneDraw()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        const MovieFile stage = MovieFile::read(session().StageMovie);
        if (!std::unique_ptr<Movie>(MovieFactory::create(stage, nullptr)))
            QSKIP("this build has no stage movie (kind \"stage\") yet");

        const QString insert = "INSERT INTO JPList (ID, JXName, JXNum, JXGroup, JPName, JPPhoto,"
                               " OrderNum) VALUES (?, ?, ?, ?, ?, ?, ?)";
        session().MainDb.exec(insert, {1, "恭喜您", 3, 2, "电视机", "", 1});
        session().MainDb.exec(insert, {2, "恭喜您", 5, 1, "雨伞", "", 2});
        folder.openSkinDb().exec("UPDATE BasicSet SET StartKey = 2, StopKey = 2");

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
        QCOMPARE(count("SELECT JXNum FROM JPList WHERE ID = 1"), winner == 1 ? 2 : 3);
        QCOMPARE(count("SELECT JXNum FROM JPList WHERE ID = 2"), winner == 2 ? 4 : 5);
        QVERIFY(dialogs.shown.isEmpty());
        delete window.data();
    }
};

QTEST_MAIN(DrawEndToEndTest)
#include "tst_drawendtoend.moc"
