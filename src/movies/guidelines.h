#pragma once

#include <QGraphicsItem>
#include <QLineF>
#include <QList>

// The snapping guides on the canvas: one screen pixel wide at any zoom, magenta dashes on
// white, so they read on a red design as on a cream one. Never hit by the pointer; hidden
// while there is nothing to show, so a render outside a drag never has them.
class GuideLines : public QGraphicsItem
{
public:
    GuideLines();

    // Design pixels; none hides the item.
    void setLines(const QList<QLineF> &lines);
    const QList<QLineF> &lines() const { return m_lines; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QList<QLineF> m_lines;
    QRectF m_bounds;
};
