#pragma once

#include "core/design/twips.h"

#include <QSize>
#include <QString>

// The designer window's arithmetic, in twips (15 to a pixel) as its measures were first given:
// the opening size, the zoom and where the canvas lies in its box.
namespace DesignLayout
{

inline constexpr int minimumOpenWidthTwips = 11700;
inline constexpr int minimumOpenHeightTwips = 8300;
// The smallest size the window keeps, in pixels.
inline constexpr int minimumWidth = 600;
inline constexpr int minimumHeight = 300;
// The room the scroll bar leaves when the far edge of the canvas shows.
inline constexpr int scrollMarginTwips = 100;
// Zoom percentages the canvas accepts.
inline constexpr int smallestZoom = 5;
inline constexpr int largestZoom = 400;

// 70 % of the screen's width and 65 % of its height, never below 11700 x 8300 twips; pixels.
QSize openingSize(QSize screen);
// A laptop's screen, where 70 % x 65 % would show a fraction of the design.
inline constexpr QSize smallScreen(1600, 900);
// The share of a small screen's free area that the window takes, in percent.
inline constexpr int smallScreenWidthShare = 96;
inline constexpr int smallScreenHeightShare = 92;
// On a small screen most of the free area (`available`, without task bars), never more than it;
// elsewhere openingSize. Pixels.
QSize openingSize(QSize screen, QSize available);

// The zoom list's range: the fit never shrinks below its smallest entry nor enlarges.
inline constexpr int smallestListZoom = 25;
inline constexpr int largestListZoom = 100;
// The largest whole percentage at which `design` fits `viewport` (both pixels), clamped to the
// list's range; 100 for an empty design.
int fitZoom(QSize viewport, QSize design);

// "75%" gives 75; a text that is not a whole number, or out of range, gives 100.
int zoomOf(const QString &entry);

// Where the canvas lies along one axis of its box.
struct Placement {
    int offsetTwips = 0; // left (or top) edge of the canvas in the box
    bool barEnabled = false;
};
// A canvas smaller than its box is centred and its bar disabled; a larger one is scrolled by
// the bar's value (0 to 100): at 0 its near edge lies at the box's edge, at 100 its far edge
// shows with a margin.
Placement place(int canvasTwips, int boxTwips, int barValue);

// The canvas's size at a zoom, in twips.
inline int zoomed(int realTwips, int zoom)
{
    return int(qint64(realTwips) * zoom / 100);
}

} // namespace DesignLayout
