/*
 * Counts the pixels of an area whose red, green and blue each lie within the tolerance of a
 * colour; alpha is not compared.
 */
#include "support/pixels.h"

#include <cstdlib>

int pixelsNear(const QImage &image, const QRect &area, const QColor &color, int tolerance)
{
    int count = 0;
    // Clipping keeps pixelColor inside the image, and an area wholly outside it counts 0.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) <= tolerance &&
                std::abs(c.green() - color.green()) <= tolerance &&
                std::abs(c.blue() - color.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}
