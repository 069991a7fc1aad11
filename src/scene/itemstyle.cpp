#include "scene/itemstyle.h"

#include "scene/rendercache.h"
#include "scene/softshadow.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace ItemStyle
{

namespace
{

QString &chineseFamily()
{
    static QString family;
    return family;
}

// Glyphs neither the element's family nor the Chinese one has, emoji above all, come from here
// first: left to the system, a missing emoji may be found in a face that draws it in grey.
const QString emojiFamily = QStringLiteral("Noto Color Emoji");

bool hasEmojiFamily()
{
    static const bool installed = QFontDatabase::hasFamily(emojiFamily);
    return installed;
}

// From this pixel size on a text gets a dark halo as well as its shadow.
constexpr qreal haloFromPixelSize = 28;
constexpr qreal maxPixelSize = 1000;

// The height `count` lines take: the leading below the last one is not part of the text.
qreal heightOf(qsizetype count, const QFontMetricsF &fm)
{
    return count * fm.lineSpacing() - fm.leading();
}

// Bold asked of a family without a bold face. Qt thickens such glyphs only while it draws
// them small and untransformed, so the stage draws the bold itself at every size and scale.
bool needsOwnBold(const QFont &font)
{
    if (!font.bold())
        return false;
    const QString style = QRawFont::fromFont(font).styleName();
    return !style.contains(QLatin1String("Bold"), Qt::CaseInsensitive);
}

// The font glyphs are laid out and drawn with: the regular face where the stage makes the bold.
QFont drawingFont(QFont font)
{
    if (needsOwnBold(font))
        font.setBold(false);
    return font;
}

// The lines of a layout; bold made by drawing them a little apart where the font cannot.
void drawLines(QPainter &painter, const TextLayout &layout, bool ownBold, qreal pixelSize)
{
    QList<QPointF> offsets{{0, 0}};
    if (ownBold) {
        // Around a small circle, so that slanted stroke ends stay smooth.
        const qreal r = pixelSize / 48;
        for (int i = 0; i < 8; ++i)
            offsets << QPointF(r * std::cos(i * M_PI / 4), r * std::sin(i * M_PI / 4));
    }
    for (const QPointF &offset : std::as_const(offsets)) {
        for (qsizetype i = 0; i < layout.lines.size(); ++i)
            painter.drawText(layout.baselines.at(i) + offset, layout.lines.at(i));
    }
}

// A dark halo around light text and a light one around dark text.
QColor outlineFor(const QColor &text)
{
    return text.lightnessF() > 0.35 ? QColor(20, 0, 0, 200) : QColor(255, 255, 255, 170);
}

} // namespace

QColor withOpacity(QColor color, int percent)
{
    color.setAlphaF(float(opacityOf(percent)) * color.alphaF());
    return color;
}

qreal opacityOf(int percent)
{
    return std::clamp(percent, 0, 100) / 100.0;
}

bool familyCovers(const QString &family, const QString &text)
{
    if (!QFontDatabase::hasFamily(family))
        return false;
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return false;
    for (const uint c : text.toUcs4()) {
        if (!QChar::isSpace(c) && !raw.supportsCharacter(c))
            return false;
    }
    return true;
}

void setChineseFamily(const QString &family)
{
    chineseFamily() = family;
}

QFont fontFor(const Payload::Font &f, qreal pixelSize)
{
    QFont font;
    QStringList families;
    if (!f.family.trimmed().isEmpty() && QFontDatabase::hasFamily(f.family.trimmed()))
        families << f.family.trimmed();
    if (!chineseFamily().isEmpty())
        families << chineseFamily();
    if (hasEmojiFamily())
        families << emojiFamily;
    if (!families.isEmpty())
        font.setFamilies(families);
    const qreal size = pixelSize > 0 ? pixelSize : qreal(f.size);
    font.setPixelSize(int(std::lround(std::clamp(size, 1.0, maxPixelSize))));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    // Unhinted outlines scale evenly, so the layout is the same on every screen.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QPainterPath boxPath(const QRectF &rect, const QString &borderType, int borderNum)
{
    QPainterPath path;
    const qreal radius =
        std::clamp(qreal(borderNum), 0.0, std::min(rect.width(), rect.height()) / 2);
    const bool round =
        borderType.trimmed().compare(QLatin1String("round"), Qt::CaseInsensitive) == 0;
    if (round && radius > 0)
        path.addRoundedRect(rect, radius, radius);
    else
        path.addRect(rect);
    return path;
}

void paintBox(QPainter &painter, const QRectF &rect, const QColor &color, const QString &borderType,
              int borderNum)
{
    if (color.alpha() == 0 || rect.isEmpty())
        return;
    painter.fillPath(boxPath(rect, borderType, borderNum), color);
}

QStringList wrapText(const QString &text, const QFont &font, qreal width)
{
    QTextLayout layout(text, drawingFont(font));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QStringList linesOf(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

qreal linesHeight(int count, const QFont &font)
{
    return heightOf(count, QFontMetricsF(drawingFont(font)));
}

QSizeF textSize(const QString &text, const QFont &font)
{
    const QFontMetricsF fm(drawingFont(font));
    qreal width = 0;
    const QStringList lines = linesOf(text);
    for (const QString &line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    return {width, heightOf(lines.size(), fm)};
}

TextLayout layoutText(const QString &text, const QFont &font, const QRectF &rect,
                      Qt::Alignment alignment)
{
    const QFontMetricsF fm(drawingFont(font));
    TextLayout layout;
    layout.lines = linesOf(text);
    const qreal height = heightOf(layout.lines.size(), fm);
    qreal baseline = rect.top() + (rect.height() - height) / 2 + fm.ascent();
    for (const QString &line : std::as_const(layout.lines)) {
        const qreal width = fm.horizontalAdvance(line);
        qreal x = rect.left();
        if (alignment & Qt::AlignHCenter)
            x += (rect.width() - width) / 2;
        else if (alignment & Qt::AlignRight)
            x += rect.width() - width;
        layout.baselines << QPointF(x, baseline);
        baseline += fm.lineSpacing();
    }
    return layout;
}

QRectF linesRect(const TextLayout &layout, const QFont &font)
{
    const QFontMetricsF fm(drawingFont(font));
    QRectF ink;
    for (qsizetype i = 0; i < layout.lines.size(); ++i) {
        const QPointF at = layout.baselines.at(i);
        ink |= QRectF(at.x(), at.y() - fm.ascent(), fm.horizontalAdvance(layout.lines.at(i)),
                      fm.height());
    }
    return ink;
}

qreal shadowMargin(const QFont &font)
{
    return std::ceil(font.pixelSize() * 0.16) + 2;
}

void paintText(QPainter &painter, const TextLayout &layout, const QFont &requested,
               const QColor &color)
{
    const bool ownBold = needsOwnBold(requested);
    const QFont font = drawingFont(requested);
    const qreal px = font.pixelSize();
    const QRectF ink = linesRect(layout, requested);
    if (ink.isEmpty())
        return;

    // The glyphs drawn once more in black at device resolution and blurred: laid under the
    // text as a dark halo, which keeps it readable on any background, and as a drop shadow.
    const qreal scale = RenderCache::deviceScale(&painter);
    const qreal blur = std::max(1.5, px * 0.06);
    const QRectF area = ink.adjusted(-2 * blur, -2 * blur, 2 * blur, 2 * blur);
    QImage shadow((area.size() * scale).toSize() + QSize(1, 1),
                  QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter s(&shadow);
        s.setRenderHint(QPainter::TextAntialiasing);
        s.scale(scale, scale);
        s.translate(-area.topLeft());
        s.setFont(font);
        s.setPen(Qt::black);
        drawLines(s, layout, ownBold, px);
    }
    blurShadow(shadow, int(std::lround(blur * scale)), outlineFor(color));
    shadow.setDevicePixelRatio(scale);
    const qreal opacity = painter.opacity();
    if (px >= haloFromPixelSize) {
        painter.drawImage(area.topLeft(), shadow);
        painter.drawImage(area.topLeft(), shadow);
    }
    painter.setOpacity(opacity * 0.85);
    painter.drawImage(area.topLeft() + QPointF(px * 0.03 + 1, px * 0.05 + 1), shadow);
    painter.setOpacity(opacity);

    painter.setFont(font);
    painter.setPen(color);
    drawLines(painter, layout, ownBold, px);
}

} // namespace ItemStyle
