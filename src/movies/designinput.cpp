// The canvas's mouse and keys: a left press picks the topmost element or a handle, a drag moves
// or resizes it, the arrow keys nudge it. Each finished change is reported once.
#include "movies/designmovie.h"

#include "movies/designelement.h"
#include "movies/designview.h"
#include "scene/elementlayer.h"
#include "scene/itemtypes.h"

#include <QGraphicsItem>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

namespace {

// Screen pixels the pointer must travel before a press becomes a drag, so a click never
// moves anything.
constexpr int dragThreshold = 3;

QPoint rounded(const QPointF &point)
{
    return {int(std::lround(point.x())), int(std::lround(point.y()))};
}

} // namespace

bool DesignMovie::eventFilter(QObject *watched, QEvent *event)
{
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
    if (watched == m_view && event->type() == QEvent::KeyPress)
        return keyPress(static_cast<QKeyEvent *>(event));
    return false;
}

QGraphicsItem *DesignMovie::elementAt(const QPoint &viewportPos) const
{
    // Topmost first; the selection's frame and the background are no elements. An element
    // is hit inside its rectangle, not in the shadow around it.
    const QPointF at = m_view->mapToScene(viewportPos);
    for (QGraphicsItem *item : m_view->items(viewportPos)) {
        if (m_elements->item(item->data(ItemData::Name).toString()) == item
            && QRectF(DesignElement::rect(item)).contains(at))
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
    m_gesture = Gesture{m_selected, handle, at, m_view->mapToScene(at), start, start};
    return true;
}

bool DesignMovie::mouseMove(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (!m_gesture || !(event->buttons() & Qt::LeftButton)) {
        updateCursor(at);
        return true;
    }
    QGraphicsItem *item = m_elements->item(m_gesture->name);
    if (!item) {
        m_gesture.reset();
        return true;
    }
    if (!m_gesture->started && (at - m_gesture->pressAt).manhattanLength() < dragThreshold)
        return true;
    m_gesture->started = true;
    const QPoint delta = rounded(m_view->mapToScene(at) - m_gesture->pressScene);
    if (m_gesture->handle) {
        // The frame follows the pointer; the element takes its new size on release.
        m_gesture->now =
            SelectionHandles::resized(m_gesture->start, *m_gesture->handle, delta, minimumSize);
        m_handles->show(m_gesture->now, true);
    } else {
        m_gesture->now = m_gesture->start.translated(delta);
        item->setPos(m_gesture->now.topLeft());
        showSelection();
    }
    return true;
}

bool DesignMovie::mouseRelease(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_gesture)
        return true;
    const Gesture gesture = *std::exchange(m_gesture, std::nullopt);
    QGraphicsItem *item = m_elements->item(gesture.name);
    if (item && gesture.now != gesture.start)
        commit(item, gesture.now);
    return true;
}

bool DesignMovie::keyPress(QKeyEvent *event)
{
    QPoint step;
    switch (event->key()) {
    case Qt::Key_Left: step = {-1, 0}; break;
    case Qt::Key_Right: step = {1, 0}; break;
    case Qt::Key_Up: step = {0, -1}; break;
    case Qt::Key_Down: step = {0, 1}; break;
    default: return false;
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
