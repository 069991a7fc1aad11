/*
 * Draws a prize box from its record: a framed mount with a soft shadow when the box holds the
 * prize picture, and in the designer an outline with its name tag. The constructor and setRecord
 * both go through apply. apply always repositions the item, but resizes it and clears the render
 * cache only when the look changes. paint hands render to a RenderCache sized to boundingRect, so
 * the blurred shadow is made once per scale rather than on every repaint.
 */
#include "scene/prizeboxitem.h"

#include "scene/designerlook.h"

#include "scene/itemstyle.h"
#include "scene/softshadow.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

namespace
{

constexpr qreal shadowReach = 28;
constexpr qreal corner = 18;

} // namespace

PrizeBoxItem::PrizeBoxItem(const Payload::PrizeBoxElement &record, QGraphicsItem *parent)
    : QGraphicsItem(parent)
{
    // Without this flag Qt leaves the option's exposedRect unset, and paint passes that rectangle
    // on to the cache to limit the copy.
    setFlag(ItemUsesExtendedStyleOption);
    apply(record, true);
}

void PrizeBoxItem::setRecord(const Payload::PrizeBoxElement &record)
{
    apply(record, !sameLook(m_record, record));
}

void PrizeBoxItem::apply(const Payload::PrizeBoxElement &record, bool newLook)
{
    // The frame's shadow, and so the bounds, depend on the name.
    if (newLook)
        prepareGeometryChange();
    m_record = record;
    placeElement(*this, record.name, record.x, record.y, record.depth);
    if (!newLook)
        return;
    // Negative sizes clamp to zero, which render treats as an empty box, so it draws no frame.
    m_rect = QRectF(0, 0, std::max(0, record.w), std::max(0, record.h));
    m_cache.invalidate();
    update();
}

PrizeBoxItem::Slot PrizeBoxItem::slotOf(const QString &name)
{
    // Matching uses the trimmed name. The two text slots need exact case while the picture prefix
    // ignores it, so " IMG_1 " is a Picture and "TXT_JPNAME" is a Panel.
    const QString n = name.trimmed();
    if (n == QLatin1String("txt_jpname"))
        return Slot::Name;
    if (n == QLatin1String("txt_jxname"))
        return Slot::Message;
    if (n.startsWith(QLatin1String("img"), Qt::CaseInsensitive))
        return Slot::Picture;
    return Slot::Panel;
}

void PrizeBoxItem::setOutlineVisible(bool visible)
{
    m_outline = visible;
    m_cache.invalidate();
    update();
}

QRectF PrizeBoxItem::boundingRect() const
{
    // Example: a 200 x 100 frame reports a 256 x 156 rectangle starting at (-28, -28), leaving
    // room for the blurred shadow and its 8-unit drop.
    return hasFrame() ? m_rect.adjusted(-shadowReach, -shadowReach, shadowReach, shadowReach)
                      : m_rect;
}

void PrizeBoxItem::render(QPainter &p) const
{
    if (hasFrame() && !m_rect.isEmpty()) {
        // A soft shadow under a cream mount with a gold rim, like a framed photograph.
        const qreal scale = 0.5;
        // The shadow is drawn at half resolution, then blurred and stretched back over the area.
        // For a 200 x 100 box the image is 128 x 78, and the blur radius of 10 spans about 20 item
        // units.
        const QRectF area = boundingRect();
        QImage soft((area.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        soft.fill(Qt::transparent);
        {
            QPainter s(&soft);
            s.setRenderHint(QPainter::Antialiasing);
            s.scale(scale, scale);
            // Shifts the drawing so the box's item coordinates land inside the image, and moves it
            // 8 units down so the shadow falls below the mount.
            s.translate(-area.topLeft() + QPointF(0, 8));
            s.setPen(Qt::NoPen);
            s.setBrush(Qt::black);
            s.drawRoundedRect(m_rect, corner, corner);
        }
        blurShadow(soft, 10, QColor(0, 0, 0, 170));
        p.drawImage(area, soft);

        QLinearGradient mount(m_rect.topLeft(), m_rect.bottomLeft());
        mount.setColorAt(0, QColor(255, 251, 242));
        mount.setColorAt(1, QColor(238, 226, 204));
        p.setPen(Qt::NoPen);
        p.setBrush(mount);
        p.drawRoundedRect(m_rect, corner, corner);
        QLinearGradient rim(m_rect.topLeft(), m_rect.bottomRight());
        rim.setColorAt(0, QColor(255, 226, 140));
        rim.setColorAt(0.5, QColor(200, 150, 50));
        rim.setColorAt(1, QColor(255, 214, 110));
        p.setPen(QPen(QBrush(rim), 4));
        p.setBrush(Qt::NoBrush);
        // The 4-wide pen is centred on the path, so insetting by 2 keeps the rim inside m_rect.
        // Reducing the corner by 2 keeps the rim's curve parallel to the mount's.
        p.drawRoundedRect(m_rect.adjusted(2, 2, -2, -2), corner - 2, corner - 2);
    }
    if (m_outline) {
        DesignerLook::drawEdge(p, m_rect);
        // A framed box holds a picture that would cover its tag; the designer tags it above.
        if (!hasFrame())
            DesignerLook::drawTag(p, m_rect, m_record.name);
    }
}

void PrizeBoxItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    // A plain panel on the stage has nothing to draw, so returning here also avoids making a
    // cached pixmap for it.
    if (!hasFrame() && !m_outline)
        return;
    m_cache.draw(
        painter, boundingRect(), [this](QPainter &p) { render(p); }, option->exposedRect);
}
