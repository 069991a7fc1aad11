/*
 * Owns one scene item per element name. The put methods reuse an item whose type matches the
 * record and replace any other kind, and prize boxes are also indexed by the slot their name
 * selects. clear and the destructor delete every item.
 */
#include "scene/stageelements.h"

#include "scene/pictureitem.h"
#include "scene/scrolltextitem.h"
#include "scene/textitem.h"
#include "scene/toolbaritem.h"

#include <QGraphicsScene>

StageElements::~StageElements()
{
    clear();
}

template<class Item, class Record>
Item *StageElements::put(const Record &record)
{
    // operator[] creates an empty slot for a new name, so the cast and delete below see a null
    // pointer.
    QGraphicsItem *&slot = m_items[record.name];
    if (auto *same = qgraphicsitem_cast<Item *>(slot)) {
        same->setRecord(record);
        return same;
    }
    // A different kind of item under the same name is replaced, not updated.
    delete slot;
    auto *item = new Item(record);
    m_scene->addItem(item);
    slot = item;
    return item;
}

TextItem *StageElements::putText(const Payload::TextElement &record)
{
    return put<TextItem>(record);
}

PictureItem *StageElements::putImage(const Payload::ImageElement &record)
{
    return put<PictureItem>(record);
}

ScrollTextItem *StageElements::putScrollText(const Payload::ScrollTextElement &record)
{
    return put<ScrollTextItem>(record);
}

ToolbarItem *StageElements::putToolbar(const Payload::ToolbarElement &record)
{
    return put<ToolbarItem>(record);
}

PrizeBoxItem *StageElements::putPrizeBox(const Payload::PrizeBoxElement &record)
{
    PrizeBoxItem *box = put<PrizeBoxItem>(record);
    // The slot maps to a name rather than to the item, so slotBox's cast gives null once that name
    // holds another kind of item.
    m_slots.insert(box->slot(), record.name);
    return box;
}

QList<ScrollTextItem *> StageElements::scrollTexts() const
{
    return itemsOf<ScrollTextItem>();
}

QList<ToolbarItem *> StageElements::toolbars() const
{
    return itemsOf<ToolbarItem>();
}

void StageElements::clear()
{
    qDeleteAll(m_items);
    m_items.clear();
    m_slots.clear();
}

PrizeBoxItem *StageElements::slotBox(PrizeBoxItem::Slot slot) const
{
    const auto it = m_slots.constFind(slot);
    return it == m_slots.constEnd() ? nullptr : qgraphicsitem_cast<PrizeBoxItem *>(item(*it));
}

