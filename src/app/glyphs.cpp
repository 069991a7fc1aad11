/*
 * Draws small line icons as vector paths on a 24 by 24 grid. paintGlyph translates and scales the
 * painter onto the target square and sets a round-capped pen in the requested colour with no
 * brush. It then hands off to one helper per glyph. Helpers outline with that pen, and drawFilled
 * fills the solid parts in the pen's colour. glyphIcon renders one glyph into a transparent
 * 16-pixel pixmap for menus.
 */
#include "app/glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace
{

// Ten vertices alternate between outer and inner radius, 36 degrees apart, starting at -90
// degrees. Example: i = 0 gives (cx, cy - outer), the top point, because y grows downwards.
QPainterPath starPath(QPointF centre, qreal outer, qreal inner)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 ? inner : outer;
        const qreal a = qDegreesToRadians(-90.0 + i * 36.0);
        const QPointF p(centre.x() + r * qCos(a), centre.y() + r * qSin(a));
        // The first vertex starts the path and every later one adds an edge; closeSubpath joins
        // the last back to the first.
        i ? path.lineTo(p) : path.moveTo(p);
    }
    path.closeSubpath();
    return path;
}

// A lid, a box and a ribbon, with two curved bow loops that meet at the ribbon's top (12, 8).
void drawGift(QPainter &p)
{
    p.drawRoundedRect(QRectF(3, 8, 18, 4), 1, 1);
    p.drawRect(QRectF(5, 12, 14, 9));
    p.drawLine(QPointF(12, 8), QPointF(12, 21));
    QPainterPath bow;
    bow.moveTo(12, 8);
    bow.cubicTo(9, 8, 5.5, 6.5, 7, 4);
    bow.cubicTo(8.5, 2, 11, 4, 12, 8);
    bow.cubicTo(13, 4, 15.5, 2, 17, 4);
    bow.cubicTo(18.5, 6.5, 15, 8, 12, 8);
    p.drawPath(bow);
}

// The outline curves in to make the thumb notch near the lower right. The four paint dots are
// filled in the pen colour, and save/restore puts the painter's brush and pen back afterwards.
void drawPalette(QPainter &p)
{
    QPainterPath body;
    body.moveTo(12, 3);
    body.cubicTo(6.5, 3, 3, 7, 3, 12);
    body.cubicTo(3, 17, 7, 21, 12, 21);
    body.cubicTo(14, 21, 14.5, 19.5, 13.8, 18.2);
    body.cubicTo(13, 16.6, 14, 15, 16, 15);
    body.lineTo(18, 15);
    body.cubicTo(20, 15, 21, 13.5, 21, 11.5);
    body.cubicTo(21, 6.8, 17, 3, 12, 3);
    p.drawPath(body);
    p.save();
    p.setBrush(p.pen().color());
    p.setPen(Qt::NoPen);
    for (const QPointF c : {QPointF(7.5, 11), QPointF(9.5, 7), QPointF(14, 6.5), QPointF(17, 9.5)})
        p.drawEllipse(c, 1.5, 1.5);
    p.restore();
}

// Fills in the pen's colour while keeping the pen as the outline. save/restore leaves the caller's
// brush at NoBrush.
void drawFilled(QPainter &p, const QPainterPath &path)
{
    p.save();
    p.setBrush(p.pen().color());
    p.drawPath(path);
    p.restore();
}

// A hub, a ring and eight teeth drawn as radial strokes from radius 7 to 9.5, one every 45
// degrees.
void drawGear(QPainter &p)
{
    p.drawEllipse(QPointF(12, 12), 3, 3);
    p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
    for (int i = 0; i < 8; ++i) {
        const qreal a = qDegreesToRadians(i * 45.0);
        p.drawLine(QPointF(12 + 7 * qCos(a), 12 + 7 * qSin(a)),
                   QPointF(12 + 9.5 * qCos(a), 12 + 9.5 * qSin(a)));
    }
}

void drawHome(QPainter &p)
{
    p.drawPolyline(QPolygonF({QPointF(3, 11.5), QPointF(12, 3.5), QPointF(21, 11.5)}));
    p.drawPolyline(QPolygonF(
        {QPointF(5.5, 9.5), QPointF(5.5, 20.5), QPointF(18.5, 20.5), QPointF(18.5, 9.5)}));
    p.drawPolyline(
        QPolygonF({QPointF(10, 20.5), QPointF(10, 14.5), QPointF(14, 14.5), QPointF(14, 20.5)}));
}

// The handle starts at the left side (180 degrees) and sweeps -180 degrees clockwise over the top
// to the right side, forming an arch above the bag.
void drawShop(QPainter &p)
{
    p.drawRoundedRect(QRectF(4, 8, 16, 13), 2, 2);
    QPainterPath handle;
    handle.moveTo(8.5, 11);
    handle.lineTo(8.5, 7);
    handle.arcTo(QRectF(8.5, 3.5, 7, 7), 180, -180);
    handle.lineTo(15.5, 11);
    p.drawPath(handle);
}

void drawLock(QPainter &p)
{
    p.drawRoundedRect(QRectF(5, 11, 14, 10), 2, 2);
    QPainterPath shackle;
    shackle.moveTo(8, 11);
    shackle.lineTo(8, 7.5);
    // The same over-the-top arch forms the shackle, 8 units wide.
    shackle.arcTo(QRectF(8, 3.5, 8, 8), 180, -180);
    shackle.lineTo(16, 11);
    p.drawPath(shackle);
    p.drawLine(QPointF(12, 15), QPointF(12, 17));
}

