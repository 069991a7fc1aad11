#pragma once

#include <QColor>
#include <QImage>

// Turns the shape drawn into `image` (only its alpha counts) into a soft shadow or glow of
// `color`: three box passes each way, close to a Gaussian of the given radius in pixels.
void blurShadow(QImage &image, int radius, const QColor &color = Qt::black);
