/*
 * Draws the main window's pictures with QPainter at run time instead of loading image files: the
 * red title band in three pieces, the caption and help buttons, and the window icon. Each picture
 * starts as a transparent pixmap from blankPicture, sized in physical pixels for the device pixel
 * ratio, so callers pass logical sizes. The helpers below share the gold colours and the coin
 * emblem, which appears both in the left title piece and in the icon.
 */
#include "app/mainwindowart.h"

#include "app/glyphs.h"
#include "app/mainwindowgeometry.h"
#include "ui/uifont.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace MainWindowArt
{

namespace
{

const QColor gold(246, 200, 110);
const QColor paleGold(255, 226, 160);

QString titleText()
{
    return QCoreApplication::translate("MainWindowArt", "Tamsu商场抽奖");
}
const QString taglineText = QStringLiteral("L U C K Y   D R A W");
QString helpText()
{
    return QCoreApplication::translate("MainWindowArt", "帮助");
}

void paintBand(QPainter &p, const QSize &size)
{
    // The gradient spans the piece's own height, so pieces of equal height line up when drawn side
    // by side.
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(210, 26, 26));
    g.setColorAt(0.55, titleRed);
    g.setColorAt(1, QColor(168, 0, 0));
    p.fillRect(QRect(QPoint(0, 0), size), g);
    // A thin gold rule along the bottom runs across all three pieces.
    p.fillRect(QRectF(0, size.height() - 2, size.width(), 1), QColor(240, 180, 90, 200));
    // The last row is a dark red line under the gold one, two rows in all.
    p.fillRect(QRectF(0, size.height() - 1, size.width(), 1), QColor(120, 0, 0));
}

void paintGlow(QPainter &p, QPointF centre, qreal radius, int alpha)
{
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0, QColor(255, 255, 255, alpha));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius, radius);
}

void paintEmblem(QPainter &p, QPointF centre, qreal radius)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 0, 0, 90));
    p.drawEllipse(centre + QPointF(0, 1.5), radius, radius);
    QLinearGradient coin(centre.x(), centre.y() - radius, centre.x(), centre.y() + radius);
    coin.setColorAt(0, QColor(255, 232, 150));
    coin.setColorAt(1, QColor(226, 150, 40));
    p.setBrush(coin);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(255, 246, 210), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius - 3.5, radius - 3.5);
    const qreal s = radius * 1.15;
    paintGlyph(p, Glyph::Star, QRectF(centre.x() - s / 2, centre.y() - s / 2, s, s), titleRed);
}

// Positions are fixed logical pixels in the left piece, which is 329 pixels (4935 twips) wide. The
// title is drawn twice: first 1.5 pixels lower in translucent dark red as a shadow, then in white.
void paintLeft(QPainter &p)
{
    paintGlow(p, QPointF(44, 40), 70, 46);
    paintEmblem(p, QPointF(44, 41), 24);
    p.setFont(uiFont(27, QFont::Bold));
    const QPointF at(80, 46);
    p.setPen(QColor(100, 0, 0, 110));
    p.drawText(at + QPointF(0, 1.5), titleText());
    p.setPen(Qt::white);
    p.drawText(at, titleText());
    QFont tag = uiFont(10, QFont::DemiBold);
    tag.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    p.setFont(tag);
    p.setPen(paleGold);
    p.drawText(QPointF(at.x() + 2, 66), taglineText);
}

void paintRight(QPainter &p, const QSize &size)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The glow is centred on the top edge, 40 pixels in from the right, so only its lower half
    // shows. The confetti positions count from the left edge and do not scale with the width.
    paintGlow(p, QPointF(size.width() - 40, 0), 120, 28);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 22), 9));
    p.drawEllipse(QPointF(size.width() - 70, 86), 64, 64);
    p.setPen(QPen(QColor(255, 214, 140, 40), 1.5));
    p.drawEllipse(QPointF(40, 16), 34, 34);
    // Scattered confetti in gold and white.
    const struct {
        qreal x, y, r;
        int alpha;
    } dots[] = {{22, 62, 2.2, 150}, {58, 24, 1.6, 120},  {96, 66, 2.6, 110},  {128, 18, 1.4, 140},
                {150, 54, 2.0, 90}, {182, 30, 1.2, 120}, {112, 42, 1.0, 160}, {76, 50, 1.2, 130}};
    p.setPen(Qt::NoPen);
    for (const auto &d : dots) {
        p.setBrush(QColor(gold.red(), gold.green(), gold.blue(), d.alpha));
        p.drawEllipse(QPointF(d.x, d.y), d.r, d.r);
    }
}

