#pragma once

#include "designwindow.h"

#include "movies/designmovie.h"
#include "movies/designview.h"
#include "scene/elementlayer.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>

// The designer with its real canvas, and what the operator does on it.
struct Designer : DesignWindow {
    Designer() : DesignWindow(Canvas::Real) {}

    DesignMovie *canvas() const
    {
        return qobject_cast<DesignMovie *>(window->objMainFlash()->movieObject());
    }
    QWidget *viewport() const { return canvas()->view()->viewport(); }
    QPoint at(const QPointF &designPoint) const
    {
        return canvas()->view()->mapFromScene(designPoint);
    }
    QPointF placeOf(const QString &name) const { return canvas()->elements().item(name)->pos(); }
    void click(const QPointF &designPoint)
    {
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(designPoint));
        QCoreApplication::processEvents();
    }
    // Press, move there in steps and let go, in screen pixels of the canvas; Alt held drags
    // without snapping.
    void drag(const QPoint &from, const QPoint &to, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 4; ++i) {
            const QPoint p = from + (to - from) * i / 4;
            QMouseEvent move(QEvent::MouseMove, p, viewport()->mapToGlobal(p), Qt::NoButton,
                             Qt::LeftButton, modifiers);
            QApplication::sendEvent(viewport(), &move);
        }
        QTest::mouseRelease(viewport(), Qt::LeftButton, modifiers, to);
        QCoreApplication::processEvents();
    }
    void zoomTo(int index)
    {
        auto *combo = window->findChild<QComboBox *>("comboSize");
        combo->setCurrentIndex(index);
        emit combo->textActivated(combo->currentText());
    }
    // Runs a toolbar or menu command and lets the canvas answer.
    void trigger(const char *action)
    {
        this->action(action)->trigger();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    QList<qint64> stored(const QString &name) const { return geometryIn(workFile(), name); }
    // One column of an element's row in the working copy.
    QVariant column(const QString &name, const QString &column) const
    {
        Database db = Database::open(workFile());
        RecordSet r = db.query("SELECT * FROM LuckSkin WHERE ObjName = ?", {name});
        return r.isEmpty() ? QVariant() : r.value(column);
    }
    QStringList namesStartingWith(const QString &prefix) const
    {
        Database db = Database::open(workFile());
        RecordSet r = db.query("SELECT ObjName FROM LuckSkin WHERE substr(ObjName, 1, ?) = ?"
                               " ORDER BY ObjName",
                               {prefix.size(), prefix});
        QStringList names;
        for (; !r.eof(); r.moveNext())
            names << r.text("ObjName");
        return names;
    }
};
