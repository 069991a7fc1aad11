/*
 * Paints a fixed 480 by 150 picture: the frame colour fills it, a rounded dark-red gradient card
 * inset by 3 pixels carries a gold outline, a bold title sits near the top and a faint rule lies
 * below it.
 */
#include "stage/loadingpicture.h"

#include "ui/uifont.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{

constexpr int pictureWidth = 480;
constexpr int pictureHeight = 150;
const QColor frameColor(255, 192, 128);
const QColor titleColor(255, 213, 79);

} // namespace

QPixmap loadingPicture()
{
    QPixmap picture(pictureWidth, pictureHeight);
    picture.fill(frameColor);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient card(0, 0, 0, pictureHeight);
    card.setColorAt(0, QColor(110, 16, 16));
    card.setColorAt(1, QColor(48, 6, 6));
    QPainterPath inner;
    inner.addRoundedRect(QRectF(3, 3, pictureWidth - 6, pictureHeight - 6), 10, 10);
    p.fillPath(inner, card);
    p.setPen(QPen(titleColor, 1.5));
    p.drawPath(inner);
    QFont title(cjkFontFamily());
    // A pixel size keeps the title fitted to the picture's pixels whatever the screen's
    // resolution.
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 18, pictureWidth, 50), Qt::AlignCenter, QStringLiteral("幸运大抽奖"));
    p.setPen(QPen(QColor(255, 192, 128, 120), 1));
    p.drawLine(60, 78, pictureWidth - 60, 78);
    return picture;
}
