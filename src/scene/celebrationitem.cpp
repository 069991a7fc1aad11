/*
 * Draws a glow around a target rect and confetti bursting from it: anticipate makes the glow
 * breathe in a loop, celebrate pulses it up to full strength over burstMs while the confetti
 * flies, and clear hides both. advance moves the elapsed time that the opacity and confetti maths
 * read, while the glow picture is kept in a cache rebuilt only when the target or the colours
 * change.
 */
#include "scene/celebrationitem.h"

#include "scene/softshadow.h"

#include <QPainter>

#include <cmath>

namespace
{

constexpr int pieceCount = 150;
constexpr qreal glowReach = 90;
// How far into the target the glow's blur can reach, corners included, with some to spare.
constexpr qreal glowClear = 64;
// Scene units per second squared, with drag per second; the confetti maths works in seconds.
constexpr qreal gravity = 1100;
constexpr qreal drag = 1.4;
// The burst fades out over its last part.
constexpr qreal fadeFrom = 0.7;
// One breath of a running draw's glow.
constexpr int breathMs = 1200;

QRectF glowAround(const QRectF &target)
{
    return target.adjusted(-glowReach, -glowReach, glowReach, glowReach);
}

} // namespace

CelebrationItem::CelebrationItem() : m_highlight(0xFF, 0xD5, 0x4F)
{
    setZValue(1e12);
    setAcceptedMouseButtons(Qt::NoButton);
    m_colors = {m_highlight, QColor(0xFF7043), Qt::white};
}

void CelebrationItem::setColors(const QColor &highlight, const QList<QColor> &confetti)
{
    // An invalid highlight or an empty confetti list keeps the current one.
    if (highlight.isValid())
        m_highlight = highlight;
    if (!confetti.isEmpty())
        m_colors = confetti;
    m_glow.invalidate();
    update();
}

QRectF CelebrationItem::glowRect() const
{
    return glowAround(m_target);
}

void CelebrationItem::setTarget(const QRectF &target, const QRectF &bounds)
{
    prepareGeometryChange();
    if (target != m_target)
        m_glow.invalidate();
    m_target = target;
    m_bounds = bounds;
    // The glow is a blurred ring: its middle stays clear, and a large clear area drawn with
    // the breathing opacity still costs a blend per pixel.
    m_glow.setHollow(target.adjusted(glowClear, glowClear, -glowClear, -glowClear));
    m_elapsedMs = 0;
    update();
}

void CelebrationItem::anticipate(const QRectF &target)
{
    m_celebrating = false;
    // An empty target ends the glow, and the bounds are then empty too.
    m_anticipating = !target.isEmpty();
    m_pieces.clear();
    setTarget(target, m_anticipating ? glowAround(target) : QRectF());
}

void CelebrationItem::celebrate(const QRectF &target)
{
    m_anticipating = false;
    m_celebrating = !target.isEmpty();
    // The bounds reach 420 to each side, 360 above and 520 below for the flight, so a 200 by 100
    // target gives 1040 by 980.
    setTarget(target, m_celebrating ? target.adjusted(-420, -360, 420, 520) | glowAround(target)
                                    : QRectF());
    m_pieces.clear();
    for (int i = 0; m_celebrating && i < pieceCount; ++i) {
        // Thrown up and out from the frame's upper edge.
        const qreal x = target.left() + m_random.bounded(target.width());
        // -1 at the left edge, 0 at the centre, 1 at the right; the max keeps a zero-width target
        // from dividing by zero.
        const qreal side = (x - target.center().x()) / std::max<qreal>(1, target.width() / 2);
        Piece p;
        p.start = QPointF(x, target.top() + m_random.bounded(target.height() * 0.3));
        // Sideways 520 per unit of side give or take 150, and upward between 420 and 1120 per
        // second.
        p.velocity =
            QPointF(side * 520 + (m_random.bounded(300.0) - 150), -(420 + m_random.bounded(700.0)));
        p.angle = m_random.bounded(360.0);
        p.spin = m_random.bounded(720.0) - 360;
        p.flutter = 4 + m_random.bounded(8.0);
        p.size = QSizeF(14 + m_random.bounded(10.0), 8 + m_random.bounded(5.0));
        p.color = int(m_random.bounded(quint32(m_colors.size())));
        m_pieces << p;
    }
}

