// The canvas's mouse and keys: a left press picks the topmost element or a handle, a drag moves
// or resizes it, snapping to the other elements unless Alt is held, the arrow keys nudge it.
// Each finished change is reported once.
#include "movies/designmovie.h"

#include "movies/designelement.h"
#include "movies/designview.h"
#include "movies/guidelines.h"
#include "movies/snapguides.h"
#include "scene/backgrounditem.h"
#include "scene/elementlayer.h"
#include "scene/itemtypes.h"

#include <QGraphicsItem>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

namespace
{

// Screen pixels the pointer must travel before a press becomes a drag, so a click never
// moves anything.
constexpr int dragThreshold = 3;

QPoint rounded(const QPointF &point)
{
    return {int(std::lround(point.x())), int(std::lround(point.y()))};
}

// The edges of one axis a handle's side moves.
int edgesOf(int side)
{
    return side < 0 ? SnapGuides::Near : side > 0 ? SnapGuides::Far : 0;
}

} // namespace

bool DesignMovie::eventFilter(QObject *watched, QEvent *event)
{
    // Input only: a view being destroyed still sends other events, when it can no longer be
    // used as a view (not even to ask for its viewport).
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        break;
    default:
        return false;
    }
    if (!m_view)
        return false;
    if (watched == m_view->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return mousePress(static_cast<QMouseEvent *>(event));
        case QEvent::MouseMove:
            return mouseMove(static_cast<QMouseEvent *>(event));
        case QEvent::MouseButtonRelease:
            return mouseRelease(static_cast<QMouseEvent *>(event));
        default:
            return false;
        }
    }
    if (watched != m_view)
        return false;
    // Only key events may be read as such; the view gets many other kinds.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        return altKey(key) || keyPress(key);
    }
    if (event->type() == QEvent::KeyRelease)
        return altKey(static_cast<QKeyEvent *>(event));
    return false;
}

QGraphicsItem *DesignMovie::elementAt(const QPoint &viewportPos) const
{
    // Topmost first; the selection's frame and the background are no elements. An element
    // is hit inside its rectangle, not in the shadow around it.
    const QPointF at = m_view->mapToScene(viewportPos);
    for (QGraphicsItem *item : m_view->items(viewportPos)) {
        if (m_elements->item(item->data(ItemData::Name).toString()) == item &&
            QRectF(DesignElement::rect(item)).contains(at))
            return item;
    }
    return nullptr;
}

bool DesignMovie::mousePress(QMouseEvent *event)
{
    // Other buttons belong to the window's menus: they neither select nor deselect.
    if (event->button() != Qt::LeftButton)
        return true;
    m_view->setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    std::optional<SelectionHandles::Handle> handle;
    for (const QGraphicsItem *item : m_view->items(at)) {
        if ((handle = m_handles->handleOf(item)))
            break;
    }
    if (!handle) {
        QGraphicsItem *item = elementAt(at);
        if (!item) {
            clearSelection(true);
            return true;
        }
        const QString name = item->data(ItemData::Name).toString();
        if (name != m_selected)
            select(name);
    }
    const QRect start = DesignElement::rect(selectedItem());
    m_gesture = Gesture{m_selected, handle, at, m_view->mapToScene(at), start, start, false, at};
    return true;
}

bool DesignMovie::mouseMove(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (!m_gesture || !(event->buttons() & Qt::LeftButton)) {
        updateCursor(at);
        return true;
    }
    if (!m_gesture->started && (at - m_gesture->pressAt).manhattanLength() < dragThreshold)
        return true;
    m_gesture->started = true;
    dragTo(at, event->modifiers() & Qt::AltModifier);
    return true;
}

bool DesignMovie::mouseRelease(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_gesture)
        return true;
    // Alt may have been pressed or let go since the last move.
    if (m_gesture->started)
        dragTo(event->position().toPoint(), event->modifiers() & Qt::AltModifier);
    if (!m_gesture)
        return true;
    const Gesture gesture = *m_gesture;
    endGesture();
    QGraphicsItem *item = m_elements->item(gesture.name);
    if (item && gesture.now != gesture.start)
        commit(item, gesture.now);
    return true;
}

