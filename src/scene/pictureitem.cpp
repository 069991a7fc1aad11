/*
 * Shows one picture element. apply places the item from the record, and relayout derives the drawn
 * rectangle from the record's size (or the file's own size), less the inset. Pixels come through a
 * RenderCache. When paint needs an image, produce supplies it, using a prefetched one when there
 * is one and decoding on the spot otherwise. prepare only fills the cache from the prefetcher and
 * asks for a decode when the image is not ready. Changes to size, fit or inset invalidate the
 * cache.
 */
#include "scene/pictureitem.h"

#include "scene/designerlook.h"
#include "scene/itemstyle.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

PictureItem::PictureItem(const Payload::ImageElement &record, QGraphicsItem *parent)
    : QGraphicsItem(parent)
{
    setFlag(ItemUsesExtendedStyleOption);
    apply(record, true);
}

void PictureItem::setRecord(const Payload::ImageElement &record)
{
    // A record that only moves the picture keeps the current rectangle and the cached image.
    apply(record, !sameLook(m_record, record));
}

void PictureItem::apply(const Payload::ImageElement &record, bool newLook)
{
    m_record = record;
    placeElement(*this, record.name, record.x, record.y, record.depth);
    setOpacity(ItemStyle::opacityOf(record.alpha));
    if (newLook) {
        // The file header is read only while placeholders are shown.
        m_unreadable = m_placeholder && !pictureFileSize(record.path).isValid();
        relayout();
    }
}

void PictureItem::setPlaceholderVisible(bool visible)
{
    m_placeholder = visible;
    m_unreadable = visible && !pictureFileSize(m_record.path).isValid();
    update();
}

void PictureItem::setFitted(bool fitted)
{
    m_fitted = fitted;
    relayout();
}

void PictureItem::setInset(qreal inset)
{
    m_inset = std::max<qreal>(0, inset);
    relayout();
}

void PictureItem::relayout()
{
    prepareGeometryChange();
    m_cache.invalidate();
    QSizeF size(m_record.w, m_record.h);
    if (size.width() <= 0 || size.height() <= 0) {
        // A picture without a size of its own shows at the file's size.
        QSizeF natural = pictureFileSize(m_record.path);
        if (m_record.reflection)
            natural.setHeight(natural.height() * 2);
        size = natural.isValid() ? natural : QSizeF();
    }
    // The inset is taken from every side: 200×100 with an inset of 10 gives 180×80 at (10,10). An
    // inset that swallows the rectangle leaves it null, so nothing is drawn.
    m_rect = QRectF(QPointF(0, 0), size).adjusted(m_inset, m_inset, -m_inset, -m_inset);
    if (m_rect.isEmpty())
        m_rect = QRectF();
    update();
}

PictureRequest PictureItem::requestAt(qreal scale) const
{
    // Rounded up so that the decoded image covers the rectangle: a width of 100.4 at scale 2 asks
    // for 201 pixels.
    return {m_record.path,
            QSize(int(std::ceil(m_rect.width() * scale)), int(std::ceil(m_rect.height() * scale))),
            m_fitted, m_record.reflection};
}

QImage PictureItem::produce(qreal scale) const
{
    const PictureRequest request = requestAt(scale);
    std::optional<QImage> image;
    // A prefetched image is used up; without one, the picture is decoded right here, on the
    // painting thread.
    if (m_prefetcher)
        image = m_prefetcher->take(request);
    // A missing or unreadable file gives nothing: the element stays empty.
    return image ? *image : decodePicture(request);
}

bool PictureItem::prepare(qreal scale)
{
    // Without a prefetcher, nothing is prepared ahead, and paint decodes.
    if (m_rect.isEmpty() || isRenderedAt(scale) || !m_prefetcher)
        return false;
    std::optional<QImage> image = m_prefetcher->take(requestAt(scale));
    if (!image) {
        // The prefetcher ignores a repeated request, so calling this on every frame queues one
        // decode.
        m_prefetcher->request(requestAt(scale));
        return false;
    }
    // The producer ignores the size and scale it is given and returns the prefetched image.
    m_cache.prepareProduced(scale, m_rect, [&image](const QSize &, qreal) { return *image; });
    return true;
}

void PictureItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    if (m_unreadable) {
        DesignerLook::drawOutline(*painter, m_rect, m_record.name);
        return;
    }
    m_cache.drawProduced(
        painter, m_rect, [this](const QSize &, qreal scale) { return produce(scale); },
        option->exposedRect);
}
