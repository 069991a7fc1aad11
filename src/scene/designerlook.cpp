/*
 * Draws what only the designer's canvas lays over an element: a two-pass dashed edge and a dark
 * rounded tag holding the element's caption, clipped to the element's rectangle. Two thin items
 * wrap these drawings so either can sit as a child item of its own, repainting from a stored
 * rectangle and ignoring mouse buttons.
 */
#include "scene/designerlook.h"

#include "core/design/elementcaption.h"
#include "scene/itemstyle.h"

#include <QPainter>

namespace DesignerLook
{

void drawEdge(QPainter &p, const QRectF &rect)
{
    p.save();
    // Inset by half a pixel so a one-pixel pen lands on pixel centres and stays inside `rect`.
    const QRectF edge = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(Qt::NoBrush);
    // Solid black under white dashes: the gaps between dashes show dark, so the edge reads on
    // light and dark backgrounds.
    p.setPen(QPen(QColor(0, 0, 0, 150), 1));
    p.drawRect(edge);
    p.setPen(QPen(QColor(255, 255, 255, 230), 1, Qt::DashLine));
    p.drawRect(edge);
    p.restore();
}

void drawTag(QPainter &p, const QRectF &rect, const QString &name)
{
    p.save();
    // Never outside the element: the item's bounds are its rectangle.
    p.setClipRect(rect, Qt::IntersectClip);
    p.setFont(ItemStyle::fontFor(Payload::Font{{}, {}, labelSize}));
    const QString caption = ElementCaption::of(name);
    const QRectF text = p.fontMetrics().boundingRect(caption);
    // Text padded by 12 across and 6 down, set 4 in from the corner: a 60x20 caption gives a 72x26
    // tag.
    const QRectF tag(rect.topLeft() + QPointF(4, 4), text.size() + QSizeF(12, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawRoundedRect(tag, 4, 4);
    p.setPen(Qt::white);
    p.drawText(tag, Qt::AlignCenter, caption);
    p.restore();
}

} // namespace DesignerLook

DesignerTagItem::DesignerTagItem(const QString &name, const QRectF &rect, QGraphicsItem *parent)
    : QGraphicsItem(parent), m_name(name), m_rect(rect)
{
    // No accepted buttons, so clicks pass through to the element beneath.
    setAcceptedMouseButtons(Qt::NoButton);
}

void DesignerTagItem::setArea(const QRectF &rect)
{
    // boundingRect() returns m_rect, so the scene must be told before it changes.
    prepareGeometryChange();
    m_rect = rect;
}

QString DesignerTagItem::text() const
{
    return ElementCaption::of(m_name);
}

void DesignerTagItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    DesignerLook::drawTag(*painter, m_rect, m_name);
}

DesignerEdgeItem::DesignerEdgeItem(const QRectF &rect, QGraphicsItem *parent)
    : QGraphicsItem(parent), m_rect(rect)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

void DesignerEdgeItem::setArea(const QRectF &rect)
{
    // An unchanged area skips the geometry change and its repaint.
    if (rect == m_rect)
        return;
    prepareGeometryChange();
    m_rect = rect;
}

void DesignerEdgeItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    DesignerLook::drawEdge(*painter, m_rect);
}