void drawMusic(QPainter &p)
{
    p.drawPolyline(QPolygonF({QPointF(9, 18), QPointF(9, 5.5), QPointF(20, 3.5), QPointF(20, 16)}));
    QPainterPath heads;
    heads.addEllipse(QPointF(6.5, 18), 2.5, 2.5);
    heads.addEllipse(QPointF(17.5, 16), 2.5, 2.5);
    // The stems and beam are stroked and the two note heads are filled.
    drawFilled(p, heads);
}

void drawKeyboard(QPainter &p)
{
    p.drawRoundedRect(QRectF(2, 6, 20, 12), 2, 2);
    // The key row is four dots; the line below it is the space bar.
    for (qreal x : {6.0, 9.3, 12.6, 15.9})
        p.drawPoint(QPointF(x + 0.5, 10));
    p.drawLine(QPointF(7.5, 14), QPointF(16.5, 14));
}

void drawSpeed(QPainter &p)
{
    QPainterPath dial;
    dial.arcMoveTo(QRectF(3, 4, 18, 18), 210);
    // Starting at 210 degrees and sweeping -240 degrees clockwise ends at -30 degrees, so the dial
    // is open at the bottom.
    dial.arcTo(QRectF(3, 4, 18, 18), 210, -240);
    p.drawPath(dial);
    p.drawLine(QPointF(12, 13), QPointF(16, 8.5));
    QPainterPath hub;
    hub.addEllipse(QPointF(12, 13), 1.6, 1.6);
    drawFilled(p, hub);
}

void drawList(QPainter &p)
{
    for (qreal y : {6.0, 12.0, 18.0}) {
        p.drawLine(QPointF(9, y), QPointF(20, y));
        p.drawPoint(QPointF(4.5, y));
    }
}

// An open tray with an arrow going into it (down) or coming out of it (up).
void drawTrayArrow(QPainter &p, bool into)
{
    p.drawPolyline(
        QPolygonF({QPointF(3, 14), QPointF(3, 20.5), QPointF(21, 20.5), QPointF(21, 14)}));
    // Into the tray, the shaft runs down from 3.5 to a tip at 15.5 with barbs at 11. Out of it,
    // the tip is at 3.5 with barbs at 8.
    const qreal tip = into ? 15.5 : 3.5;
    const qreal tail = into ? 3.5 : 15.5;
    const qreal barbs = into ? tip - 4.5 : tip + 4.5;
    p.drawLine(QPointF(12, tail), QPointF(12, tip));
    p.drawPolyline(QPolygonF({QPointF(7.5, barbs), QPointF(12, tip), QPointF(16.5, barbs)}));
}

void drawQuestion(QPainter &p)
{
    p.drawEllipse(QPointF(12, 12), 9, 9);
    QPainterPath hook;
    hook.moveTo(9.2, 9.5);
    hook.cubicTo(9.2, 6, 15, 6, 15, 9.5);
    hook.cubicTo(15, 12, 12, 11.8, 12, 14);
    p.drawPath(hook);
    // The question mark's dot is drawn as a point; the round cap makes it visible.
    p.drawPoint(QPointF(12, 17.3));
}

} // namespace

void paintGlyph(QPainter &painter, Glyph glyph, const QRectF &square, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(square.topLeft());
    // Everything below is in grid units. Example: a 16-wide square scales by 16/24, about 0.67,
    // and the pen width scales with it.
    painter.scale(square.width() / 24.0, square.height() / 24.0);
    // Thicker strokes when drawn small keep the lines from going faint.
    const qreal stroke = square.width() < 18 ? 2.3 : 1.9;
    painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::Gift:
        drawGift(painter);
        break;
    case Glyph::Palette:
        drawPalette(painter);
        break;
    // The braces give the local path its own scope inside the switch.
    case Glyph::Play: {
        QPainterPath play;
        play.addPolygon(QPolygonF({QPointF(8.5, 5.5), QPointF(19, 12), QPointF(8.5, 18.5)}));
        play.closeSubpath();
        drawFilled(painter, play);
        break;
    }
    case Glyph::Star:
        drawFilled(painter, starPath(QPointF(12, 12.8), 10.5, 4.4));
        break;
    case Glyph::Gear:
        drawGear(painter);
        break;
    case Glyph::Home:
        drawHome(painter);
        break;
    case Glyph::Shop:
        drawShop(painter);
        break;
    case Glyph::Phone:
        painter.drawRoundedRect(QRectF(7, 2.5, 10, 19), 2, 2);
        painter.drawLine(QPointF(11, 18), QPointF(13, 18));
        break;
    case Glyph::Lock:
        drawLock(painter);
        break;
    case Glyph::Music:
        drawMusic(painter);
        break;
    case Glyph::Keyboard:
        drawKeyboard(painter);
        break;
    case Glyph::Speed:
        drawSpeed(painter);
        break;
    case Glyph::List:
        drawList(painter);
        break;
    case Glyph::Question:
        drawQuestion(painter);
        break;
    case Glyph::SaveToTray:
        drawTrayArrow(painter, true);
        break;
    case Glyph::TakeFromTray:
        drawTrayArrow(painter, false);
        break;
    }
    painter.restore();
}

QIcon glyphIcon(Glyph glyph, const QColor &color, qreal devicePixelRatio)
{
    const int size = 16;
    // The pixmap holds 16 × ratio physical pixels but reports 16 logical ones. Example: ratio 2
    // gives 32 by 32.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // Filled first, so the corners around the glyph stay see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintGlyph(painter, glyph, QRectF(0, 0, size, size), color);
    // Painting is ended before the pixmap is handed to the icon.
    painter.end();
    return QIcon(pixmap);
}
