#pragma once

#include "core/payload/payload.h"
#include "scene/itemtypes.h"
#include "scene/picturedecode.h"
#include "scene/rendercache.h"

#include <QGraphicsItem>

// A picture element ("vbAddImg"), also a prize's picture: the file decoded at the size it is
// shown at, only when first drawn, with its reflection when the element asks for one.
class PictureItem : public QGraphicsItem
{
public:
    enum { Type = ItemType::Picture };

    explicit PictureItem(const Payload::ImageElement &record, QGraphicsItem *parent = nullptr);

    // A record that only moves the picture keeps it decoded.
    void setRecord(const Payload::ImageElement &record);
    const Payload::ImageElement &record() const { return m_record; }

    // Fitted pictures keep their proportions inside the element; stretched ones fill it.
    void setFitted(bool fitted);
    // Leaves a margin inside the element's rectangle (a prize picture inside its frame).
    void setInset(qreal inset);
    // The designer shows a picture whose file is missing or unreadable as a named frame.
    void setPlaceholderVisible(bool visible);
    // Where decoded pictures made ahead of time are collected; may be null.
    void setPrefetcher(PicturePrefetcher *prefetcher) { m_prefetcher = prefetcher; }

    // What drawing at `scale` device pixels per unit will decode.
    PictureRequest requestAt(qreal scale) const;
    // True when the picture is already rendered for that scale.
    bool isRenderedAt(qreal scale) const { return m_cache.holds(scale, m_rect); }
    // Renders the picture ahead of drawing once the prefetcher has decoded it (asking it to
    // otherwise); true when that work was done now.
    bool prepare(qreal scale);
    QRectF pictureRect() const { return m_rect; }

    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return Type; }

private:
    void apply(const Payload::ImageElement &record, bool newLook);
    void relayout();
    QImage produce(qreal scale) const;

    Payload::ImageElement m_record;
    bool m_fitted = false;
    qreal m_inset = 0;
    QRectF m_rect;
    PicturePrefetcher *m_prefetcher = nullptr;
    bool m_placeholder = false;
    bool m_unreadable = false;
    RenderCache m_cache;
};