bool DesignMovie::altKey(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Alt || !m_gesture || !m_gesture->started)
        return false;
    dragTo(m_gesture->lastAt, event->type() == QEvent::KeyPress);
    return true;
}

void DesignMovie::dragTo(const QPoint &at, bool free)
{
    QGraphicsItem *item = m_elements->item(m_gesture->name);
    if (!item) {
        endGesture();
        return;
    }
    m_gesture->lastAt = at;
    const QPoint delta = rounded(m_view->mapToScene(at) - m_gesture->pressScene);
    if (m_gesture->handle) {
        // The frame follows the pointer; the element takes its new size on release.
        m_gesture->now =
            SelectionHandles::resized(m_gesture->start, *m_gesture->handle, delta, minimumSize);
    } else {
        m_gesture->now = m_gesture->start.translated(delta);
    }
    if (free)
        m_guides->setLines({});
    else
        m_gesture->now = snapped(m_gesture->now, delta, item);
    if (m_gesture->handle) {
        m_handles->show(m_gesture->now, true);
    } else {
        item->setPos(m_gesture->now.topLeft());
        showSelection();
    }
}

QRect DesignMovie::snapped(const QRect &now, const QPoint &delta, QGraphicsItem *item)
{
    QList<QRect> others;
    for (const QGraphicsItem *other : m_elements->items()) {
        if (other != item)
            others << DesignElement::rect(other);
    }
    const QSizeF design = m_background->size();
    if (!m_gesture->handle) {
        const SnapGuides::Result snap = SnapGuides::snap(now, others, design, zoom());
        m_guides->setLines(snap.guides);
        return now.translated(snap.offset);
    }
    const QPoint sides = SelectionHandles::sidesOf(*m_gesture->handle);
    const SnapGuides::Result snap =
        SnapGuides::snap(now, others, design, zoom(), edgesOf(sides.x()), edgesOf(sides.y()));
    const QPoint off = snap.offset;
    const QRect wanted = now.adjusted(sides.x() < 0 ? off.x() : 0, sides.y() < 0 ? off.y() : 0,
                                      sides.x() > 0 ? off.x() : 0, sides.y() > 0 ? off.y() : 0);
    // A snap that would squeeze the element below its minimum is no snap.
    const QRect resized =
        SelectionHandles::resized(m_gesture->start, *m_gesture->handle, delta + off, minimumSize);
    const bool fits = resized == wanted;
    m_guides->setLines(fits ? snap.guides : QList<QLineF>{});
    return fits ? resized : now;
}

void DesignMovie::endGesture()
{
    m_gesture.reset();
    m_guides->setLines({});
}

bool DesignMovie::keyPress(QKeyEvent *event)
{
    QPoint step;
    switch (event->key()) {
    case Qt::Key_Left:
        step = {-1, 0};
        break;
    case Qt::Key_Right:
        step = {1, 0};
        break;
    case Qt::Key_Up:
        step = {0, -1};
        break;
    case Qt::Key_Down:
        step = {0, 1};
        break;
    default:
        return false;
    }
    // The arrows never scroll the view, selection or not.
    QGraphicsItem *item = selectedItem();
    if (!item || m_gesture)
        return true;
    if (event->modifiers() & Qt::ShiftModifier)
        step *= 10;
    commit(item, DesignElement::rect(item).translated(step));
    return true;
}

void DesignMovie::commit(QGraphicsItem *item, const QRect &rect)
{
    DesignElement::place(item, rect);
    const QString name = item->data(ItemData::Name).toString();
    if (name == m_selected)
        showSelection();
    emit command(QStringLiteral("ObjChang"), DesignElement::changeText(name, item));
}

void DesignMovie::updateCursor(const QPoint &viewportPos)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    for (const QGraphicsItem *item : m_view->items(viewportPos)) {
        if (const auto handle = m_handles->handleOf(item)) {
            shape = SelectionHandles::cursorOf(*handle);
            break;
        }
    }
    if (shape == Qt::ArrowCursor && elementAt(viewportPos))
        shape = Qt::SizeAllCursor;
    m_view->viewport()->setCursor(shape);
}
