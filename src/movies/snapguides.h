#pragma once

#include <QLineF>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSizeF>

// Where a dragged element's edges snap to the other elements and the design's centre lines,
// in design pixels. Plain arithmetic: the canvas gives it rectangles and draws what it returns.
namespace SnapGuides
{

// Screen pixels within which an edge snaps, whatever the zoom.
constexpr int reach = 4;

// The edges of one axis that may snap: left or top, the centre, right or bottom.
enum Edge { Near = 0x1, Middle = 0x2, Far = 0x4, AllEdges = Near | Middle | Far };

struct Result {
    // To add to the dragged edges; zero on an axis where nothing is within reach.
    QPoint offset;
    // Across the whole design, one where snapped edges meet what they snapped to.
    QList<QLineF> guides;
};

// `moving` where the pointer puts it; `others` the other elements; `zoom` in percent. Each
// axis snaps on its own, to the nearest candidate; `xEdges` and `yEdges` say which of
// `moving`'s edges take part (all of them for a move, the dragged sides for a resize).
Result snap(const QRect &moving, const QList<QRect> &others, const QSizeF &design, int zoom,
            int xEdges = AllEdges, int yEdges = AllEdges);

} // namespace SnapGuides
