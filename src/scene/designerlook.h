#pragma once

#include <QGraphicsItem>
#include <QRectF>
#include <QString>

class QPainter;

// What only the designer's canvas draws over an element: a dashed edge that shows on light and
// dark backgrounds and a small tag that says what the element is.
namespace DesignerLook
{

inline constexpr int labelSize = 16;

void drawEdge(QPainter &painter, const QRectF &rect);
// The tag in the top left corner of `rect`, kept inside it: what the operator calls the
// element named `name`.
void drawTag(QPainter &painter, const QRectF &rect, const QString &name);
inline void drawOutline(QPainter &painter, const QRectF &rect, const QString &name)
{
    drawEdge(painter, rect);
    drawTag(painter, rect, name);
}

} // namespace DesignerLook

// The name tag as an item of its own, for an element whose own children would cover it.
class DesignerTagItem : public QGraphicsItem
{
public:
    DesignerTagItem(const QString &name, const QRectF &rect, QGraphicsItem *parent);

    void setArea(const QRectF &rect);
    // What the tag says.
    QString text() const;

    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QString m_name;
    QRectF m_rect;
};

// A dashed edge as an item of its own: the area an element is fitted into on the stage.
class DesignerEdgeItem : public QGraphicsItem
{
public:
    DesignerEdgeItem(const QRectF &rect, QGraphicsItem *parent);

    void setArea(const QRectF &rect);

    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QRectF m_rect;
};
