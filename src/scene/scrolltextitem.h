#pragma once

#include "core/payload/payload.h"
#include "scene/itemstyle.h"
#include "scene/itemtypes.h"
#include "scene/rendercache.h"

#include <QGraphicsItem>

// A scrolling text ("vbAddStxt"): one line running through its box in its direction at its
// speed, repeated without a break. Only advance() moves it.
class ScrollTextItem : public QGraphicsItem
{
public:
    enum { Type = ItemType::ScrollText };

    explicit ScrollTextItem(const Payload::ScrollTextElement &record,
                            QGraphicsItem *parent = nullptr);

    // A record that only moves the box keeps what is rendered and how far the text has run.
    void setRecord(const Payload::ScrollTextElement &record);
    const Payload::ScrollTextElement &record() const { return m_record; }

    // Moves the text on by `ms` milliseconds of its speed.
    void advance(int ms);
    // True when advancing changes what is seen.
    bool isMoving() const;
    // How far the text has run, in pixels, within one round.
    qreal offset() const { return m_offset; }
    qreal pixelsPerSecond() const;
    // Where the first copy of the text starts, in item coordinates.
    qreal textStart() const;
    qreal textWidth() const { return m_textSize.width(); }

    QRectF boundingRect() const override { return m_box; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return Type; }

private:
    void apply(const Payload::ScrollTextElement &record, bool newLook);
    void relayout();
    qreal period() const;

    Payload::ScrollTextElement m_record;
    QRectF m_box;
    QFont m_font;
    QString m_line;
    QSizeF m_textSize;
    // The line's rendered area around (0, 0), shadow included.
    QRectF m_text;
    qreal m_offset = 0;
    RenderCache m_boxCache;
    RenderCache m_textCache;
};
