/*
 * Draws the selection frame and eight resize handles as scene items at the highest z value. They
 * are all made hidden once in the constructor and then moved and shown by show. m_handles is
 * indexed by the Handle enum's integer value, so the items are added in allHandles' order and
 * handleOf and item look them up through that index. The static helpers map a handle to the sides
 * it moves, a resized rectangle and a cursor shape, and need no instance.
 */
#include "movies/selectionhandles.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPen>

#include <iterator>
#include <limits>

namespace
{

using Handle = SelectionHandles::Handle;

// Same order as the Handle enum, so int(h) is each handle's index into m_handles.
constexpr Handle allHandles[] = {Handle::TopLeft,    Handle::Top,         Handle::TopRight,
                                 Handle::Right,      Handle::BottomRight, Handle::Bottom,
                                 Handle::BottomLeft, Handle::Left};

QPointF pointOf(const QRectF &rect, Handle handle)
{
    const QPoint sides = SelectionHandles::sidesOf(handle);
    // For rect (0,0,100,50) and TopRight, whose sides are (1,-1), the point is (50+50, 25-25) =
    // (100,0). A 0 side keeps the centre coordinate, giving the edge midpoints.
    return {rect.center().x() + sides.x() * rect.width() / 2,
            rect.center().y() + sides.y() * rect.height() / 2};
}

// Above every element.
constexpr qreal toolZ = std::numeric_limits<qreal>::max();

} // namespace

SelectionHandles::SelectionHandles(QGraphicsScene *scene, const QColor &colour)
    : m_frameItem(new QGraphicsRectItem)
{
    // Cosmetic pens stay one pixel wide at any zoom.
    QPen framePen(colour, 0, Qt::DashLine);
    framePen.setCosmetic(true);
    m_frameItem->setPen(framePen);
    m_frameItem->setBrush(Qt::NoBrush);
    m_frameItem->setZValue(toolZ);
    m_frameItem->setVisible(false);
    scene->addItem(m_frameItem);
    QPen handlePen(Qt::white, 0);
    handlePen.setCosmetic(true);
    const qreal half = handleSize / 2.0;
    // One item for each handle, in the order of Handle.
    for (size_t i = 0; i < std::size(allHandles); ++i) {
        auto *item = new QGraphicsRectItem(-half, -half, handleSize, handleSize);
        // The handle keeps its handleSize square on screen at any zoom, while its position still
        // follows the scene.
        item->setFlag(QGraphicsItem::ItemIgnoresTransformations);
        item->setPen(handlePen);
        item->setBrush(colour);
        item->setZValue(toolZ);
        item->setVisible(false);
        scene->addItem(item);
        m_handles << item;
    }
}

void SelectionHandles::show(const QRect &rect, bool resizable)
{
    m_frame = rect;
    const QRectF area(rect);
    m_frameItem->setRect(area);
    m_frameItem->setVisible(true);
    for (const Handle h : allHandles) {
        QGraphicsRectItem *handle = m_handles.at(int(h));
        // The frame always shows; handles are laid out at corners and edge midpoints but shown
        // only when resizable.
        handle->setPos(pointOf(area, h));
        handle->setVisible(resizable);
    }
}

void SelectionHandles::hide()
{
    // Emptied so that frame() reports no selection while hidden.
    m_frame = {};
    m_frameItem->setVisible(false);
    for (QGraphicsRectItem *handle : m_handles)
        handle->setVisible(false);
}

bool SelectionHandles::isShown() const
{
    return m_frameItem->isVisible();
}

std::optional<SelectionHandles::Handle> SelectionHandles::handleOf(const QGraphicsItem *item) const
{
    for (const Handle h : allHandles) {
        if (m_handles.at(int(h)) == item)
            return h;
    }
    return std::nullopt;
}

QGraphicsItem *SelectionHandles::item(Handle handle) const
{
    return m_handles.at(int(handle));
}

QRect SelectionHandles::resized(const QRect &start, Handle handle, const QPoint &delta, int minimum)
{
    const QPoint sides = sidesOf(handle);
    int left = start.left(), top = start.top();
    // Uses exclusive right and bottom (left + width) rather than QRect::right(), which is one
    // less.
    int right = left + start.width(), bottom = top + start.height();
    // Moved sides are clamped so the size never falls below minimum. Example: start
    // (10,10,100,50), Left handle, delta.x 95, minimum 20. Right is 110, and left becomes min(105,
    // 90) = 90, so the width is 20.
    if (sides.x() < 0)
        left = std::min(left + delta.x(), right - minimum);
    else if (sides.x() > 0)
        right = std::max(right + delta.x(), left + minimum);
    if (sides.y() < 0)
        top = std::min(top + delta.y(), bottom - minimum);
    else if (sides.y() > 0)
        bottom = std::max(bottom + delta.y(), top + minimum);
    return QRect(left, top, right - left, bottom - top);
}

QPoint SelectionHandles::sidesOf(Handle handle)
{
    switch (handle) {
    case Handle::TopLeft:
        return {-1, -1};
    case Handle::Top:
        return {0, -1};
    case Handle::TopRight:
        return {1, -1};
    case Handle::Right:
        return {1, 0};
    case Handle::BottomRight:
        return {1, 1};
    case Handle::Bottom:
        return {0, 1};
    case Handle::BottomLeft:
        return {-1, 1};
    case Handle::Left:
        return {-1, 0};
    }
    // Reached only for a value outside the enum; (0,0) makes resized move no side.
    return {};
}

Qt::CursorShape SelectionHandles::cursorOf(Handle handle)
{
    switch (handle) {
    case Handle::TopLeft:
    case Handle::BottomRight:
        return Qt::SizeFDiagCursor;
    case Handle::TopRight:
    case Handle::BottomLeft:
        return Qt::SizeBDiagCursor;
    case Handle::Top:
    case Handle::Bottom:
        return Qt::SizeVerCursor;
    case Handle::Left:
    case Handle::Right:
        return Qt::SizeHorCursor;
    }
    return Qt::ArrowCursor;
}
