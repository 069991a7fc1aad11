#pragma once

#include "core/payload/payload.h"
#include "scene/itemtypes.h"
#include "scene/rendercache.h"

#include <QGraphicsItem>

// A place the prizes appear in ("vbAddJpBox"): the prize picture's frame, or the slot of the
// prize's name or message. The prizes' own items become its children while shown.
class PrizeBoxItem : public QGraphicsItem
{
public:
    enum { Type = ItemType::PrizeBox };
    enum class Slot { Picture, Name, Message, Panel };

    explicit PrizeBoxItem(const Payload::PrizeBoxElement &record, QGraphicsItem *parent = nullptr);

    // A record that only moves the box keeps what is rendered.
    void setRecord(const Payload::PrizeBoxElement &record);
    const Payload::PrizeBoxElement &record() const { return m_record; }

    // Which prize part the box holds, told by its name: "txt_jpname" the name, "txt_jxname" the
    // message, a picture element's name the picture; anything else is a plain panel.
    static Slot slotOf(const QString &name);
    Slot slot() const { return slotOf(m_record.name); }
    // The box in item coordinates, and the margin its frame leaves for the picture.
    QRectF boxRect() const { return m_rect; }
    static constexpr qreal frameInset = 14;

    // The designer shows every box's outline and name; the stage shows only the frames.
    void setOutlineVisible(bool visible);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return Type; }

private:
    void apply(const Payload::PrizeBoxElement &record, bool newLook);
    void render(QPainter &painter) const;
    // Only the prize picture's box has a frame; a plain panel is the designer's outline alone.
    bool hasFrame() const { return slot() == Slot::Picture; }

    Payload::PrizeBoxElement m_record;
    QRectF m_rect;
    bool m_outline = false;
    RenderCache m_cache;
};
