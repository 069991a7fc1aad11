/*
 * Lays out and draws a text element on its background box, either sized to the text or fitted into
 * a fixed frame, and paints it through a render cache. A new record goes through apply, which
 * always moves the item but rebuilds the layout only when sameLook says the look changed; setFrame
 * always rebuilds it. relayout takes the font from the record, builds m_box and m_layout, and
 * widens m_bounds for the shadow. prepare fills the cache ahead of time for a scale, and paint
 * copies from it.
 */
#include "scene/textitem.h"

#include "core/design/colorhex.h"
#include "scene/textfit.h"

#include <QStyleOptionGraphicsItem>

#include <algorithm>

namespace
{

// Horizontal padding is 30 % of the pixel size plus 4 and vertical padding 12 % plus 2; a positive
// borderNum adds 0.3 per unit across and half that down. Example: 40 px and borderNum 10 give a
// corner of 3 and padding (12+3+4, 4.8+1.5+2) = (19, 8.3).
QSizeF padding(const Payload::TextElement &e, const QFont &font)
{
    const qreal px = font.pixelSize();
    const qreal corner = e.borderNum > 0 ? e.borderNum * 0.3 : 0;
    return {px * 0.3 + corner + 4, px * 0.12 + corner / 2 + 2};
}

} // namespace

TextItem::TextItem(const Payload::TextElement &record, QGraphicsItem *parent)
    : QGraphicsItem(parent)
{
    setFlag(ItemUsesExtendedStyleOption);
    // newLook is true, so a new item is always laid out once.
    apply(record, true);
}

void TextItem::setRecord(const Payload::TextElement &record)
{
    apply(record, !sameLook(m_record, record));
}

void TextItem::apply(const Payload::TextElement &record, bool newLook)
{
    m_record = record;
    placeElement(*this, record.name, record.x, record.y, record.depth);
    setOpacity(ItemStyle::opacityOf(record.alpha));
    if (newLook)
        relayout();
}

void TextItem::setFrame(const QSizeF &size)
{
    m_frame = size;
    relayout();
}

// A free text's box follows the text, left-aligned inside its padding.
void TextItem::layoutFree()
{
    const QSizeF text = ItemStyle::textSize(m_record.text, m_font);
    const QSizeF pad = padding(m_record, m_font);
    m_box = QRectF(0, 0, text.width() + 2 * pad.width(), text.height() + 2 * pad.height());
    // Only the side padding is taken off the layout rectangle; the vertical padding stays as room
    // inside m_box.
    m_layout = ItemStyle::layoutText(
        m_record.text, m_font, m_box.adjusted(pad.width(), 0, -pad.width(), 0), Qt::AlignLeft);
}

// A framed text is fitted into the frame and centred there.
void TextItem::layoutInFrame()
{
    const TextFit::Fitted fitted = TextFit::fit(m_record.text, m_font, m_frame);
    // A Fitted left at its default has pixelSize 0, and QFont ignores a pixel size below 1, so the
    // size is clamped to 1.
    m_font.setPixelSize(std::max(1, fitted.pixelSize));
    m_elided = fitted.elided;
    m_box = QRectF(QPointF(0, 0), m_frame);
    m_layout = ItemStyle::layoutText(fitted.lines.join(QLatin1Char('\n')), m_font, m_box,
                                     Qt::AlignHCenter);
}

void TextItem::relayout()
{
    // prepareGeometryChange must come before m_bounds changes.
    prepareGeometryChange();
    m_cache.invalidate();
    // The font is reset from the record each time because layoutInFrame shrinks m_font; without
    // this, every relayout would start from the already shrunk size.
    m_font = ItemStyle::fontFor(m_record.font);
    m_elided = false;
    if (m_frame.isEmpty())
        layoutFree();
    else
        layoutInFrame();
    const QRectF text = ItemStyle::linesRect(m_layout, m_font);
    const qreal margin = ItemStyle::shadowMargin(m_font);
    // The bounds cover the box and the text lines grown by the shadow margin, rounded outward to
    // whole pixels.
    m_bounds = m_box.united(text.adjusted(-margin, -margin, margin, margin)).toAlignedRect();
    update();
}

void TextItem::render(QPainter &painter) const
{
    ItemStyle::paintBox(painter, m_box,
                        ItemStyle::withOpacity(HexToColor(m_record.bgColor), m_record.bgAlpha),
                        m_record.borderType, m_record.borderNum);
    ItemStyle::paintText(painter, m_layout, m_font, HexToColor(m_record.font.color));
}

bool TextItem::prepare(qreal scale)
{
    // Nothing is rendered when there is nothing to show or when the cache already holds this scale
    // and these bounds.
    if (m_bounds.isEmpty() || m_cache.holds(scale, m_bounds))
        return false;
    m_cache.prepare(scale, m_bounds, [this](QPainter &p) { render(p); });
    return true;
}

void TextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    m_cache.draw(
        painter, m_bounds, [this](QPainter &p) { render(p); }, option->exposedRect);
}
