#pragma once

#include <QColor>
#include <QList>
#include <QRect>

#include <optional>

class QGraphicsItem;
class QGraphicsRectItem;
class QGraphicsScene;

// The canvas's selection tool: a thin frame around the selected element and, where it can be
// resized, eight square handles that keep their size on screen at any zoom. The items belong
// to the scene; the elements never know they are selected.
class SelectionHandles
{
public:
    enum class Handle { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

    // Side of a handle in screen pixels.
    static constexpr int handleSize = 8;

    SelectionHandles(QGraphicsScene *scene, const QColor &colour);

    // Frames `rect` (design pixels); handles only when `resizable`.
    void show(const QRect &rect, bool resizable);
    void hide();
    bool isShown() const;
    QRect frame() const { return m_frame; }

    // Which handle `item` is; nothing when it is none of them.
    std::optional<Handle> handleOf(const QGraphicsItem *item) const;
    QGraphicsItem *item(Handle handle) const;

    // `start` with the handle's sides moved by `delta`, kept at least `minimum` on each side.
    static QRect resized(const QRect &start, Handle handle, const QPoint &delta, int minimum);
    // Which sides a handle moves: -1 left or top, 1 right or bottom, 0 neither.
    static QPoint sidesOf(Handle handle);
    static Qt::CursorShape cursorOf(Handle handle);

private:
    QGraphicsRectItem *m_frameItem;
    QList<QGraphicsRectItem *> m_handles;
    QRect m_frame;
};
