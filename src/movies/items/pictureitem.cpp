/*
 * Draws an image element from a file. setRecord, setFitted and setInset each end in relayout,
 * which works out the drawn rectangle and drops the cached render. paint goes through RenderCache;
 * its render step asks for the image at the painter's device scale, uses a prefetched image when
 * the prefetcher has one and otherwise decodes the file.
 */
#include "movies/items/pictureitem.h"

#include "movies/items/itemstyle.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

PictureItem::PictureItem(const Payload::ImageElement &record, QGraphicsItem *parent)
    : QGraphicsItem(parent)
{
    setFlag(ItemUsesExtendedStyleOption);
    setRecord(record);
}

void PictureItem::setRecord(const Payload::ImageElement &record)
{
    m_record = record;
    setData(ItemData::Name, record.name);
    setPos(record.x, record.y);
    setZValue(record.depth);
    setOpacity(ItemStyle::opacityOf(record.alpha));
    relayout();
}

void PictureItem::setFitted(bool fitted)
{
    m_fitted = fitted;
    relayout();
}

void PictureItem::setInset(qreal inset)
{
    // A negative inset counts as no inset.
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
        // A reflection doubles the height: a 200 x 100 file takes 200 x 200.
        if (m_record.reflection)
            natural.setHeight(natural.height() * 2);
        size = natural.isValid() ? natural : QSizeF();
    }
    // The inset shrinks every side. 100 x 50 with inset 10 gives (10,10) 80 x 30; with inset 30
    // the height would be negative, so the rect is nulled and RenderCache draws nothing.
    m_rect = QRectF(QPointF(0, 0), size).adjusted(m_inset, m_inset, -m_inset, -m_inset);
    if (m_rect.isEmpty())
        m_rect = QRectF();
    update();
}

PictureRequest PictureItem::requestAt(qreal scale) const
{
    // Device pixels are rounded up: 80.3 x 30 at scale 1.5 asks for 121 x 45.
    return {m_record.path,
            QSize(int(std::ceil(m_rect.width() * scale)), int(std::ceil(m_rect.height() * scale))),
            m_fitted, m_record.reflection};
}

void PictureItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    m_cache.draw(
        painter, m_rect,
        [this](QPainter &p) {
            const PictureRequest request = requestAt(RenderCache::deviceScale(&p));
            std::optional<QImage> image;
            if (m_prefetcher)
                image = m_prefetcher->take(request);
            if (!image)
                image = decodePicture(request);
            // The transparent render is still cached, so the file is not decoded again until
            // relayout or a new scale.
            if (image->isNull())
                return; // missing or unreadable: the element stays empty
            p.drawImage(m_rect, *image);
        },
        option->exposedRect);
}
