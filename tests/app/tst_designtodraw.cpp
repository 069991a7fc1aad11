/*
 * Lays out a text element and the tool strip in the designer, closes it saving the layout, then
 * opens the draw window over the same parent and checks both sit where they were placed. Each
 * window is deleted by hand before the next is made, and the test folder holds the saved design
 * between them.
 */
#include "designer/frmdesign.h"
#include "movies/designmovie.h"
#include "movies/designview.h"
#include "movies/flashhost.h"
#include "movies/stagemovie.h"
#include "scene/elementlayer.h"
#include "stage/frmstart.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"
#include "ui/session.h"

#include <QAction>
#include <QtTest>

// A screen laid out in the designer and saved is the screen the draw shows.
class DesignToDrawTest : public QObject
{
    Q_OBJECT

private slots:
    void drawShowsTheSavedDesign()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        folder.addPrize(1, "电视机", 2, 3, "恭喜", {}, 1);
        QWidget main;

        auto *designer = new frmDesign(&main);
        designer->show();
        QVERIFY(QTest::qWaitFor([&] { return designer->isLoaded(); }));
        auto *canvas = qobject_cast<DesignMovie *>(designer->objMainFlash()->movieObject());
        QVERIFY(canvas);
        designer->findChild<QAction *>("cmdAddText")->trigger();
        QVERIFY(QTest::qWaitFor([&] { return !designer->SelectedName().isEmpty(); }));
        const QString text = designer->SelectedName();
        // What the canvas reports after the operator's drags.
        emit canvas->command("ObjChang", text + "|400|300");
        emit canvas->command("ObjChang", "sst_tool|100|950");
        // Delivers what the commands set off before the designer is closed.
        QCoreApplication::processEvents();
        // Yes is queued for the question the close asks.
        dialogs.answers.enqueue(QMessageBox::Yes);
        designer->close();
        delete designer;

        auto *draw = new frmStart(&main);
        draw->show();
        QVERIFY(QTest::qWaitFor([&] { return draw->isContentShown(); }, 15000));
        auto *stage = qobject_cast<StageMovie *>(draw->flash()->movieObject());
        QVERIFY(stage->elements().item(text));
        QCOMPARE(stage->elements().item(text)->pos(), QPointF(400, 300));
        QCOMPARE(stage->elements().item("sst_tool")->pos(), QPointF(100, 950));
        draw->close();
        delete draw;
    }
};

QTEST_MAIN(DesignToDrawTest)
#include "tst_designtodraw.moc"
