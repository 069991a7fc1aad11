/*
 * Blurs an image's alpha with repeated box passes and recolours every pixel with one colour,
 * making a shadow or glow. blurShadow drives boxPass over rows, then columns, three times.
 */
#include "scene/softshadow.h"

#include <QList>

#include <algorithm>

namespace
{

// One box pass over `count` values spaced `stride` apart.
void boxPass(uchar *values, int count, int stride, int radius, QList<uchar> &scratch)
{
    // Copies the values first, so the sliding sum reads the originals while results are written in
    // place.
    scratch.resize(count);
    for (int i = 0; i < count; ++i)
        scratch[i] = values[i * stride];
    const int window = 2 * radius + 1;
    int sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += scratch[std::clamp(i, 0, count - 1)];
    for (int i = 0; i < count; ++i) {
        // Integer division truncates; a radius of 2 averages 5 values.
        values[i * stride] = uchar(sum / window);
        sum += scratch[std::min(i + radius + 1, count - 1)] - scratch[std::max(i - radius, 0)];
    }
}

} // namespace

void blurShadow(QImage &image, int radius, const QColor &color)
{
    if (image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width();
    const int h = image.height();
    // Three passes of a box of half the radius come close to a Gaussian of that radius.
    const int r = radius / 2;
    QList<uchar> alpha(qsizetype(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[y * w + x] = uchar(qAlpha(line[x]));
    }
    QList<uchar> scratch;
    for (int pass = 0; r > 0 && pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            boxPass(alpha.data() + y * w, w, 1, r, scratch);
        for (int x = 0; x < w; ++x)
            boxPass(alpha.data() + x, h, w, r, scratch);
    }
    // Maps each blurred alpha to the colour at that strength: with a colour alpha of 170, full
    // coverage gives 170. The original RGB is discarded.
    QRgb shades[256];
    for (int a = 0; a < 256; ++a)
        shades[a] =
            qPremultiply(qRgba(color.red(), color.green(), color.blue(), a * color.alpha() / 255));
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = shades[alpha[y * w + x]];
    }
}
