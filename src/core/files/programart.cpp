/*
 * Draws the built-in pictures with QPainter and synthesises a short sound as a WAV byte array. The
 * images are RGB32 with no alpha. Random parts use fixed seeds, so calls with the same arguments
 * give the same result.
 */
#include "core/files/programart.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtEndian>

#include <cmath>

namespace ProgramArt
{

QImage defaultPrizePicture()
{
    // The default prize picture is always 640×480.
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, 480);
    bg.setColorAt(0, QColor(250, 246, 240));
    bg.setColorAt(1, QColor(228, 220, 210));
    p.fillRect(image.rect(), bg);

    // A wrapped gift: box, lid, ribbon and bow.
    const QRectF box(220, 210, 200, 150);
    const QRectF lid(205, 175, 230, 45);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 30));
    // The shadow is drawn first so the box, whose bottom is at y 360, covers the upper part of the
    // ellipse spanning y 350 to 376.
    p.drawEllipse(QRectF(200, 350, 240, 26));
    p.setBrush(QColor(196, 40, 40));
    p.drawRoundedRect(box, 6, 6);
    p.setBrush(QColor(214, 58, 58));
    p.drawRoundedRect(lid, 6, 6);
    p.setBrush(QColor(245, 200, 80));
    // The ribbon runs 30 px wide, centred on x 320 (305 to 335), from the lid's top at 175 down to
    // the box's bottom at 360.
    p.drawRect(QRectF(305, 175, 30, 185));
    QPainterPath bow;
    // Two closed curves start and end at the ribbon's top centre, one looping left and one right,
    // to form the bow.
    bow.moveTo(320, 175);
    bow.cubicTo(270, 110, 230, 160, 320, 175);
    bow.moveTo(320, 175);
    bow.cubicTo(370, 110, 410, 160, 320, 175);
    p.setPen(QPen(QColor(225, 170, 50), 4));
    p.drawPath(bow);
    p.end();
    return image;
}

QImage stageBackground(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The glow is centred horizontally, at 42% of the height.
    const QPointF centre(width / 2.0, height * 0.42);
    QRadialGradient glow(centre, width * 0.75);
    glow.setColorAt(0, QColor(200, 30, 30));
    glow.setColorAt(0.45, QColor(140, 8, 12));
    glow.setColorAt(1, QColor(48, 0, 4));
    p.fillRect(image.rect(), glow);

    // Soft rays from behind the prize.
    p.setPen(Qt::NoPen);
    const int rays = 24;
    // Stepping by 2 draws 12 of the 24 wedges, each 15 degrees wide, with equal gaps between them.
    for (int i = 0; i < rays; i += 2) {
        const double a0 = 2 * M_PI * i / rays;
        const double a1 = 2 * M_PI * (i + 1) / rays;
        const double r = width;
        QPainterPath ray;
        ray.moveTo(centre);
        ray.lineTo(centre + QPointF(std::cos(a0) * r, std::sin(a0) * r));
        ray.lineTo(centre + QPointF(std::cos(a1) * r, std::sin(a1) * r));
        ray.closeSubpath();
        // Each wedge fades from faint gold at the centre to transparent at 60% of the width.
        QRadialGradient fade(centre, width * 0.6);
        fade.setColorAt(0, QColor(255, 210, 120, 40));
        fade.setColorAt(1, QColor(255, 210, 120, 0));
        p.setBrush(fade);
        p.drawPath(ray);
    }

    // Golden sparkles, always the same for the same size.
    QRandomGenerator rng(20261212);
    for (int i = 0; i < 160; ++i) {
        const QPointF at(rng.bounded(width), rng.bounded(height));
        // Sparkle cores are 1 to 4 px, each drawn as a radial glow three times that radius.
        const double size = 1.0 + rng.bounded(3.0);
        QRadialGradient spark(at, size * 3);
        spark.setColorAt(0, QColor(255, 230, 150, 200));
        spark.setColorAt(1, QColor(255, 230, 150, 0));
        p.setBrush(spark);
        p.drawEllipse(at, size * 3, size * 3);
    }
    p.end();
    return image;
}

QByteArray shutterSound()
{
    // 22050 Hz for a quarter second gives 5512 samples, or 11024 bytes of 16-bit audio.
    const int rate = 22050;
    const int samples = rate / 4;
    QByteArray pcm(samples * 2, Qt::Uninitialized);
    QRandomGenerator rng(7);
    auto *out = reinterpret_cast<qint16 *>(pcm.data());
    double low = 0;
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / rate;
        // Two clicks: the shutter opening and closing.
        const double envelope =
            std::exp(-t * 90) + 0.7 * (t > 0.09 ? std::exp(-(t - 0.09) * 110) : 0);
        // White noise in -1 to 1 is shaped by an envelope: the first click decays from the start,
        // and a second at 70% strength begins at 0.09 s.
        const double noise = rng.generateDouble() * 2 - 1;
        // A one-pole low-pass moves 35% toward each new noise value, which softens the hiss.
        low += (noise - low) * 0.35;
        // Clamped to ±32767 before narrowing, then stored little-endian as WAV requires.
        out[i] = qToLittleEndian(qint16(std::clamp(low * envelope * 30000.0, -32767.0, 32767.0)));
    }
    QByteArray wav;
    auto put32 = [&wav](quint32 v) {
        v = qToLittleEndian(v);
        wav.append(reinterpret_cast<const char *>(&v), 4);
    };
    auto put16 = [&wav](quint16 v) {
        v = qToLittleEndian(v);
        wav.append(reinterpret_cast<const char *>(&v), 2);
    };
    // A 44-byte PCM header follows: RIFF size 36 plus the data bytes, a 16-byte fmt chunk, format
    // 1, one channel, byte rate rate × 2, block align 2 and 16 bits per sample.
    wav.append("RIFF");
    put32(36 + pcm.size());
    wav.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    wav.append("data");
    put32(pcm.size());
    wav.append(pcm);
    return wav;
}

QImage samplePhoto(QSize size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    // The gradient runs diagonally from a lighter to a darker shade of the given colour.
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, color.lighter(150));
    g.setColorAt(1, color.darker(160));
    p.fillRect(image.rect(), g);
    p.setPen(QPen(Qt::white, size.width() / 60.0));
    p.setBrush(color);
    // The disc is centred, 40% of the width and 60% of the height, with a white outline 1/60 of
    // the width thick.
    p.drawEllipse(
        QRectF(size.width() * 0.3, size.height() * 0.2, size.width() * 0.4, size.height() * 0.6));
    return image;
}

} // namespace ProgramArt
