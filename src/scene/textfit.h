#pragma once

#include <QFont>
#include <QMarginsF>
#include <QSizeF>
#include <QStringList>

// A prize's name or message fitted into the box the design gives it, so that it reads from the
// back of a hall and never spills out of the box.
namespace TextFit
{

struct Fitted {
    int pixelSize = 0;
    QStringList lines;
    bool elided = false;
};

// The smallest size a text designed at `designPixelSize` is shrunk to: half of it, but never
// below what a projector still shows legibly (and never above the design's own size).
int floorSize(int designPixelSize);

// The room the drawn lines keep from the box's edges, for their shadow and halo, at the
// font's pixel size.
QMarginsF reach(const QFont &font);

// `text` in `font` (its pixel size as designed) inside `box`: its own line breaks kept, made
// smaller first, wrapped once it would get smaller than 60 % of its size, shrunk further to the
// floor, and then cut short with "…". Only a box too low for one line at the floor makes the
// text smaller still, so that even then nothing leaves the box.
Fitted fit(const QString &text, const QFont &font, const QSizeF &box);

} // namespace TextFit
