#include "scene/textfit.h"

#include "scene/itemstyle.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <functional>

namespace TextFit
{

namespace
{

// Design pixels (on 1920 x 1080) below which a projected text stops being readable.
constexpr int legibleSize = 24;
// A text keeps its own lines down to this share of its size before it wraps.
constexpr qreal wrapShare = 0.6;
const QString ellipsis = QStringLiteral("\u2026");

QFont atSize(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    return font;
}

QSizeF roomAt(const QSizeF &box, const QFont &font)
{
    const QMarginsF r = reach(font);
    return {box.width() - r.left() - r.right(), box.height() - r.top() - r.bottom()};
}

qreal widthOf(const QString &line, const QFont &font)
{
    return ItemStyle::textSize(line, font).width();
}

bool fits(const QStringList &lines, const QFont &font, const QSizeF &room)
{
    const QSizeF size = ItemStyle::textSize(lines.join(QLatin1Char('\n')), font);
    return size.width() <= room.width() && size.height() <= room.height();
}

// The text's own lines, without the blanks a pasted name brings around them.
QStringList ownLines(const QString &text)
{
    QStringList lines = ItemStyle::linesOf(text.trimmed());
    for (QString &line : lines)
        line = line.trimmed();
    return lines;
}

// Each own line broken further where it is wider than `width`.
QStringList wrapped(const QStringList &own, const QFont &font, qreal width)
{
    QStringList lines;
    for (const QString &line : own) {
        const QStringList parts = ItemStyle::wrapText(line, font, width);
        if (parts.isEmpty())
            lines << QString();
        else
            lines << parts;
    }
    return lines;
}

// The largest size in [low, high] at which the lines `linesAt` gives fit; 0 when none does.
// What fits at one size fits at a smaller one, so halving the range finds it in a few layouts
// even for a very long text.
int largestFitting(int low, int high, const QSizeF &box,
                   const std::function<QStringList(const QFont &, const QSizeF &)> &linesAt,
                   const QFont &font, QStringList *lines)
{
    int found = 0;
    while (low <= high) {
        const int mid = (low + high + 1) / 2;
        const QFont f = atSize(font, mid);
        const QSizeF room = roomAt(box, f);
        QStringList candidate = room.isEmpty() ? QStringList() : linesAt(f, room);
        if (!room.isEmpty() && fits(candidate, f, room)) {
            found = mid;
            *lines = std::move(candidate);
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return found;
}

// `line` cut at a character boundary so that it and an ellipsis fit `width`.
QString cutShort(const QString &line, const QFont &font, qreal width)
{
    QString cut = line;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, cut);
    while (!cut.isEmpty() && widthOf(cut + ellipsis, font) > width) {
        graphemes.setPosition(cut.size());
        const qsizetype previous = graphemes.toPreviousBoundary();
        cut.truncate(previous > 0 ? previous : 0);
    }
    cut = cut.trimmed();
    return widthOf(cut + ellipsis, font) <= width ? cut + ellipsis : QString();
}

// The first lines that fit the box at `pixelSize`, the last of them ending in "…".
Fitted cutToBox(const QStringList &own, const QFont &font, int pixelSize, const QSizeF &box)
{
    Fitted result{pixelSize, {}, true};
    const QFont f = atSize(font, pixelSize);
    const QSizeF room = roomAt(box, f);
    if (room.isEmpty() || ItemStyle::linesHeight(1, f) > room.height())
        return result;
    const QStringList lines = wrapped(own, f, room.width());
    int count = 1;
    while (count < lines.size() && ItemStyle::linesHeight(count + 1, f) <= room.height())
        ++count;
    result.lines = lines.mid(0, count);
    QString &last = result.lines.last();
    // A glyph wider than the whole room is the only line that can still be too wide.
    if (count < lines.size() || widthOf(last, f) > room.width())
        last = cutShort(last, f, room.width());
    result.elided = count < lines.size() || last != lines.at(count - 1);
    return result;
}

// The size at which one line fills the height of a box that is lower than the floor needs.
int oneLineSize(const QFont &font, int floor, const QSizeF &box)
{
    int px = floor;
    for (; px > 1; --px) {
        const QFont f = atSize(font, px);
        if (ItemStyle::linesHeight(1, f) <= roomAt(box, f).height())
            break;
    }
    return px;
}

} // namespace

int floorSize(int designPixelSize)
{
    return std::min(designPixelSize, std::max((designPixelSize + 1) / 2, legibleSize));
}

QMarginsF reach(const QFont &font)
{
    const QFontMetricsF fm(font);
    // Glyphs keep within their em square, which the line box holds with room to spare above
    // and below; the shadow only needs what that room lacks.
    const qreal shadow = ItemStyle::shadowMargin(font);
    const qreal spare = std::max(0.0, (fm.height() - font.pixelSize()) / 2);
    const qreal above = std::max(0.0, shadow - spare);
    // More room at the sides, so that a full line does not touch its frame.
    const qreal side = shadow + font.pixelSize() * 0.15;
    return {side, above, side, above};
}

Fitted fit(const QString &text, const QFont &font, const QSizeF &box)
{
    const int full = std::max(1, font.pixelSize());
    const int floor = floorSize(full);
    const int wrapFrom = std::max(floor, int(std::lround(full * wrapShare)));
    const QStringList own = ownLines(text);
    const auto asWritten = [&own](const QFont &, const QSizeF &) { return own; };
    Fitted result;
    // Most texts fit at their design size: one layout, not a whole search.
    result.pixelSize = largestFitting(full, full, box, asWritten, font, &result.lines);
    if (result.pixelSize > 0)
        return result;
    result.pixelSize = largestFitting(wrapFrom, full - 1, box, asWritten, font, &result.lines);
    if (result.pixelSize > 0)
        return result;
    result.pixelSize = largestFitting(
        floor, wrapFrom, box,
        [&own](const QFont &f, const QSizeF &room) { return wrapped(own, f, room.width()); }, font,
        &result.lines);
    if (result.pixelSize > 0)
        return result;
    return cutToBox(own, font, oneLineSize(font, floor, box), box);
}

} // namespace TextFit
