#include "scene/namegrid.h"

#include "scene/itemstyle.h"
#include "scene/textfit.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace NameGrid
{

namespace
{

// Sizes are first estimated from measures at this size, then checked at the chosen one.
constexpr int referenceSize = 100;
// As on the card that shows one person while the names cycle.
constexpr qreal detailShare = 0.4;

QFont atSize(QFont font, int pixelSize)
{
    font.setPixelSize(std::max(1, pixelSize));
    return font;
}

// The text a cell holds at one name size, and the room the texts keep from its edges.
struct Sizes {
    int name = 0;
    int detail = 0;
};

Sizes sizesAt(int namePixelSize, int minimumPixelSize, bool withDetail)
{
    return {namePixelSize, withDetail ? detailSize(namePixelSize, minimumPixelSize) : 0};
}

// Widest texts and the line height, per pixel of font size.
struct Measures {
    qreal nameWidth = 0;
    qreal detailWidth = 0;
    qreal lineHeight = 0;
    qreal side = 0;
    qreal above = 0;
    bool withDetail = false;
};

Measures measure(const QList<Entry> &entries, const QFont &font)
{
    const QFont ref = atSize(font, referenceSize);
    Measures m;
    for (const Entry &e : entries) {
        m.nameWidth = std::max(m.nameWidth, ItemStyle::textSize(e.name, ref).width());
        if (const QString detail = e.detail(); !detail.isEmpty()) {
            m.withDetail = true;
            m.detailWidth =
                std::max(m.detailWidth,
                         ItemStyle::textSize(detail, detailFont(font, referenceSize)).width());
        }
    }
    const QMarginsF reach = TextFit::reach(ref);
    m.nameWidth /= referenceSize;
    m.detailWidth /= referenceSize;
    m.lineHeight = ItemStyle::linesHeight(1, ref) / referenceSize;
    m.side = reach.left() / referenceSize;
    m.above = reach.top() / referenceSize;
    return m;
}

QSizeF cellSize(const QSizeF &box, int columns, int rows)
{
    return {box.width() / columns, box.height() / rows};
}

bool heightFits(const Measures &m, const Sizes &s, const QSizeF &cell)
{
    return m.lineHeight * (s.name + s.detail) + 2 * m.above * s.name <= cell.height();
}

bool estimateFits(const Measures &m, const Sizes &s, const QSizeF &cell)
{
    const qreal room = cell.width() - 2 * m.side * s.name;
    return heightFits(m, s, cell) && m.nameWidth * s.name <= room &&
           m.detailWidth * s.detail <= room;
}

// The largest name size whose estimate fits; 0 when not even the minimum does.
int estimatedSize(const Measures &m, const QSizeF &cell, int minimum, int largest)
{
    int found = 0;
    int low = minimum;
    int high = largest;
    while (low <= high) {
        const int mid = (low + high + 1) / 2;
        if (estimateFits(m, sizesAt(mid, minimum, m.withDetail), cell)) {
            found = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return found;
}

qreal roomWidth(const QSizeF &cell, const QFont &nameFont)
{
    const QMarginsF reach = TextFit::reach(nameFont);
    return cell.width() - reach.left() - reach.right();
}

// True when every text fits its cell whole at these sizes, measured rather than estimated.
bool allFit(const QList<Entry> &entries, const QFont &font, const Sizes &s, const QSizeF &cell)
{
    const QFont nameFont = atSize(font, s.name);
    const QFont smaller = detailFont(font, s.detail);
    const QMarginsF reach = TextFit::reach(nameFont);
    const qreal lines = ItemStyle::linesHeight(1, nameFont) +
                        (s.detail > 0 ? ItemStyle::linesHeight(1, smaller) : 0);
    if (lines + reach.top() + reach.bottom() > cell.height())
        return false;
    const qreal room = roomWidth(cell, nameFont);
    for (const Entry &e : entries) {
        if (ItemStyle::textSize(e.name, nameFont).width() > room ||
            (s.detail > 0 && ItemStyle::textSize(e.detail(), smaller).width() > room))
            return false;
    }
    return true;
}

QString elided(const QString &text, const QFont &font, qreal width)
{
    if (text.isEmpty() || ItemStyle::textSize(text, font).width() <= width)
        return text;
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, std::max<qreal>(0, width));
}

// The detail cut to `width`: the group shortened, or left out, before the code is.
QString elidedDetail(const Entry &e, const QFont &font, qreal width)
{
    const QString full = e.detail();
    if (e.group.isEmpty() || e.code.isEmpty() || ItemStyle::textSize(full, font).width() <= width)
        return elided(full, font, width);
    const QString codePart = e.detail().mid(e.group.size());
    const QString group =
        elided(e.group, font, width - ItemStyle::textSize(codePart, font).width());
    if (group.isEmpty() || group == QStringLiteral("\u2026"))
        return elided(e.code, font, width);
    return group + codePart;
}

Layout placed(const QList<Entry> &entries, const QFont &font, const QSizeF &box, int columns,
              const Sizes &s)
{
    Layout result;
    const int n = int(entries.size());
    result.columns = columns;
    result.rows = (n + columns - 1) / columns;
    result.namePixelSize = s.name;
    result.detailPixelSize = s.detail;
    const QSizeF cell = cellSize(box, columns, result.rows);
    const QFont nameFont = atSize(font, s.name);
    const QFont smaller = detailFont(font, s.detail);
    const qreal room = roomWidth(cell, nameFont);
    for (int i = 0; i < n; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        // The last row, when not full, is centred.
        const int inRow = std::min(columns, n - row * columns);
        const qreal left = (columns - inRow) * cell.width() / 2 + column * cell.width();
        const Entry &e = entries.at(i);
        Cell c{QRectF(QPointF(left, row * cell.height()), cell), e.name,
               s.detail > 0 ? e.detail() : QString()};
        const QString name = elided(c.name, nameFont, room);
        const QString detail = s.detail > 0 ? elidedDetail(e, smaller, room) : QString();
        result.elided = result.elided || name != c.name || detail != c.detail;
        c.name = name;
        c.detail = detail;
        result.cells << c;
    }
    return result;
}

// The checked size in `columns`, starting from its estimate; 0 when even the minimum fails.
int checkedSize(const QList<Entry> &entries, const QFont &font, const Measures &m,
                const QSizeF &box, int columns, int minimum, int largest)
{
    const int rows = int((entries.size() + columns - 1) / columns);
    const QSizeF cell = cellSize(box, columns, rows);
    for (int px = estimatedSize(m, cell, minimum, largest); px >= minimum && px > 0; --px) {
        if (allFit(entries, font, sizesAt(px, minimum, m.withDetail), cell))
            return px;
    }
    return 0;
}

// When no layout holds every text whole at the minimum: the fewest columns whose rows fit at
// the minimum, the texts cut to their cells; in a box too low even for one row, the size one
// row fits.
Layout lastResort(const QList<Entry> &entries, const QFont &font, const Measures &m,
                  const QSizeF &box, int minimum)
{
    const int n = int(entries.size());
    for (int columns = 1; columns <= n; ++columns) {
        const int rows = (n + columns - 1) / columns;
        const Sizes s = sizesAt(minimum, minimum, m.withDetail);
        if (allFit({}, font, s, cellSize(box, columns, rows)))
            return placed(entries, font, box, columns, s);
    }
    int px = minimum;
    while (px > 1 && !allFit({}, font, sizesAt(px, px, m.withDetail), cellSize(box, n, 1)))
        --px;
    return placed(entries, font, box, n, sizesAt(px, px, m.withDetail));
}

} // namespace

QString Entry::detail() const
{
    if (group.isEmpty() || code.isEmpty())
        return group + code;
    return group + QStringLiteral("  ") + code;
}

QFont detailFont(QFont font, int pixelSize)
{
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(false);
    return font;
}

int detailSize(int namePixelSize, int minimumPixelSize)
{
    return std::min(namePixelSize,
                    std::max(minimumPixelSize, int(std::lround(namePixelSize * detailShare))));
}

Layout layoutInColumns(const QList<Entry> &entries, const QFont &font, const QSizeF &box,
                       int columns, int minimumPixelSize, int largestPixelSize)
{
    if (entries.isEmpty() || box.isEmpty())
        return {};
    columns = std::clamp(columns, 1, int(entries.size()));
    const int largest = std::max(minimumPixelSize, largestPixelSize);
    const Measures m = measure(entries, font);
    const int px = checkedSize(entries, font, m, box, columns, minimumPixelSize, largest);
    if (px == 0)
        return {};
    return placed(entries, font, box, columns, sizesAt(px, minimumPixelSize, m.withDetail));
}

Layout layout(const QList<Entry> &entries, const QFont &font, const QSizeF &box,
              int minimumPixelSize, int largestPixelSize)
{
    if (entries.isEmpty() || box.isEmpty())
        return {};
    const int n = int(entries.size());
    const int largest = std::max(minimumPixelSize, largestPixelSize);
    const Measures m = measure(entries, font);
    // Estimates rank the column counts; measuring goes down the ranking only while an
    // estimate still beats the best size measured, as a measured size never exceeds its own.
    struct Candidate {
        int columns;
        int estimate;
        int empty;
    };
    QList<Candidate> candidates;
    for (int columns = 1; columns <= n; ++columns) {
        const int rows = (n + columns - 1) / columns;
        // More columns than the rows need only make the cells narrower.
        if (columns > 1 && (n + columns - 2) / (columns - 1) == rows)
            continue;
        const int px = estimatedSize(m, cellSize(box, columns, rows), minimumPixelSize, largest);
        if (px > 0)
            candidates.append({columns, px, columns * rows - n});
    }
    std::stable_sort(
        candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
            return a.estimate != b.estimate ? a.estimate > b.estimate : a.empty < b.empty;
        });
    int chosenColumns = 0;
    int chosen = 0;
    for (const Candidate &c : std::as_const(candidates)) {
        if (c.estimate <= chosen)
            break;
        const int px = checkedSize(entries, font, m, box, c.columns, minimumPixelSize, largest);
        if (px > chosen) {
            chosen = px;
            chosenColumns = c.columns;
        }
    }
    if (chosen == 0)
        return lastResort(entries, font, m, box, minimumPixelSize);
    return placed(entries, font, box, chosenColumns,
                  sizesAt(chosen, minimumPixelSize, m.withDetail));
}

} // namespace NameGrid
