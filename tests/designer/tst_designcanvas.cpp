#include "designer.h"

#include "core/design/designdocument.h"
#include "scene/designerlook.h"

#include <QGraphicsScene>

// The designer with its real canvas: what the operator does with the mouse and the keys
// reaches the working copy, undo and saving.
class DesignCanvasTest : public QObject
{
    Q_OBJECT

private slots:
    // Frames only the designer draws are tagged in the operator's words, not by stored names.
    void frameTagsInOperatorsWords()
    {
        Designer d;
        QVERIFY(d.open());
        QStringList tags;
        for (QGraphicsItem *item : d.canvas()->scene()->items()) {
            if (auto *tag = dynamic_cast<DesignerTagItem *>(item))
                tags << tag->text();
        }
        QCOMPARE(tags, QStringList{QStringLiteral("奖品图片")});
    }

    // A click selects and fills the general panel; a drag is one stored change and one undo
    // step, at 100 % and at 50 %; the panel follows the drag, its undo and its redo.
    void selectDragUndo_data()
    {
        QTest::addColumn<int>("zoomIndex");
        QTest::addColumn<int>("scale");
        QTest::newRow("100%") << 0 << 1;
        QTest::newRow("50%") << 2 << 2;
    }
    void selectDragUndo()
    {
        QFETCH(int, zoomIndex);
        QFETCH(int, scale);
        Designer d;
        QVERIFY(d.open());
        d.zoomTo(zoomIndex);
        d.click({700, 300});
        QCOMPARE(d.window->SelectedName(), QStringLiteral("img_jppic"));
        QCOMPARE(d.panelText("txtX"), QStringLiteral("660"));
        QCOMPARE(d.panelText("txtW"), QStringLiteral("600"));

        const QPoint grip = d.at({700, 300});
        d.drag(grip, grip + QPoint(20, 10));
        const int dx = 20 * scale, dy = 10 * scale;
        QCOMPARE(d.stored("img_jppic"), QList<qint64>({660 + dx, 210 + dy, 600, 420}));
        QCOMPARE(d.panelText("txtX"), QString::number(660 + dx));
        QCOMPARE(d.window->document()->undoStack().count(), 1);
        QVERIFY(d.window->DesignModified());

        QTest::keyClick(d.window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(d.stored("img_jppic"), QList<qint64>({660, 210, 600, 420}));
        QCOMPARE(d.placeOf("img_jppic"), QPointF(660, 210));
        QCOMPARE(d.panelText("txtX"), QStringLiteral("660"));
        QTest::keyClick(d.window, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(d.stored("img_jppic"), QList<qint64>({660 + dx, 210 + dy, 600, 420}));
        QCOMPARE(d.placeOf("img_jppic"), QPointF(660 + dx, 210 + dy));
        QCOMPARE(d.panelText("txtY"), QString::number(210 + dy));
    }

    // The bottom-right handle resizes a picture; the arrow keys move the selection a pixel at
    // a time, ten with Shift, each press a change of its own; the panel shows each.
    void resizeAndArrowKeys()
    {
        Designer d;
        QVERIFY(d.open());
        // Screen pixels below are design pixels.
        d.zoomTo(0);
        d.click({700, 300});
        const QPoint corner = d.at({1260, 630});
        d.drag(corner, corner + QPoint(-100, -20));
        QCOMPARE(d.stored("img_jppic"), QList<qint64>({660, 210, 500, 400}));
        QCOMPARE(d.panelText("txtH"), QStringLiteral("400"));

        QTest::keyClick(d.viewport(), Qt::Key_Right);
        QTest::keyClick(d.viewport(), Qt::Key_Down, Qt::ShiftModifier);
        QCoreApplication::processEvents();
        QCOMPARE(d.stored("img_jppic"), QList<qint64>({661, 220, 500, 400}));
        QCOMPARE(d.panelText("txtX"), QStringLiteral("661"));
        QCOMPARE(d.panelText("txtY"), QStringLiteral("220"));
        QCOMPARE(d.window->document()->undoStack().count(), 3);
    }

    // Saved changes reach the design; closing with No drops what came after.
    void saveThenDiscard()
    {
        Designer d;
        QVERIFY(d.open());
        // Screen pixels below are design pixels.
        d.zoomTo(0);
        d.click({1510, 930});
        QCOMPARE(d.window->SelectedName(), QStringLiteral("sst_tool"));
        d.drag(d.at({1510, 930}), d.at({1410, 880}));
        QVERIFY(d.window->save());
        QCOMPARE(DesignWindow::geometryIn(d.designFile(), "sst_tool").mid(0, 2),
                 QList<qint64>({1400, 870}));

        // Free: this place lies beside another element's edge.
        d.drag(d.at({1410, 880}), d.at({1010, 680}), Qt::AltModifier);
        QCOMPARE(d.stored("sst_tool").mid(0, 2), QList<qint64>({1000, 670}));
        d.dialogs.answers.enqueue(QMessageBox::No);
        d.window->close();
        QCOMPARE(d.dialogs.lastText(), QStringLiteral("是否保存修改内容?"));
        QCOMPARE(DesignWindow::geometryIn(d.designFile(), "sst_tool").mid(0, 2),
                 QList<qint64>({1400, 870}));
        QVERIFY(!QFile::exists(d.workFile()));
    }

    // Closing with Yes saves the last drag.
    void closeWithYes()
    {
        Designer d;
        QVERIFY(d.open());
        // Screen pixels below are design pixels.
        d.zoomTo(0);
        d.click({700, 300});
        d.drag(d.at({700, 300}), d.at({650, 250}));
        d.dialogs.answers.enqueue(QMessageBox::Yes);
        d.window->close();
        QVERIFY(!d.window->isVisible());
        QCOMPARE(DesignWindow::geometryIn(d.designFile(), "img_jppic"),
                 QList<qint64>({610, 160, 600, 420}));
    }
};

QTEST_MAIN(DesignCanvasTest)
#include "tst_designcanvas.moc"
