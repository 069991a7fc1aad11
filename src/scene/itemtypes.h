#pragma once

#include "core/payload/payload.h"

#include <QGraphicsItem>

// Graphics item types of the screen elements, for qgraphicsitem_cast.
namespace ItemType
{
enum : int {
    Text = QGraphicsItem::UserType + 1,
    Picture,
    ScrollText,
    Toolbar,
    PrizeBox,
    Background,
    Celebration,
    Notice,
    NameGrid,
};
} // namespace ItemType

// Item data keys.
namespace ItemData
{
// The element's name (ObjName) on every element item.
inline constexpr int Name = 0;
// The caption of a clickable part, for screen readers and tests.
inline constexpr int AccessibleName = 1;
} // namespace ItemData

// Name, position and stacking of an element item, as its record gives them.
inline void placeElement(QGraphicsItem &item, const QString &name, int x, int y, int depth)
{
    item.setData(ItemData::Name, name);
    item.setPos(x, y);
    item.setZValue(depth);
}

// True when two records of one element differ only in place, stacking, opacity or selection:
// the item then only moves, and keeps what it has rendered.
template <class Record> bool sameLook(const Record &before, Record after)
{
    after.x = before.x;
    after.y = before.y;
    after.depth = before.depth;
    if constexpr (requires { after.alpha; })
        after.alpha = before.alpha;
    if constexpr (requires { after.selected; })
        after.selected = before.selected;
    return Payload::format(before) == Payload::format(after);
}
