#include "scene/textitem.h"

#include <QStyleOptionGraphicsItem>

#include <algorithm>

namespace {

// Text smaller than this stays unreadable however long the name; it overflows instead.
constexpr qreal smallestFittedPixelSize = 10;
// A framed text keeps at least this share of its size on one line.
constexpr qreal keptShare = 0.6;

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

// A text too wide for its frame first gets smaller; rather than below `keptShare` of its size
// it goes onto two lines, and only gets smaller still when two lines cannot hold it.
void TextItem::fitToFrame(QString &shown, QSizeF &size)
{
    const qreal room = m_frame.width() - 2 * padding(m_record, m_font).width();
    if (size.width() <= room || room <= 0)
        return;
    const qreal full = m_font.pixelSize();
    const qreal oneLine = full * room / size.width();
    QFont font = m_font;
    if (oneLine >= full * keptShare || shown.contains(QLatin1Char('\n'))) {
        font.setPixelSize(int(std::max(smallestFittedPixelSize, oneLine)));
    } else {
        qreal px = full * keptShare;
        QStringList lines;
        for (;; px *= 0.92) {
            font.setPixelSize(int(px));
            lines = ItemStyle::wrapText(shown, font, room);
            if (lines.size() <= 2 || px * 0.92 < smallestFittedPixelSize)
                break;
        }
        shown = lines.join(QLatin1Char('\n'));
    }
    m_font = font;
    size = ItemStyle::textSize(shown, m_font);
}

void TextItem::relayout()
{
    prepareGeometryChange();
    m_cache.invalidate();
    m_font = ItemStyle::fontFor(m_record.font);
    QString shown = m_record.text;
    QSizeF text = ItemStyle::textSize(shown, m_font);
    const bool framed = !m_frame.isEmpty();
    if (framed)
        fitToFrame(shown, text);
    const QSizeF pad = padding(m_record, m_font);
    m_box = framed ? QRectF(QPointF(0, 0), m_frame)
                   : QRectF(0, 0, text.width() + 2 * pad.width(), text.height() + 2 * pad.height());
    const QRectF inner = framed ? m_box : m_box.adjusted(pad.width(), 0, -pad.width(), 0);
    m_layout = ItemStyle::layoutText(shown, m_font, inner,
                                     framed ? Qt::AlignHCenter : Qt::AlignLeft);
    const qreal left = framed ? inner.center().x() - text.width() / 2 : inner.left();
    const QRectF textRect(left, inner.center().y() - text.height() / 2, text.width(),
                          text.height());
    const qreal margin = ItemStyle::shadowMargin(m_font);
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
    if (m_bounds.isEmpty() || m_cache.holds(scale, m_bounds))
        return false;
    m_cache.prepare(scale, m_bounds, [this](QPainter &p) { render(p); });
    return true;
}

void TextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    m_cache.draw(painter, m_bounds, [this](QPainter &p) { render(p); }, option->exposedRect);
}
