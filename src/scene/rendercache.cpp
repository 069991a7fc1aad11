/*
 * Renders an item's look once into a QPixmapCache entry at the painter's device scale, then copies
 * it on later paints. pixmapFor is the single path: it reuses the entry while scale and rectangle
 * match, and otherwise invalidates and asks a Produce callback for a new image (fromRender wraps a
 * Render painter callback). drawProduced then copies the whole pixmap, only the exposed part, or
 * the four bands around a verified transparent hollow. m_scale, m_rect, m_key, m_empty and
 * m_hollowPixels describe the current entry and are reset together by invalidate.
 */
#include "scene/rendercache.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

qreal RenderCache::deviceScale(const QPainter *painter)
{
    const QTransform t = painter->deviceTransform();
    // Takes the length of the transform's first column, so rotation does not change it: a 2x scale
    // turned 90 degrees gives m11 = 0, m12 = 2 and a scale of 2. Clamping bounds the pixmap size
    // at extreme zoom.
    const qreal scale = std::sqrt(t.m11() * t.m11() + t.m12() * t.m12());
    return std::clamp(scale, 0.05, 16.0);
}

void RenderCache::setHollow(const QRectF &hollow)
{
    // Only a changed hollow discards the pixmap, because the hollow's pixels are checked when the
    // look is made.
    if (hollow == m_hollow)
        return;
    m_hollow = hollow;
    invalidate();
}

QRect RenderCache::checkedHollow(const QImage &image, const QRectF &rect, qreal scale,
                                 const QRectF &hollow)
{
    // Only premultiplied ARGB makes a fully transparent pixel read as exactly 0, which the scan
    // below relies on.
    if (hollow.isEmpty() || !image.hasAlphaChannel() ||
        image.format() != QImage::Format_ARGB32_Premultiplied)
        return QRect();
    // Whole pixels inside the hollow only.
    const QRectF inPixels((hollow.topLeft() - rect.topLeft()) * scale, hollow.size() * scale);
    // Edges round inwards and `to` is inclusive: a hollow spanning 10.4 to 20.6 pixels yields
    // columns 11 to 19, each wholly inside it.
    const QPoint from(int(std::ceil(inPixels.left())), int(std::ceil(inPixels.top())));
    const QPoint to(int(std::floor(inPixels.right())) - 1, int(std::floor(inPixels.bottom())) - 1);
    const QRect pixels = QRect(from, to).intersected(image.rect());
    if (pixels.isEmpty())
        return QRect();
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            // Any ink inside the hollow, even faint, makes the whole look draw as one piece.
            if (line[x] != 0)
                return QRect();
        }
    }
    return pixels;
}

void RenderCache::drawAround(QPainter *painter, const QRectF &rect, const QPixmap &pixmap) const
{
    const QRect all(QPoint(0, 0), pixmap.size());
    const QRect &h = m_hollowPixels;
    // The top and bottom bands take the full width, while the left and right bands take only the
    // hollow's rows, so the four never overlap. Each band maps back to item coordinates by
    // dividing by the scale.
    const QRect parts[] = {
        QRect(QPoint(0, 0), QPoint(all.right(), h.top() - 1)),
        QRect(QPoint(0, h.top()), QPoint(h.left() - 1, h.bottom())),
        QRect(QPoint(h.right() + 1, h.top()), QPoint(all.right(), h.bottom())),
        QRect(QPoint(0, h.bottom() + 1), all.bottomRight()),
    };
    for (const QRect &part : parts) {
        if (!part.isEmpty())
            painter->drawPixmap(rect.topLeft() + QPointF(part.topLeft()) / m_scale, pixmap,
                                QRectF(part));
    }
}

void RenderCache::invalidate()
{
    if (m_key.isValid())
        QPixmapCache::remove(m_key);
    m_key = QPixmapCache::Key();
    // An m_scale of 0 never matches a painter's clamped scale, so the next draw always rebuilds.
    m_hollowPixels = QRect();
    m_empty = false;
    m_scale = 0;
}

bool RenderCache::holds(qreal scale, const QRectF &rect) const
{
    if (!qFuzzyCompare(scale, m_scale) || rect != m_rect)
        return false;
    QPixmap pixmap;
    // The key may have been evicted, so this is true only if the pixmap is still in the cache. A
    // look that produced nothing counts as held.
    return m_empty || QPixmapCache::find(m_key, &pixmap);
}

