/*
 * Scrolls one line of text across a box, repeating it every period. apply stores the record and
 * placement on every call, but relayout (which resizes, re-measures and clears both caches) runs
 * only for a new look. advance moves m_offset on by the elapsed time, modulo the period. paint
 * draws the cached background, then as many copies of one cached text pixmap as reach across the
 * box.
 */
#include "scene/scrolltextitem.h"

#include "core/design/colorhex.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace
{

// Speed 1 to 10 in steps of this many pixels a second.
constexpr qreal pixelsPerSecondPerStep = 40;

} // namespace

ScrollTextItem::ScrollTextItem(const Payload::ScrollTextElement &record, QGraphicsItem *parent)
    : QGraphicsItem(parent)
{
    setFlag(ItemUsesExtendedStyleOption);
    apply(record, true);
}

void ScrollTextItem::setRecord(const Payload::ScrollTextElement &record)
{
    apply(record, !sameLook(m_record, record));
}

void ScrollTextItem::apply(const Payload::ScrollTextElement &record, bool newLook)
{
    m_record = record;
    placeElement(*this, record.name, record.x, record.y, record.depth);
    // Opacity is set for every record, even one that only moves the box.
    setOpacity(ItemStyle::opacityOf(record.alpha));
    if (newLook)
        relayout();
}

void ScrollTextItem::relayout()
{
    prepareGeometryChange();
    m_boxCache.invalidate();
    m_textCache.invalidate();
    m_box = QRectF(0, 0, std::max(0, m_record.w), std::max(0, m_record.h));
    m_font = ItemStyle::fontFor(m_record.font);
    // simplified collapses line breaks and runs of spaces, keeping the text on one line.
    m_line = m_record.text.simplified();
    m_textSize = ItemStyle::textSize(m_line, m_font);
    const qreal margin = ItemStyle::shadowMargin(m_font);
    // The cached area grows by the shadow margin on each side so the shadow is not clipped.
    m_text = QRectF(QPointF(0, 0), m_textSize).adjusted(-margin, -margin, margin, margin);
    // Keeps the run position within the new period; the max with 1 avoids fmod by zero.
    m_offset = std::fmod(m_offset, std::max<qreal>(1, period()));
    update();
}

qreal ScrollTextItem::pixelsPerSecond() const
{
    // Speed is clamped, so 0 runs at 40 and 15 runs at 400 pixels a second.
    return pixelsPerSecondPerStep * std::clamp(m_record.speed, 1, 10);
}

// One round: the text and the gap before it comes again.
qreal ScrollTextItem::period() const
{
    // Example: a box 800 wide with a 32-pixel font gives a gap of max(200, 96) = 200, so a
    // 600-wide line repeats every 800 pixels.
    const qreal gap = std::max(m_box.width() / 4, qreal(m_font.pixelSize()) * 3);
    return m_textSize.width() + gap;
}

bool ScrollTextItem::isMoving() const
{
    return isVisible() && !m_line.isEmpty() && !m_box.isEmpty();
}

void ScrollTextItem::advance(int ms)
{
    if (!isMoving() || ms <= 0)
        return;
    // At speed 5 (200 pixels a second), 500 ms adds 100 pixels, and fmod wraps the total back into
    // one period.
    m_offset = std::fmod(m_offset + pixelsPerSecond() * ms / 1000.0, period());
    update();
}

qreal ScrollTextItem::textStart() const
{
    // Right to left enters at the right edge; left to right at the left edge.
    return m_record.direction == 1 ? -m_textSize.width() + m_offset : m_box.width() - m_offset;
}

void ScrollTextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const QRectF exposed = option->exposedRect.intersected(m_box);
    m_boxCache.draw(
        painter, m_box,
        [this](QPainter &p) {
            ItemStyle::paintBox(
                p, m_box, ItemStyle::withOpacity(HexToColor(m_record.bgColor), m_record.bgAlpha),
                m_record.borderType, m_record.borderNum);
        },
        exposed);
    if (m_line.isEmpty() || exposed.isEmpty())
        return;
    const qreal scale = RenderCache::deviceScale(painter);
    const qreal top = (m_box.height() - m_textSize.height()) / 2;
    const qreal step = period();
    // Copies of the line, each cut to the box, at whole device pixels so the glyphs stay crisp.
    qreal x = textStart();
    // Steps back whole periods so the first copy starts at or left of the box. A start of 300 with
    // a period of 800 becomes -500, and copies follow at 300 and onwards until past the right
    // edge.
    while (x > m_box.left())
        x -= step;
    for (; x < m_box.right(); x += step) {
        // Every copy shares one text cache with the same rectangle and scale, so the line is
        // rendered once and then copied.
        const QPointF at(std::round(x * scale) / scale, std::round(top * scale) / scale);
        painter->translate(at);
        m_textCache.draw(
            painter, m_text,
            [this](QPainter &p) {
                const ItemStyle::TextLayout layout = ItemStyle::layoutText(
                    m_line, m_font, QRectF(QPointF(0, 0), m_textSize), Qt::AlignLeft);
                ItemStyle::paintText(p, layout, m_font, HexToColor(m_record.font.color));
            },
            exposed.translated(-at));
        // The translation is undone on each pass so the next copy is placed from the item's
        // origin.
        painter->translate(-at);
    }
}
