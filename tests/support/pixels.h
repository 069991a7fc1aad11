#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// How many pixels of `area` lie within `tolerance` of `color` in every channel.
int pixelsNear(const QImage &image, const QRect &area, const QColor &color, int tolerance = 40);
