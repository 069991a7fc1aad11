#pragma once

#include <QPixmapCache>
#include <QRectF>

#include <functional>

class QPainter;

// An item's look rendered once into a pixmap at the device's resolution and then only
// copied, until the item invalidates it or the scale changes. Pixmaps live in QPixmapCache,
// so an evicted one is simply rendered again.
class RenderCache
{
public:
    using Render = std::function<void(QPainter &painter)>;

    // Draws `rect` (item coordinates) rendered by `render`; `exposed` limits the copy.
    // An opaque look is rendered without alpha, which copies faster.
    void draw(QPainter *painter, const QRectF &rect, const Render &render,
              const QRectF &exposed = QRectF(), bool opaque = false);
    void invalidate();
    // True when the look for this rectangle at this scale is at hand.
    bool holds(qreal scale, const QRectF &rect) const;

    // The device pixels per item unit of a painter.
    static qreal deviceScale(const QPainter *painter);

private:
    QPixmapCache::Key m_key;
    qreal m_scale = 0;
    QRectF m_rect;
};