void CelebrationItem::clear()
{
    if (!m_celebrating && !m_anticipating)
        return;
    m_celebrating = false;
    m_anticipating = false;
    m_pieces.clear();
    setTarget(QRectF(), QRectF());
}

void CelebrationItem::advance(int ms)
{
    if (!isAnimating() || ms <= 0)
        return;
    // A running draw's glow breathes on; a burst ends.
    m_elapsedMs =
        m_anticipating ? (m_elapsedMs + ms) % breathMs : std::min(burstMs, m_elapsedMs + ms);
    update();
}

qreal CelebrationItem::glowOpacity() const
{
    if (m_anticipating)
        return 0.2 + 0.25 * (0.5 - 0.5 * std::cos(2 * M_PI * m_elapsedMs / breathMs));
    if (m_elapsedMs >= burstMs)
        return 1.0;
    // Three soft pulses that settle on full strength.
    const qreal t = qreal(m_elapsedMs) / burstMs;
    // At t 0 this is 0.65; cos(6πt) makes three pulses, and the (1 - t) factor shrinks them until
    // the end reaches 1.
    return 1.0 - 0.35 * (1.0 - t) * (0.5 + 0.5 * std::cos(t * 6 * M_PI));
}

void CelebrationItem::paintGlow(QPainter &p) const
{
    const QRectF area = glowRect();
    // The ring is drawn and blurred at half resolution and stretched over the glow area, cutting
    // the pixels to blur to a quarter.
    const qreal scale = 0.5;
    QImage soft((area.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    soft.fill(Qt::transparent);
    {
        QPainter s(&soft);
        s.setRenderHint(QPainter::Antialiasing);
        s.scale(scale, scale);
        s.translate(-area.topLeft());
        s.setPen(QPen(Qt::black, 18));
        s.setBrush(Qt::NoBrush);
        s.drawRoundedRect(m_target.adjusted(-8, -8, 8, 8), 26, 26);
    }
    blurShadow(soft, 16, m_highlight);
    p.drawImage(area, soft);
    p.setPen(QPen(m_highlight.lighter(120), 4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(m_target.adjusted(-8, -8, 8, 8), 24, 24);
}

void CelebrationItem::paintConfetti(QPainter *painter) const
{
    const qreal t = m_elapsedMs / 1000.0;
    const qreal life = qreal(m_elapsedMs) / burstMs;
    // Life 0.7 still draws fully, 0.85 at half strength, 1 not at all.
    const qreal fade = life < fadeFrom ? 1.0 : (1.0 - life) / (1.0 - fadeFrom);
    if (fade <= 0)
        return;
    // The integral of exp(-drag t): how far a speed decaying under drag has carried a piece by
    // time t.
    const qreal travel = (1 - std::exp(-drag * t)) / drag;
    painter->setPen(Qt::NoPen);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(painter->opacity() * fade);
    for (const Piece &p : m_pieces) {
        // Thrown against air drag: the fall speed settles at gravity / drag.
        const QPointF at(p.start.x() + p.velocity.x() * travel,
                         p.start.y() + (p.velocity.y() - gravity / drag) * travel +
                             gravity / drag * t);
        const qreal a = qDegreesToRadians(p.angle + p.spin * t);
        // Turning over as it falls: the piece narrows and widens.
        const qreal turn = std::cos(p.flutter * t);
        // u spans half the width along the angle, v half the height across it, scaled by the turn.
        const QPointF u(std::cos(a) * p.size.width() / 2, std::sin(a) * p.size.width() / 2);
        const QPointF v(-std::sin(a) * p.size.height() / 2 * turn,
                        std::cos(a) * p.size.height() / 2 * turn);
        painter->setBrush(m_colors.at(p.color));
        painter->drawPolygon(QPolygonF{at - u - v, at + u - v, at + u + v, at - u + v});
    }
}

void CelebrationItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_celebrating && !m_anticipating)
        return;
    const qreal opacity = painter->opacity();
    // Only the glow takes the pulsing opacity; the painter's own is restored for the confetti.
    painter->setOpacity(opacity * glowOpacity());
    m_glow.draw(painter, glowRect(), [this](QPainter &p) { paintGlow(p); });
    painter->setOpacity(opacity);
    if (m_celebrating && m_elapsedMs < burstMs) {
        // paintConfetti changes pen, brush, opacity and hints, so they are saved and restored
        // around it.
        painter->save();
        paintConfetti(painter);
        painter->restore();
    }
}
