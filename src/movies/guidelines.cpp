#include "movies/guidelines.h"

#include <QPainter>
#include <QPainterPath>

#include <limits>

namespace
{

const QColor guideColour(0xFF, 0x2D, 0xAA);

QPen cosmetic(const QColor &colour, Qt::PenStyle style)
{
    QPen pen(colour, 0, style);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

GuideLines::GuideLines()
{
    setAcceptedMouseButtons(Qt::NoButton);
    // Above the elements, as the selection's frame is.
    setZValue(std::numeric_limits<qreal>::max());
    setVisible(false);
}

void GuideLines::setLines(const QList<QLineF> &lines)
{
    if (lines == m_lines)
        return;
    prepareGeometryChange();
    m_lines = lines;
    m_bounds = {};
    for (const QLineF &line : lines)
        m_bounds |= QRectF(line.p1(), line.p2()).normalized();
    // Room either way, so an axis-parallel line has an area to repaint.
    m_bounds.adjust(-2, -2, 2, 2);
    setVisible(!lines.isEmpty());
}

QRectF GuideLines::boundingRect() const
{
    return m_bounds;
}

QPainterPath GuideLines::shape() const
{
    return {};
}

void GuideLines::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Crisp: one whole screen pixel, not two half-covered ones.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(cosmetic(Qt::white, Qt::SolidLine));
    painter->drawLines(m_lines);
    painter->setPen(cosmetic(guideColour, Qt::DashLine));
    painter->drawLines(m_lines);
}
