/*
 * Sizes the opening window and places the canvas in its scroll box, in twips.
 */
#include "core/designlayout.h"

#include <algorithm>

namespace DesignLayout {

QSize openingSize(QSize screen)
{
    // A 1920×1080 screen gives 20160×10530 twips, which is 1344×702 pixels unless a minimum is
    // larger.
    int width = screen.width() * twipsPerPixel * 70 / 100;
    int height = screen.height() * twipsPerPixel * 65 / 100;
    if (width <= minimumOpenWidthTwips)
        width = minimumOpenWidthTwips;
    if (height <= minimumOpenHeightTwips)
        height = minimumOpenHeightTwips;
    return {width / twipsPerPixel, height / twipsPerPixel};
}

int zoomOf(const QString &entry)
{
    QString text = entry;
    text.remove(QLatin1Char('%'));
    bool ok = false;
    const int zoom = text.trimmed().toInt(&ok);
    // "150%" gives 150 when in range; any other text gives 100.
    return ok && zoom >= smallestZoom && zoom <= largestZoom ? zoom : 100;
}

Placement place(int canvasTwips, int boxTwips, int barValue)
{
    // A canvas narrower than the box is centred with no bar; a wider one shifts left by the bar's
    // share of the overflow.
    if (canvasTwips < boxTwips)
        return {(boxTwips - canvasTwips) / 2, false};
    const int value = std::clamp(barValue, 0, 100);
    return {-(value * (canvasTwips - boxTwips + scrollMarginTwips) / 100), true};
}

} // namespace DesignLayout
