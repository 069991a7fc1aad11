#pragma once

#include "core/payload/payload.h"
#include "scene/itemtypes.h"
#include "scene/rendercache.h"

#include <QGraphicsItem>

// The stage's background ("setAsBgColor", "setAsBgImg"): its colour and picture rendered
// once into one opaque pixmap, of which each frame copies only the part it needs.
class BackgroundItem : public QGraphicsItem
{
public:
    enum { Type = ItemType::Background };

    BackgroundItem();

    void setColor(const Payload::BackgroundColor &record);
    void setPicture(const Payload::BackgroundImage &record);
    // A full-screen stage covers all of `area` (scene coordinates), also beyond the design
    // where the screen's proportions differ; an empty area covers the design alone.
    void setCoverage(const QRectF &area);
    // The design's size; the area painted may be larger.
    QSizeF size() const { return m_stage.size(); }
    QColor color() const { return m_color; }
    // The picture file in the host's form; empty when none.
    QString picturePath() const { return m_picture.path; }

    // Where a picture of `pictureSize` lies for a position (0 top left, 1 bottom left, 2 centre,
    // 3 top right, 4 bottom right) and view (0 natural size, 1 stretched).
    static QRectF placement(const QSizeF &stage, const QSizeF &pictureSize, int position, int view);

    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return Type; }

private:
    void render(QPainter &painter) const;

    QRectF m_stage;
    QRectF m_rect;
    QColor m_color;
    Payload::BackgroundImage m_picture;
    RenderCache m_cache;
};