RenderCache::Produce RenderCache::fromRender(const QRectF &rect, const Render &render, bool opaque)
{
    // Captures rect and render by reference; pixmapFor calls the result before returning, while
    // the caller's arguments are still alive.
    return [&rect, &render, opaque](const QSize &size, qreal scale) {
        QImage image(size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        // An opaque look starts black in RGB32, so any area the render leaves unpainted shows
        // black.
        image.fill(opaque ? Qt::black : Qt::transparent);
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
        p.scale(scale, scale);
        p.translate(-rect.topLeft());
        render(p);
        p.end();
        return image;
    };
}

QPixmap RenderCache::pixmapFor(qreal scale, const QRectF &rect, const Produce &produce)
{
    QPixmap pixmap;
    const bool same = qFuzzyCompare(scale, m_scale) && rect == m_rect;
    if (same && m_empty)
        return pixmap;
    if (same && QPixmapCache::find(m_key, &pixmap))
        return pixmap;
    invalidate();
    // Rounds up and keeps at least one pixel: a 100.3-unit width at scale 1.5 gives 151 pixels.
    const QSize size(std::max(1, int(std::ceil(rect.width() * scale))),
                     std::max(1, int(std::ceil(rect.height() * scale))));
    QImage image = produce(size, scale);
    m_scale = scale;
    m_rect = rect;
    // m_empty remembers a null image, so the producer is not called again until the scale or
    // rectangle changes or the cache is invalidated.
    if (image.isNull()) {
        m_empty = true;
        return pixmap;
    }
    m_hollowPixels = checkedHollow(image, rect, scale, m_hollow);
    pixmap = QPixmap::fromImage(std::move(image));
    // With the ratio set to the scale, the pixmap draws at the item's size, so drawProduced can
    // place it at rect.topLeft without scaling.
    pixmap.setDevicePixelRatio(scale);
    m_key = QPixmapCache::insert(pixmap);
    return pixmap;
}

void RenderCache::prepare(qreal scale, const QRectF &rect, const Render &render)
{
    if (!rect.isEmpty())
        pixmapFor(scale, rect, fromRender(rect, render, false));
}

void RenderCache::prepareProduced(qreal scale, const QRectF &rect, const Produce &produce)
{
    if (!rect.isEmpty())
        pixmapFor(scale, rect, produce);
}

void RenderCache::draw(QPainter *painter, const QRectF &rect, const Render &render,
                       const QRectF &exposed, bool opaque)
{
    drawProduced(painter, rect, fromRender(rect, render, opaque), exposed);
}

void RenderCache::drawProduced(QPainter *painter, const QRectF &rect, const Produce &produce,
                               const QRectF &exposed)
{
    if (rect.isEmpty())
        return;
    const qreal scale = deviceScale(painter);
    const QPixmap pixmap = pixmapFor(scale, rect, produce);
    if (pixmap.isNull())
        return;
    // A partial exposure copies just that area, converting it to pixmap pixels by the scale; this
    // path skips the hollow split.
    if (exposed.isValid() && !exposed.contains(rect)) {
        const QRectF part = exposed.intersected(rect);
        if (part.isEmpty())
            return;
        const QRectF source((part.topLeft() - rect.topLeft()) * scale, part.size() * scale);
        painter->drawPixmap(part, pixmap, source);
        return;
    }
    if (!m_hollowPixels.isEmpty())
        drawAround(painter, rect, pixmap);
    else
        painter->drawPixmap(rect.topLeft(), pixmap);
}

void RenderCache::reserveRoom(const QSize &devicePixels)
{
    // The looks grow with the screen's pixels: about a dozen screens' worth, never less than
    // what a full-HD stage needs.
    constexpr qint64 minimumKb = 192 * 1024;
    // Example: 1920 x 1080 is 2,073,600 pixels, and at 48 bytes each that is 97,200 KB, below the
    // 196,608 KB floor. 3840 x 2160 gives 388,800 KB, and the cap is 1,048,576 KB.
    constexpr qint64 bytesPerPixel = 48;
    constexpr qint64 maximumKb = 1024 * 1024;
    const qint64 pixels =
        devicePixels.isEmpty() ? 0 : qint64(devicePixels.width()) * devicePixels.height();
    const qint64 roomKb = std::clamp(pixels * bytesPerPixel / 1024, minimumKb, maximumKb);
    // Never lowers a limit that is already higher.
    QPixmapCache::setCacheLimit(std::max<int>(QPixmapCache::cacheLimit(), int(roomKb)));
}
