/*
 * Places a NameGrid layout on the stage as a graphics item. setEntries keeps its inputs, asks
 * NameGrid::layout for the column count and text sizes, then turns every cell into positioned
 * lines gathered into two shared layouts, one for names and one for detail lines. Drawing goes
 * through a RenderCache that render fills: prepare fills it ahead of time, and paint draws from
 * it. setEntries invalidates the cache before anything changes.
 */
#include "scene/namegriditem.h"

#include "core/design/colorhex.h"

#include <QFontMetricsF>
#include <QStyleOptionGraphicsItem>

namespace
{

// The detail line is quieter than the name, but as readable.
constexpr qreal detailOpacity = 0.85;

} // namespace

NameGridItem::NameGridItem()
{
    // Makes Qt fill option->exposedRect, which paint hands to the cache so only the exposed part
    // is drawn.
    setFlag(ItemUsesExtendedStyleOption);
}

void NameGridItem::setEntries(const QList<NameGrid::Entry> &entries, const Payload::Font &style,
                              const QSizeF &size, int minimumPixelSize, int largestPixelSize)
{
    // Must come before m_bounds changes, so the scene drops its record of the old bounding
    // rectangle.
    prepareGeometryChange();
    m_cache.invalidate();
    m_entries = entries;
    m_style = style;
    m_size = size;
    m_minimum = minimumPixelSize;
    m_largest = largestPixelSize;
    // The base font is built at the largest size, at least 1 pixel; NameGrid::layout ignores its
    // pixel size.
    const QFont font = ItemStyle::fontFor(style, std::max(1, largestPixelSize));
    m_layout = NameGrid::layout(entries, font, size, minimumPixelSize, largestPixelSize);
    m_nameFont = font;
    // An empty layout reports size 0, which QFont does not accept as a pixel size.
    m_nameFont.setPixelSize(std::max(1, m_layout.namePixelSize));
    m_detailFont = NameGrid::detailFont(font, m_layout.detailPixelSize);
    // All names form one layout and all details another, so each is shadowed in one pass.
    m_names = {};
    m_details = {};
    const QFontMetricsF nameMetrics(m_nameFont);
    const QFontMetricsF detailMetrics(m_detailFont);
    const qreal nameHeight = ItemStyle::linesHeight(1, m_nameFont);
    // Zero when no entry has a detail line, so the names are centred on their own.
    const qreal detailHeight =
        m_layout.detailPixelSize > 0 ? ItemStyle::linesHeight(1, m_detailFont) : 0;
    for (const NameGrid::Cell &cell : std::as_const(m_layout.cells)) {
        // Centres the name-plus-detail block in its cell: a cell 100 high with a 40 high name and
        // a 16 high detail starts the name 22 below the cell's top.
        const qreal top = cell.rect.top() + (cell.rect.height() - nameHeight - detailHeight) / 2;
        const QRectF nameRect(cell.rect.left(), top, cell.rect.width(), nameHeight);
        const ItemStyle::TextLayout name =
            ItemStyle::layoutText(cell.name, m_nameFont, nameRect, Qt::AlignHCenter);
        m_names.lines << name.lines;
        m_names.baselines << name.baselines;
        // Cells without a detail add nothing to m_details, so the detail layout can be empty, and
        // render then skips it.
        if (!cell.detail.isEmpty()) {
            const QRectF detailRect(cell.rect.left(), nameRect.bottom(), cell.rect.width(),
                                    detailHeight);
            const ItemStyle::TextLayout detail =
                ItemStyle::layoutText(cell.detail, m_detailFont, detailRect, Qt::AlignHCenter);
            m_details.lines << detail.lines;
            m_details.baselines << detail.baselines;
        }
    }
    // The box is united with the rectangle of the name lines in case they reach outside it,
    // widened by the name font's shadow margin, and rounded outward to whole pixels.
    const qreal margin = ItemStyle::shadowMargin(m_nameFont);
    m_bounds = QRectF(QPointF(0, 0), size)
                   .united(ItemStyle::linesRect(m_names, m_nameFont))
                   .adjusted(-margin, -margin, margin, margin)
                   .toAlignedRect();
    update();
}

void NameGridItem::clear()
{
    // Sizes of 1 keep the fonts valid.
    setEntries({}, m_style, QSizeF(), 1, 1);
    // setEntries still leaves a margin-sized rectangle here, so the bounds are emptied after it;
    // with empty bounds, prepare and paint do nothing.
    m_bounds = QRectF();
}

QString NameGridItem::fullText() const
{
    QStringList lines;
    for (const NameGrid::Entry &e : m_entries)
        lines << (e.detail().isEmpty() ? e.name : e.name + QStringLiteral("  ") + e.detail());
    return lines.join(QLatin1Char('\n'));
}

void NameGridItem::render(QPainter &painter) const
{
    const QColor color = HexToColor(m_style.color);
    ItemStyle::paintText(painter, m_names, m_nameFont, color);
    if (m_details.lines.isEmpty())
        return;
    // Multiplies rather than sets, so the item's own opacity still applies to the details.
    painter.setOpacity(painter.opacity() * detailOpacity);
    ItemStyle::paintText(painter, m_details, m_detailFont, color);
}

bool NameGridItem::prepare(qreal scale)
{
    // Nothing to do with nothing to draw, or when the cache already holds this scale and these
    // bounds.
    if (m_bounds.isEmpty() || m_cache.holds(scale, m_bounds))
        return false;
    m_cache.prepare(scale, m_bounds, [this](QPainter &p) { render(p); });
    return true;
}

void NameGridItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    if (m_bounds.isEmpty())
        return;
    m_cache.draw(
        painter, m_bounds, [this](QPainter &p) { render(p); }, option->exposedRect);
}
