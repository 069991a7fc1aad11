/*
 * Owns one scene item per element name. put() updates the existing item when its type matches the
 * record and otherwise deletes it and adds a fresh one; m_slots remembers which name last claimed
 * each prize part, and remove() and clear() drop those entries together with the items.
 */
#include "scene/elementlayer.h"

#include "scene/pictureitem.h"
#include "scene/scrolltextitem.h"
#include "scene/textitem.h"
#include "scene/toolbaritem.h"

#include <QGraphicsScene>

ElementLayer::~ElementLayer()
{
    clear();
}

template <class Item, class Record> Item *ElementLayer::put(const Record &record)
{
    // operator[] inserts a null slot for a new name; the cast then yields null and deleting null
    // does nothing.
    QGraphicsItem *&slot = m_items[record.name];
    if (auto *same = qgraphicsitem_cast<Item *>(slot)) {
        same->setRecord(record);
        return same;
    }
    // Deleting a graphics item also takes it out of its scene.
    delete slot;
    auto *item = new Item(record);
    m_scene->addItem(item);
    slot = item;
    return item;
}

TextItem *ElementLayer::putText(const Payload::TextElement &record)
{
    return put<TextItem>(record);
}

PictureItem *ElementLayer::putImage(const Payload::ImageElement &record)
{
    return put<PictureItem>(record);
}

ScrollTextItem *ElementLayer::putScrollText(const Payload::ScrollTextElement &record)
{
    return put<ScrollTextItem>(record);
}

ToolbarItem *ElementLayer::putToolbar(const Payload::ToolbarElement &record)
{
    return put<ToolbarItem>(record);
}

PrizeBoxItem *ElementLayer::putPrizeBox(const Payload::PrizeBoxElement &record)
{
    PrizeBoxItem *box = put<PrizeBoxItem>(record);
    // insert() overwrites, so the last box put for a part wins.
    m_slots.insert(box->slot(), record.name);
    return box;
}

QList<ScrollTextItem *> ElementLayer::scrollTexts() const
{
    return itemsOf<ScrollTextItem>();
}

QList<ToolbarItem *> ElementLayer::toolbars() const
{
    return itemsOf<ToolbarItem>();
}

bool ElementLayer::remove(const QString &name)
{
    QGraphicsItem *item = m_items.take(name);
    if (!item)
        return false;
    delete item;
    // Every part that pointed at this name is forgotten.
    m_slots.removeIf([&name](const auto &slot) { return slot.value() == name; });
    return true;
}

void ElementLayer::clear()
{
    qDeleteAll(m_items);
    m_items.clear();
    m_slots.clear();
}

PrizeBoxItem *ElementLayer::slotBox(PrizeBoxItem::Slot slot) const
{
    const auto it = m_slots.constFind(slot);
    // The cast gives null when the name now holds a different kind of item.
    return it == m_slots.constEnd() ? nullptr : qgraphicsitem_cast<PrizeBoxItem *>(item(*it));
}
