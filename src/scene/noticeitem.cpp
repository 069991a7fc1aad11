/*
 * Shows a headline and an optional text on a rounded dark band centred in a given area. setNotice
 * trims both strings and calls relayout. relayout sizes the fonts from the area's height, wraps
 * the lines to the band's inner width, and stacks the headline over the text. It then moves the
 * item so that the band's centre falls on the area's centre, and it records bounds with a shadow
 * margin. The item is visible only while the headline is non-empty. Painting goes through a
 * RenderCache, which relayout invalidates.
 */
#include "scene/noticeitem.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

namespace
{

// Above the design and the winner's burst.
constexpr qreal noticeDepth = 2e12;
// Sizes as parts of the stage's height, so the notice reads the same on any design.
constexpr qreal headlineHeightPart = 0.075;
constexpr qreal textHeightPart = 0.036;
constexpr qreal bandWidthPart = 0.84;
constexpr qreal minimumHeadlinePx = 28;
constexpr qreal minimumTextPx = 16;
const QColor bandColor(16, 20, 30, 232);
const QColor edgeColor(200, 208, 220);
const QColor headlineColor(Qt::white);
const QColor textColor(214, 220, 230);

// A default Payload::Font with only its weight set, so every notice uses the same family.
QFont noticeFont(qreal pixelSize, bool bold)
{
    Payload::Font font;
    font.bold = bold;
    return ItemStyle::fontFor(font, pixelSize);
}

// The rectangle is exactly as tall as the lines, so `top` places the block precisely; the lines
// are rejoined with newlines and centred across `width`.
ItemStyle::TextLayout layoutLines(const QStringList &lines, const QFont &font, qreal top,
                                  qreal width)
{
    const qreal height = ItemStyle::linesHeight(int(lines.size()), font);
    return ItemStyle::layoutText(lines.join(QLatin1Char('\n')), font, QRectF(0, top, width, height),
                                 Qt::AlignHCenter);
}

// Each line of `text` is wrapped on its own, so the line breaks the caller wrote are kept.
QStringList wrapped(const QString &text, const QFont &font, qreal width)
{
    QStringList lines;
    for (const QString &line : ItemStyle::linesOf(text))
        lines << ItemStyle::wrapText(line, font, width);
    return lines;
}

} // namespace

NoticeItem::NoticeItem()
{
    setZValue(noticeDepth);
    // Accepts no mouse buttons, so clicks on the band reach the items below it.
    setAcceptedMouseButtons(Qt::NoButton);
    setFlag(ItemUsesExtendedStyleOption);
    // Hidden until setNotice is given a headline.
    setVisible(false);
}

void NoticeItem::setNotice(const QString &headline, const QString &text, const QRectF &area)
{
    m_headline = headline.trimmed();
    m_text = text.trimmed();
    relayout(area);
    // Set after relayout, so the item turns visible only with its band already laid out.
    setVisible(isShowing());
}

void NoticeItem::clear()
{
    setNotice(QString(), QString(), QRectF());
}

void NoticeItem::relayout(const QRectF &area)
{
    prepareGeometryChange();
    m_cache.invalidate();
    m_band = QRectF();
    m_bounds = QRectF();
    // Without a headline or an area, the band and bounds stay empty.
    if (!isShowing() || area.isEmpty()) {
        update();
        return;
    }
    // The sizes follow the area's height and have floors: a height of 1080 gives 81 and about 39
    // pixels; a height of 300 would give 22.5 and 10.8, which are raised to 28 and 16.
    m_headlineFont =
        noticeFont(std::max(minimumHeadlinePx, area.height() * headlineHeightPart), true);
    m_textFont = noticeFont(std::max(minimumTextPx, area.height() * textHeightPart), false);
    const qreal pad = m_headlineFont.pixelSize() * 0.6;
    // Space for text inside the band: with a width of 1920 and a pad of 48.6, this is 1612.8 −
    // 97.2 = 1515.6.
    const qreal inner = area.width() * bandWidthPart - 2 * pad;
    const QStringList headlineLines = wrapped(m_headline, m_headlineFont, inner);
    const QStringList textLines = wrapped(m_text, m_textFont, inner);
    // The band fits the widest wrapped block, but it is never narrower than 40% of the area, so a
    // short notice still reads as a band.
    const qreal width = std::clamp(
        std::max(ItemStyle::textSize(headlineLines.join(QLatin1Char('\n')), m_headlineFont).width(),
                 ItemStyle::textSize(textLines.join(QLatin1Char('\n')), m_textFont).width()),
        area.width() * 0.4, inner);
    m_headlineLayout = layoutLines(headlineLines, m_headlineFont, pad, width + 2 * pad);
    // `bottom` tracks the lower edge of the stack built so far.
    qreal bottom = pad + ItemStyle::linesHeight(int(headlineLines.size()), m_headlineFont);
    if (!textLines.isEmpty()) {
        bottom += pad * 0.5;
        m_textLayout = layoutLines(textLines, m_textFont, bottom, width + 2 * pad);
        bottom += ItemStyle::linesHeight(int(textLines.size()), m_textFont);
    } else {
        // Emptied so that an earlier notice's text is not painted under a headline that has none.
        m_textLayout = {};
    }
    m_band = QRectF(0, 0, width + 2 * pad, bottom + pad);
    // The band starts at the item's origin, so this moves its centre onto the area's centre.
    setPos(area.center() - m_band.center());
    const qreal margin = ItemStyle::shadowMargin(m_headlineFont);
    m_bounds = m_band.adjusted(-margin, -margin, margin, margin).toAlignedRect();
    update();
}

void NoticeItem::render(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = m_headlineFont.pixelSize() * 0.35;
    painter.setPen(QPen(edgeColor, 2));
    painter.setBrush(bandColor);
    // Inset by 1, so the 2-pixel pen, which is centred on the path, keeps its outer half inside
    // the band.
    painter.drawRoundedRect(m_band.adjusted(1, 1, -1, -1), radius, radius);
    ItemStyle::paintText(painter, m_headlineLayout, m_headlineFont, headlineColor);
    if (!m_textLayout.lines.isEmpty())
        ItemStyle::paintText(painter, m_textLayout, m_textFont, textColor);
}

void NoticeItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    m_cache.draw(
        painter, m_bounds, [this](QPainter &p) { render(p); }, option->exposedRect);
}
