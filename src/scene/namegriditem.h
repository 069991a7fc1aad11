#pragma once

#include "core/payload/payload.h"
#include "scene/itemstyle.h"
#include "scene/itemtypes.h"
#include "scene/namegrid.h"
#include "scene/rendercache.h"

#include <QGraphicsItem>

// The winners of a people draw on the stage: a grid of names (see NameGrid) in the prize
// name's font and colour, rendered once and then only copied.
class NameGridItem : public QGraphicsItem
{
public:
    enum { Type = ItemType::NameGrid };

    NameGridItem();

    // Lays the entries out in a box of `size` (item coordinates, the item's position its top
    // left), in `style`'s family, colour and weight, between the two sizes.
    void setEntries(const QList<NameGrid::Entry> &entries, const Payload::Font &style,
                    const QSizeF &size, int minimumPixelSize, int largestPixelSize);
    void clear();

    const QList<NameGrid::Entry> &entries() const { return m_entries; }
    const NameGrid::Layout &layout() const { return m_layout; }
    QSizeF size() const { return m_size; }
    const Payload::Font &style() const { return m_style; }
    int minimumPixelSize() const { return m_minimum; }
    int largestPixelSize() const { return m_largest; }
    // Every entry in full, one a line: what a screen reader says, cut names included.
    QString fullText() const;

    // Renders the grid ahead of drawing at `scale`; true when that work was done now.
    bool prepare(qreal scale);
    bool isRenderedAt(qreal scale) const { return m_cache.holds(scale, m_bounds); }

    QRectF boundingRect() const override { return m_bounds; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return Type; }

private:
    void render(QPainter &painter) const;

    QList<NameGrid::Entry> m_entries;
    Payload::Font m_style;
    QSizeF m_size;
    int m_minimum = 0;
    int m_largest = 0;
    NameGrid::Layout m_layout;
    ItemStyle::TextLayout m_names;
    ItemStyle::TextLayout m_details;
    QFont m_nameFont;
    QFont m_detailFont;
    QRectF m_bounds;
    RenderCache m_cache;
};
