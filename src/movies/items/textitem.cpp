/*
 * Shows a text element as a box with text on it. setRecord and setFrame end in relayout, which
 * picks the font, shrinks it to fit a frame, and sizes the box, the text layout and the painted
 * bounds, including the shadow margin. render paints the box and then the text. paint copies that
 * render from the RenderCache over the bounds, and prepare renders it ahead of time.
 */
#include "movies/items/textitem.h"

#include <QStyleOptionGraphicsItem>

#include <algorithm>

namespace {

// Text smaller than this stays unreadable however long the name; it overflows instead.
constexpr qreal smallestFittedPixelSize = 10;

// With pixel size 40 and borderNum 10, the corner is 3, so the padding is 40*0.3+3+4 = 19 wide and
// 4.8+1.5+2 = 8.3 high.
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
    setRecord(record);
}

void TextItem::setRecord(const Payload::TextElement &record)
{
    m_record = record;
    setData(ItemData::Name, record.name);
    setPos(record.x, record.y);
    setZValue(record.depth);
    setOpacity(ItemStyle::opacityOf(record.alpha));
    relayout();
}

void TextItem::setFrame(const QSizeF &size)
{
    m_frame = size;
    relayout();
}

void TextItem::relayout()
{
    prepareGeometryChange();
    m_cache.invalidate();
    m_font = ItemStyle::fontFor(m_record.font);
    QSizeF text = ItemStyle::textSize(m_record.text, m_font);
    const bool framed = !m_frame.isEmpty();
    if (framed) {
        const qreal room = m_frame.width() - 2 * padding(m_record, m_font).width();
        // Shrinks the font in proportion. With a 400-wide frame and padding 19, room is 362; text
        // 724 wide at 40 px gives 20 px, but never below 10. When room is 0 or less, the font is
        // kept.
        if (text.width() > room && room > 0) {
            const qreal fitted = m_font.pixelSize() * room / text.width();
            m_font.setPixelSize(int(std::max(smallestFittedPixelSize, fitted)));
            text = ItemStyle::textSize(m_record.text, m_font);
        }
    }
    const QSizeF pad = padding(m_record, m_font);
    // A framed box is the frame itself. An unframed box wraps the measured text plus padding on
    // both sides.
    m_box = framed ? QRectF(QPointF(0, 0), m_frame)
                   : QRectF(0, 0, text.width() + 2 * pad.width(), text.height() + 2 * pad.height());
    // Unframed text loses only the side padding; the vertical padding is already left by centring
    // in the box.
    const QRectF inner = framed ? m_box : m_box.adjusted(pad.width(), 0, -pad.width(), 0);
    m_layout = ItemStyle::layoutText(m_record.text, m_font, inner,
                                     framed ? Qt::AlignHCenter : Qt::AlignLeft);
    // Framed text is centred horizontally; unframed text starts at the padded left edge.
    const qreal left = framed ? inner.center().x() - text.width() / 2 : inner.left();
    const QRectF textRect(left, inner.center().y() - text.height() / 2, text.width(),
                          text.height());
    const qreal margin = ItemStyle::shadowMargin(m_font);
    // Rounded outward to whole units, so the cached pixmap includes the shadow and the box.
    m_bounds = m_box.united(textRect.adjusted(-margin, -margin, margin, margin)).toAlignedRect();
    update();
}

void TextItem::render(QPainter &painter) const
{
    ItemStyle::paintBox(painter, m_box,
                        ItemStyle::withOpacity(ItemStyle::colorFromText(m_record.bgColor),
                                               m_record.bgAlpha),
                        m_record.borderType, m_record.borderNum);
    ItemStyle::paintText(painter, m_layout, m_font,
                         ItemStyle::colorFromText(m_record.font.color));
}

bool TextItem::prepare(qreal scale)
{
    // False means nothing to render or already cached at this scale, so the caller learns no work
    // was done.
    if (m_bounds.isEmpty() || m_cache.holds(scale, m_bounds))
        return false;
    m_cache.prepare(scale, m_bounds, [this](QPainter &p) { render(p); });
    return true;
}

void TextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    m_cache.draw(painter, m_bounds, [this](QPainter &p) { render(p); }, option->exposedRect);
}
