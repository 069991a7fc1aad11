#pragma once

#include <QImage>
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
    // Paints the look in item coordinates onto a painter that renders at device resolution.
    using Render = std::function<void(QPainter &painter)>;
    // Makes the finished look directly at a device size (a decoded picture); a null image
    // means there is nothing to draw.
    using Produce = std::function<QImage(const QSize &deviceSize, qreal scale)>;

    // Draws `rect` (item coordinates); `exposed` limits the copy. An opaque look is rendered
    // without alpha, which copies faster.
    void draw(QPainter *painter, const QRectF &rect, const Render &render,
              const QRectF &exposed = QRectF(), bool opaque = false);
    void drawProduced(QPainter *painter, const QRectF &rect, const Produce &produce,
                      const QRectF &exposed = QRectF());
    // Makes the look for drawing at `scale` ahead of time, unless it is at hand already.
    void prepare(qreal scale, const QRectF &rect, const Render &render);
    void prepareProduced(qreal scale, const QRectF &rect, const Produce &produce);

    // An area of the look (item coordinates) that is known to be see-through, such as the
    // middle of a ring: drawing leaves it out. It is checked when the look is made; a look
    // with any ink there is drawn whole.
    void setHollow(const QRectF &hollow);

    void invalidate();
    // True when the look for this rectangle at this scale is at hand.
    bool holds(qreal scale, const QRectF &rect) const;

    // Makes room in QPixmapCache for the looks of a full-screen design with its pictures and
    // a round of prizes, on a screen of `devicePixels` (1920 x 1080 when empty). The default
    // room holds less than one background and would evict on every frame; a room too small
    // for a round of prizes renders each prize again on every round.
    static void reserveRoom(const QSize &devicePixels = QSize());

    // The device pixels per item unit of a painter.
    static qreal deviceScale(const QPainter *painter);

private:
    // The cached pixmap, made first when needed; null when there is nothing to draw.
    QPixmap pixmapFor(qreal scale, const QRectF &rect, const Produce &produce);
    static Produce fromRender(const QRectF &rect, const Render &render, bool opaque);

    // The hollow in the pixmap's pixels, empty when there is none or it holds ink.
    static QRect checkedHollow(const QImage &image, const QRectF &rect, qreal scale,
                               const QRectF &hollow);
    void drawAround(QPainter *painter, const QRectF &rect, const QPixmap &pixmap) const;

    QPixmapCache::Key m_key;
    QRectF m_hollow;
    QRect m_hollowPixels;
    qreal m_scale = 0;
    QRectF m_rect;
    bool m_empty = false;
};
