#pragma once

#include "core/payload/payload.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>

class QPainter;

// How the screen elements look: colours and fonts from the stored texts, background boxes and
// text that stays readable over any background.
namespace ItemStyle
{

// A colour at an opacity given in percent (clamped to 0..100).
QColor withOpacity(QColor color, int percent);
// An item opacity from a stored percentage.
qreal opacityOf(int percent);

// True when `family` is installed and has a glyph for every character of `text`.
bool familyCovers(const QString &family, const QString &text);
// The family that shows Chinese characters, set once by the shell: scene items never look
// fonts up by locale themselves.
void setChineseFamily(const QString &family);
// The element's font at a pixel size (its own size when 0). Characters the requested family
// lacks fall back to the Chinese family, then to the colour emoji when installed.
QFont fontFor(const Payload::Font &font, qreal pixelSize = 0);

// The text background: "round" gives corners of `borderNum` pixels, anything else square ones.
QPainterPath boxPath(const QRectF &rect, const QString &borderType, int borderNum);
void paintBox(QPainter &painter, const QRectF &rect, const QColor &color, const QString &borderType,
              int borderNum);

// Lines of `text` laid out in `rect` (horizontally by `alignment`, vertically centred).
struct TextLayout {
    QStringList lines;
    QList<QPointF> baselines;
};
TextLayout layoutText(const QString &text, const QFont &font, const QRectF &rect,
                      Qt::Alignment alignment);
// The line boxes a layout covers.
QRectF linesRect(const TextLayout &layout, const QFont &font);
// `text` broken into lines no wider than `width`, between words or, for Chinese, anywhere.
QStringList wrapText(const QString &text, const QFont &font, qreal width);
// The lines of `text`, broken at "\n", "\r\n" and "\r".
QStringList linesOf(const QString &text);
// The height `count` lines take.
qreal linesHeight(int count, const QFont &font);
// The size the lines of `text` take.
QSizeF textSize(const QString &text, const QFont &font);

// Draws text with a soft shadow, and an outline when it is large, into a painter that renders
// at the device's resolution.
void paintText(QPainter &painter, const TextLayout &layout, const QFont &font, const QColor &color);
// How far the shadow reaches beyond the text, in item units.
qreal shadowMargin(const QFont &font);

} // namespace ItemStyle
