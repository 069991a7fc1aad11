/*
 * Works out the designer window's opening size, the zoom that fits the design, the zoom in a list
 * entry and where the canvas lies, in twips, converting back to pixels by integer division.
 */
#include "core/design/designlayout.h"

#include <algorithm>

namespace DesignLayout
{

QSize openingSize(QSize screen)
{
    // For a 1920 x 1080 screen: 1920*15*70/100 = 20160 and 1080*15*65/100 = 10530 twips, both
    // above the minimums, giving 1344 x 702 pixels.
    int width = screen.width() * twipsPerPixel * 70 / 100;
    int height = screen.height() * twipsPerPixel * 65 / 100;
    if (width <= minimumOpenWidthTwips)
        width = minimumOpenWidthTwips;
    if (height <= minimumOpenHeightTwips)
        height = minimumOpenHeightTwips;
    return {width / twipsPerPixel, height / twipsPerPixel};
}

QSize openingSize(QSize screen, QSize available)
{
    const QSize usual = openingSize(screen);
    if (available.isEmpty())
        return usual;
    QSize size = usual;
    // Only a small free area enlarges the size: 1366 x 728 available gives 1311 x 669 (96 % and 92
    // %), and boundedTo keeps the result within the free area.
    if (available.width() < smallScreen.width() || available.height() < smallScreen.height())
        size = size.expandedTo({available.width() * smallScreenWidthShare / 100,
                                available.height() * smallScreenHeightShare / 100});
    return size.boundedTo(available);
}

int fitZoom(QSize viewport, QSize design)
{
    if (design.width() <= 0 || design.height() <= 0)
        return largestListZoom;
    // qint64 keeps the multiplication by 100 from overflowing; a negative viewport counts as 0 and
    // so gives the smallest list zoom.
    const qint64 across = qint64(std::max(0, viewport.width())) * 100 / design.width();
    const qint64 down = qint64(std::max(0, viewport.height())) * 100 / design.height();
    return int(std::clamp<qint64>(std::min(across, down), smallestListZoom, largestListZoom));
}

int zoomOf(const QString &entry)
{
    QString text = entry;
    text.remove(QLatin1Char('%'));
    bool ok = false;
    const int zoom = text.trimmed().toInt(&ok);
    return ok && zoom >= smallestZoom && zoom <= largestZoom ? zoom : 100;
}

Placement place(int canvasTwips, int boxTwips, int barValue)
{
    // A canvas that fills its box exactly has nothing to scroll either.
    if (canvasTwips <= boxTwips)
        return {(boxTwips - canvasTwips) / 2, false};
    const int value = std::clamp(barValue, 0, 100);
    // Canvas 20000, box 10000, bar 50: -(50 * 10100 / 100) = -5050 twips.
    return {-(value * (canvasTwips - boxTwips + scrollMarginTwips) / 100), true};
}

} // namespace DesignLayout
