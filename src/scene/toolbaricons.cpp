/*
 * Draws each tool strip symbol from fractions of the given box, so an icon scales with whatever
 * box it gets. The caller's pen sets the line colour, width and caps, and filled shapes use that
 * pen's colour as their brush. Every icon ends with the brush set back to NoBrush, so the caller's
 * painter keeps no fill afterwards.
 */
#include "scene/toolbaricons.h"

#include <QPainter>
#include <QPainterPath>

namespace ToolbarIcons
{

namespace
{

QPointF at(const QRectF &b, qreal x, qreal y)
{
    // Maps fractions of the box to a point. Example: box (10, 10, 100×50) and (0.5, 0.2) give (60,
    // 20).
    return {b.left() + b.width() * x, b.top() + b.height() * y};
}

void speaker(QPainter &p, const QRectF &b)
{
    const QPolygonF body{at(b, 0.08, 0.36), at(b, 0.3, 0.36), at(b, 0.55, 0.12),
                         at(b, 0.55, 0.88), at(b, 0.3, 0.64), at(b, 0.08, 0.64)};
    // The speaker body is filled in the pen's colour. The brush is then cleared so that the arcs
    // or lines drawn after it stay hollow.
    p.setBrush(p.pen().color());
    p.drawPolygon(body);
    p.setBrush(Qt::NoBrush);
}

} // namespace

void draw(QPainter &p, Icon icon, const QRectF &b)
{
    const QColor ink = p.pen().color();
    switch (icon) {
    case Icon::Play: {
        p.setBrush(ink);
        p.drawPolygon(QPolygonF{at(b, 0.26, 0.1), at(b, 0.9, 0.5), at(b, 0.26, 0.9)});
        break;
    }
    case Icon::Stop:
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(at(b, 0.18, 0.18), at(b, 0.82, 0.82)), b.width() * 0.08,
                          b.width() * 0.08);
        break;
    case Icon::Cancel:
        p.drawLine(at(b, 0.2, 0.2), at(b, 0.8, 0.8));
        p.drawLine(at(b, 0.8, 0.2), at(b, 0.2, 0.8));
        break;
    case Icon::List:
        for (const qreal y : {0.22, 0.5, 0.78}) {
            // drawPoint draws a dot as wide as the caller's pen, so the bullet's size follows the
            // pen width.
            p.drawPoint(at(b, 0.12, y));
            p.drawLine(at(b, 0.32, y), at(b, 0.9, y));
        }
        break;
    case Icon::SoundOn:
        speaker(p, b);
        // QPainter angles are in sixteenths of a degree. Each arc runs from 50° below to 50° above
        // three o'clock and opens to the right, and the two nested boxes give two waves.
        p.drawArc(QRectF(at(b, 0.45, 0.3), at(b, 0.75, 0.7)), -50 * 16, 100 * 16);
        p.drawArc(QRectF(at(b, 0.4, 0.1), at(b, 0.95, 0.9)), -50 * 16, 100 * 16);
        break;
    case Icon::SoundOff:
        speaker(p, b);
        p.drawLine(at(b, 0.68, 0.34), at(b, 0.94, 0.66));
        p.drawLine(at(b, 0.94, 0.34), at(b, 0.68, 0.66));
        break;
    case Icon::Next:
        p.setBrush(ink);
        p.drawPolygon(QPolygonF{at(b, 0.14, 0.14), at(b, 0.66, 0.5), at(b, 0.14, 0.86)});
        p.drawLine(at(b, 0.84, 0.16), at(b, 0.84, 0.84));
        break;
    case Icon::Home: {
        QPainterPath roof;
        roof.moveTo(at(b, 0.08, 0.5));
        roof.lineTo(at(b, 0.5, 0.1));
        roof.lineTo(at(b, 0.92, 0.5));
        p.drawPath(roof);
        QPainterPath house;
        house.moveTo(at(b, 0.2, 0.42));
        house.lineTo(at(b, 0.2, 0.9));
        house.lineTo(at(b, 0.8, 0.9));
        house.lineTo(at(b, 0.8, 0.42));
        p.drawPath(house);
        p.drawLine(at(b, 0.5, 0.9), at(b, 0.5, 0.66));
        break;
    }
    }
    p.setBrush(Qt::NoBrush);
}

} // namespace ToolbarIcons
