#pragma once

#include "scene/itemtypes.h"
#include "scene/rendercache.h"

#include <QGraphicsItem>
#include <QRandomGenerator>

// The winner's moment: a glow around the prize's frame and a short burst of confetti that
// falls past it, leaving the prize in full view. While a draw runs the same glow breathes
// faintly. Time comes from advance().
class CelebrationItem : public QGraphicsItem
{
public:
    enum { Type = ItemType::Celebration };
    static constexpr int burstMs = 2600;

    CelebrationItem();

    void setColors(const QColor &highlight, const QList<QColor> &confetti);
    // Starts the glow around `target` (scene coordinates) and the burst.
    void celebrate(const QRectF &target);
    // The faint glow of a running draw around `target`.
    void anticipate(const QRectF &target);
    void clear();
    void advance(int ms);

    bool isShowing() const { return m_celebrating; }
    bool isAnticipating() const { return m_anticipating; }
    // True while the glow breathes or the burst still moves.
    bool isAnimating() const { return m_anticipating || (m_celebrating && m_elapsedMs < burstMs); }
    QRectF glowRect() const;
    QColor highlight() const { return m_highlight; }

    QRectF boundingRect() const override { return m_bounds; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return Type; }

private:
    struct Piece {
        QPointF start;
        QPointF velocity;
        qreal angle;
        qreal spin;
        qreal flutter;
        QSizeF size;
        int color;
    };

    void paintGlow(QPainter &painter) const;
    void paintConfetti(QPainter *painter) const;
    qreal glowOpacity() const;
    void setTarget(const QRectF &target, const QRectF &bounds);

    QColor m_highlight;
    QList<QColor> m_colors;
    QRectF m_target;
    QRectF m_bounds;
    QList<Piece> m_pieces;
    int m_elapsedMs = 0;
    bool m_celebrating = false;
    bool m_anticipating = false;
    QRandomGenerator m_random{20240101};
    RenderCache m_glow;
};
