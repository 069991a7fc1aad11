#pragma once

#include "core/payload/payload.h"
#include "scene/itemstyle.h"
#include "scene/itemtypes.h"
#include "scene/rendercache.h"

#include <QGraphicsItem>

// A static text element ("vbAddTxt"), also a prize's name or message: the text on its
// background box, with a soft shadow, rendered once and then only copied.
class TextItem : public QGraphicsItem
{
public:
    enum { Type = ItemType::Text };

    explicit TextItem(const Payload::TextElement &record, QGraphicsItem *parent = nullptr);

    // Takes the element's data anew: text, place, depth, colours, font. A record that only
    // moves the text keeps what is rendered.
    void setRecord(const Payload::TextElement &record);
    const Payload::TextElement &record() const { return m_record; }

    // A fixed frame, as for a prize's name: the text is fitted into it (see TextFit) and
    // centred. An empty size lets the box follow the text.
    void setFrame(const QSizeF &size);
    // True when the frame holds only the start of the text.
    bool isElided() const { return m_elided; }

    // The background box and the font the text is drawn in, in item coordinates.
    QRectF boxRect() const { return m_box; }
    QFont shownFont() const { return m_font; }

    // Renders the text ahead of drawing at `scale`; true when that work was done now.
    bool prepare(qreal scale);

    QRectF boundingRect() const override { return m_bounds; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return Type; }

private:
    void apply(const Payload::TextElement &record, bool newLook);
    void relayout();
    void layoutFree();
    void layoutInFrame();
    void render(QPainter &painter) const;

    Payload::TextElement m_record;
    QSizeF m_frame;
    QFont m_font;
    QRectF m_box;
    QRectF m_bounds;
    bool m_elided = false;
    ItemStyle::TextLayout m_layout;
    RenderCache m_cache;
};