void paintWindowGlyph(QPainter &p, int index, const QColor &color)
{
    p.setPen(QPen(color, 1.3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // Pictures come in pairs, released then pressed, so (index - 1) / 2 picks the shape: 1-2 a
    // horizontal bar, 3-4 a square, 5-6 two overlapping squares, 7-8 a cross. Coordinates fit the
    // 20 by 18 pixel caption button (300 by 270 twips).
    switch ((index - 1) / 2) {
    case 0:
        p.drawLine(QPointF(5.5, 9.5), QPointF(14.5, 9.5));
        break;
    case 1:
        p.drawRect(QRectF(5.5, 4.5, 9, 9));
        break;
    case 2:
        p.drawRect(QRectF(5.5, 6.5, 7, 7));
        p.drawPolyline(QPolygonF({QPointF(7.5, 6.5), QPointF(7.5, 4.5), QPointF(14.5, 4.5),
                                  QPointF(14.5, 11.5), QPointF(12.5, 11.5)}));
        break;
    default:
        p.setPen(QPen(color, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5.5, 4.5), QPointF(14.5, 13.5));
        p.drawLine(QPointF(14.5, 4.5), QPointF(5.5, 13.5));
        break;
    }
}

void paintWindowButton(QPainter &p, int index, bool hovered, const QSize &size)
{
    // Even indexes are the pressed pictures, with a nearly opaque white face and a red glyph.
    // Released ones are transparent, or faintly lit when hovered, with a white glyph.
    const bool pressed = index % 2 == 0;
    const QRectF face = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    if (pressed)
        p.setBrush(QColor(255, 255, 255, 235));
    else
        p.setBrush(hovered ? QColor(255, 255, 255, 48) : Qt::transparent);
    p.drawRoundedRect(face, 3, 3);
    paintWindowGlyph(p, index, pressed ? QColor(170, 0, 0) : QColor(255, 255, 255, 240));
}

void paintHelpButton(QPainter &p, bool pressed, bool hovered, const QSize &size)
{
    const QRectF pill = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor ink = pressed ? QColor(170, 0, 0) : Qt::white;
    p.setPen(QPen(QColor(255, 255, 255, pressed ? 255 : 150), 1));
    p.setBrush(pressed ? QColor(255, 255, 255, 240) : QColor(255, 255, 255, hovered ? 60 : 22));
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    // At the 60 by 27 pixel help size, the 15-pixel glyph sits at x 8, y 6, and the text runs from
    // x 26 to 4 pixels short of the right end.
    paintGlyph(p, Glyph::Question, QRectF(8, (size.height() - 15) / 2.0, 15, 15), ink);
    p.setFont(uiFont(13, QFont::DemiBold));
    p.setPen(ink);
    p.drawText(QRectF(26, 0, size.width() - 30, size.height()), Qt::AlignVCenter, helpText());
}

} // namespace

QPixmap blankPicture(QSize size, qreal devicePixelRatio)
{
    // The pixmap holds size times the ratio in physical pixels (20 by 18 at ratio 1.5 gives 30 by
    // 27). The ratio set on it makes painters treat it as the logical size again. The fill is
    // needed because a new pixmap's content is undefined.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap titlePicture(TitlePiece piece, QSize size, qreal devicePixelRatio)
{
    QPixmap pixmap = blankPicture(size, devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintBand(p, size);
    // The middle piece gets only the band, which has no detail to distort when stretched.
    if (piece == TitlePiece::Left)
        paintLeft(p);
    else if (piece == TitlePiece::Right)
        paintRight(p, size);
    return pixmap;
}

QPixmap captionPicture(int index, qreal devicePixelRatio, bool hovered)
{
    using namespace MainGeometry;
    // 11 and 12 are the help button, released and pressed. 9, 10 and anything outside 1-12 give a
    // null pixmap.
    const bool help = index == 11 || index == 12;
    if (!help && (index < 1 || index > 8))
        return {};
    const QSize size = help ? QSize(toPixels(helpWidth), toPixels(helpHeight))
                            : QSize(toPixels(captionWidth), toPixels(captionHeight));
    QPixmap pixmap = blankPicture(size, devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (help)
        paintHelpButton(p, index == 12, hovered, size);
    else
        paintWindowButton(p, index, hovered, size);
    return pixmap;
}

QIcon windowIcon()
{
    QIcon icon;
    // Four sizes at ratio 1 let QIcon pick the nearest one for each use. The corner radius is a
    // fifth of the side, and the emblem radius is 0.38 of it (24.32 at 64 pixels).
    for (int size : {16, 32, 64, 128}) {
        QPixmap pixmap = blankPicture(QSize(size, size), 1);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(titleRed);
        p.drawRoundedRect(QRectF(0, 0, size, size), size / 5.0, size / 5.0);
        paintEmblem(p, QPointF(size / 2.0, size / 2.0), size * 0.38);
        // Finishes painting before the pixmap is handed to the icon; otherwise the painter would
        // stay open until the end of the loop body.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace MainWindowArt
