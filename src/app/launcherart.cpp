/*
 * Paints the main window's pictures into pixmaps: the three launcher cards, the welcome heading,
 * the chevrons between launchers, and the bottom panels' glyphs and separators. Each picture
 * starts from blankPicture at the caller's size and device pixel ratio and is drawn with
 * antialiasing. Colours come from MainWindowArt, and glyphs are painted with paintGlyph. The
 * launcher rectangles and bottom items passed in must already be laid out, and the bottom items
 * must run left to right.
 */
#include "app/launcherart.h"

#include "app/mainwindowart.h"
#include "ui/uifont.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace LauncherArt
{

using namespace MainWindowArt;

namespace
{

// Indexed by launcher position 0 to 2.
const Glyph launcherGlyphs[] = {Glyph::Gift, Glyph::Palette, Glyph::Play};
const QColor deepRed(150, 16, 16);
const QColor titleInk(92, 26, 26);

QString headingText()
{
    return QCoreApplication::translate("LauncherArt", "欢迎使用Tamsu商场抽奖");
}
QString stepsText()
{
    return QCoreApplication::translate("LauncherArt",
                                       "按 1 → 2 → 3 的顺序设置，轻松办好一场抽奖活动");
}

struct CardLook

{
    QColor top, bottom, border, badgeTop, badgeBottom, glyph, title, subtitle;
};

// The primary card is red with a gold badge, and hovering brightens both ends of its gradient. The
// others are white, and hovering only darkens their border.
CardLook cardLook(bool primary, bool hovered)
{
    if (primary)
        return {hovered ? QColor(226, 46, 46) : QColor(212, 32, 32),
                hovered ? QColor(186, 6, 6) : QColor(176, 0, 0),
                QColor(150, 0, 0),
                QColor(255, 234, 160),
                QColor(236, 172, 60),
                QColor(176, 0, 0),
                Qt::white,
                QColor(255, 214, 206)};
    return {Qt::white,
            QColor(255, 248, 247),
            hovered ? QColor(214, 120, 116) : lineRose,
            QColor(222, 44, 44),
            QColor(176, 0, 0),
            Qt::white,
            titleInk,
            linkText};
}

void paintShadow(QPainter &p, const QRectF &card, qreal radius)
{
    p.setPen(Qt::NoPen);
    // Three layers, from the lowest and widest (i = 3, alpha 10) to i = 1 (alpha 26). Example for
    // i = 3: shifted 2.1 down, 0.9 wider on each side, corner radius + 0.9.
    for (int i = 3; i >= 1; --i) {
        p.setBrush(QColor(150, 60, 60, 10 + (3 - i) * 8));
        p.drawRoundedRect(card.translated(0, i * 0.7).adjusted(-i * 0.3, 0, i * 0.3, i * 0.3),
                          radius + i * 0.3, radius + i * 0.3);
    }
}

} // namespace

QPixmap launcherPicture(int index, const QString &title, const QString &subtitle, QSize size,
                        qreal devicePixelRatio, bool hovered)
{
    // The third launcher, index 2, is drawn as the primary card.
    const CardLook look = cardLook(index == 2, hovered);
    QPixmap pixmap = blankPicture(size, devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The card is inset at the sides, and 3.5 is kept free below for the shadow, whose deepest
    // layer reaches 3 below the card.
    const QRectF card(1, 0.5, size.width() - 2, size.height() - 3.5);
    const qreal radius = 8;
    paintShadow(p, card, radius);
    QLinearGradient fill(0, card.top(), 0, card.bottom());
    fill.setColorAt(0, look.top);
    fill.setColorAt(1, look.bottom);
    p.setPen(QPen(look.border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(card, radius, radius);

    const qreal badge = 36;
    // A 36-unit circle, 9 in from the card's left edge and centred vertically.
    const QRectF badgeRect(card.left() + 9, card.center().y() - badge / 2, badge, badge);
    QLinearGradient badgeFill(0, badgeRect.top(), 0, badgeRect.bottom());
    badgeFill.setColorAt(0, look.badgeTop);
    badgeFill.setColorAt(1, look.badgeBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(badgeFill);
    p.drawEllipse(badgeRect);
    // Inset by 8 on each side, the glyph square is 20 wide, which is above paintGlyph's threshold
    // of 18, so it gets the thinner stroke.
    paintGlyph(p, launcherGlyphs[index], badgeRect.adjusted(8, 8, -8, -8), look.glyph);

    const qreal textLeft = badgeRect.right() + 10;
    const qreal textWidth = card.right() - textLeft - 6;
    p.setPen(look.title);
    p.setFont(uiFont(15, QFont::Bold));
    p.drawText(QRectF(textLeft, card.top() + 7, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
               title);
    p.setPen(look.subtitle);
    p.setFont(uiFont(11.5));
    p.drawText(QRectF(textLeft, card.top() + 27, textWidth, 17), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(subtitle, Qt::ElideRight, int(textWidth)));
    return pixmap;
}

QString welcomeHeading()
{
    return headingText();
}

QPixmap welcomePicture(QSize size, qreal devicePixelRatio)
{
    QPixmap pixmap = blankPicture(size, devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont heading = uiFont(25, QFont::Bold);
    p.setFont(heading);
    const QRectF headingRect(0, 22, size.width(), 36);
    // The heading's drawn width sets where the ornaments begin, so they clear the text whatever
    // the translation's length.
    const qreal headingWidth = p.fontMetrics().horizontalAdvance(headingText());
    p.setPen(deepRed);
    p.drawText(headingRect, Qt::AlignCenter, headingText());

    // Short ornaments either side of the heading: a fading rule ending in a diamond.
    const qreal y = headingRect.center().y();
    for (int side : {-1, 1}) {
        // Example: picture width 600 and heading width 300 give a right rule from 466 to 536 and a
        // left rule from 134 to 64.
        const qreal inner = size.width() / 2.0 + side * (headingWidth / 2 + 16);
        const qreal outer = inner + side * 70;
        QLinearGradient rule(inner, 0, outer, 0);
        rule.setColorAt(0, QColor(214, 120, 116));
        rule.setColorAt(1, QColor(214, 120, 116, 0));
        p.setPen(QPen(QBrush(rule), 1.2));
        p.drawLine(QPointF(inner, y), QPointF(outer, y));
        QPainterPath diamond;
        diamond.moveTo(inner, y - 3.5);
        diamond.lineTo(inner + 3.5, y);
        diamond.lineTo(inner, y + 3.5);
        diamond.lineTo(inner - 3.5, y);
        diamond.closeSubpath();
        p.fillPath(diamond, QColor(200, 40, 40));
    }
    p.setFont(uiFont(13));
    p.setPen(linkText);
    p.drawText(QRectF(0, 66, size.width(), 22), Qt::AlignCenter, stepsText());
    return pixmap;
}

QPixmap launcherRowPicture(QSize size, const QList<QRect> &launchers, qreal devicePixelRatio)
{
    QPixmap pixmap = blankPicture(size, devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(214, 140, 136), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Starting at 1 puts one pair of chevrons in each gap, and nothing is drawn for fewer than two
    // launchers.
    for (int i = 1; i < launchers.size(); ++i) {
        // QRect::right() is the last pixel inside, so right() + 1 is where the gap begins; x is
        // the gap's midpoint.
        const qreal x = (launchers[i - 1].right() + 1 + launchers[i].left()) / 2.0;
        const qreal y = launchers[i].center().y();
        for (qreal dx : {-4.0, 3.0})
            p.drawPolyline(QPolygonF(
                {QPointF(x + dx - 3, y - 6), QPointF(x + dx + 3, y), QPointF(x + dx - 3, y + 6)}));
    }
    return pixmap;
}

QPixmap bottomPanelPicture(QSize size, const QList<BottomItem> &items, qreal devicePixelRatio)
{
    QPixmap pixmap = blankPicture(size, devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < items.size(); ++i) {
        const QRect &label = items[i].label;
        // The glyph stands bottomGlyphGap to the left of its label, centred one unit below the
        // label's middle.
        const QRectF glyph(label.left() - bottomGlyphGap - bottomGlyphSize,
                           label.center().y() + 1 - bottomGlyphSize / 2.0, bottomGlyphSize,
                           bottomGlyphSize);
        paintGlyph(p, items[i].glyph, glyph, linkText);
        if (i > 0) {
            // Each separator falls midway between the previous label's right edge and this glyph's
            // left edge, 11 tall around the label's middle.
            const qreal x = (items[i - 1].label.right() + glyph.left()) / 2.0;
            p.fillRect(QRectF(x, label.center().y() - 5, 1, 11), lineRose);
        }
    }
    return pixmap;
}

} // namespace LauncherArt
