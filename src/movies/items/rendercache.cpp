/*
 * Keeps one QPixmapCache entry per owner, together with the scale and item rectangle it was made
 * for. draw renders again when the entry was evicted, the scale differs, or the rectangle changed,
 * then copies the whole pixmap or only its exposed part. invalidate removes the entry.
 */
#include "movies/items/rendercache.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

qreal RenderCache::deviceScale(const QPainter *painter)
{
    const QTransform t = painter->deviceTransform();
    // The length of the transformed x unit vector, so rotation does not change it: zoom 2 turned
    // 90 degrees gives m11 0 and m12 2, so the scale is 2.
    const qreal scale = std::sqrt(t.m11() * t.m11() + t.m12() * t.m12());
    return std::clamp(scale, 0.05, 16.0);
}

void RenderCache::invalidate()
{
    if (m_key.isValid())
        QPixmapCache::remove(m_key);
    m_key = QPixmapCache::Key();
}

bool RenderCache::holds(qreal scale, const QRectF &rect) const
{
    QPixmap pixmap;
    return qFuzzyCompare(scale, m_scale) && rect == m_rect && QPixmapCache::find(m_key, &pixmap);
}

void RenderCache::draw(QPainter *painter, const QRectF &rect, const Render &render,
                       const QRectF &exposed, bool opaque)
{
    if (rect.isEmpty())
        return;
    const qreal scale = deviceScale(painter);
    QPixmap pixmap;
    if (!QPixmapCache::find(m_key, &pixmap) || !qFuzzyCompare(scale, m_scale) || rect != m_rect) {
        // Rounded up and at least one pixel: an 80 x 30 rect at scale 1.25 gives a 100 x 38 image.
        const QSize size(std::max(1, int(std::ceil(rect.width() * scale))),
                         std::max(1, int(std::ceil(rect.height() * scale))));
        QImage image(size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        image.fill(opaque ? Qt::black : Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                             | QPainter::SmoothPixmapTransform);
            p.scale(scale, scale);
            // Moves the rectangle's top-left to the image origin, so render paints in item
            // coordinates.
            p.translate(-rect.topLeft());
            render(p);
        }
        pixmap = QPixmap::fromImage(std::move(image));
        // With this ratio, a pixmap drawn at rect.topLeft covers exactly rect in item units.
        pixmap.setDevicePixelRatio(scale);
        invalidate();
        m_key = QPixmapCache::insert(pixmap);
        m_scale = scale;
        m_rect = rect;
    }
    // An invalid exposed rect means copy the whole pixmap.
    if (exposed.isValid() && !exposed.contains(rect)) {
        const QRectF part = exposed.intersected(rect);
        if (part.isEmpty())
            return;
        // The source is in pixmap pixels. With rect (0,0,100,40), exposed (50,0,100,100) and scale
        // 2, part is (50,0,50,40) and source is (100,0,100,80).
        const QRectF source((part.topLeft() - rect.topLeft()) * scale, part.size() * scale);
        painter->drawPixmap(part, pixmap, source);
        return;
    }
    painter->drawPixmap(rect.topLeft(), pixmap);
}
