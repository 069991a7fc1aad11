#pragma once

#include "core/payload/payload.h"
#include "scene/prizeboxitem.h"

#include <QHash>
#include <QList>

class PictureItem;
class QGraphicsItem;
class QGraphicsScene;
class ScrollTextItem;
class TextItem;
class ToolbarItem;

// The screen elements of a scene by name, shared by the stage and the designer's canvas: a
// record for a new name adds an item, a record for a known name updates that item (or
// replaces it when the kind differs), and a name can be taken out again.
class ElementLayer
{
public:
    explicit ElementLayer(QGraphicsScene *scene) : m_scene(scene) {}
    ~ElementLayer();

    TextItem *putText(const Payload::TextElement &record);
    PictureItem *putImage(const Payload::ImageElement &record);
    ScrollTextItem *putScrollText(const Payload::ScrollTextElement &record);
    ToolbarItem *putToolbar(const Payload::ToolbarElement &record);
    PrizeBoxItem *putPrizeBox(const Payload::PrizeBoxElement &record);
    // Takes the named element out of the scene; false when there is none.
    bool remove(const QString &name);
    void clear();

    QGraphicsItem *item(const QString &name) const { return m_items.value(name); }
    QList<QGraphicsItem *> items() const { return m_items.values(); }
    // The box last given for a prize part; null when none.
    PrizeBoxItem *slotBox(PrizeBoxItem::Slot slot) const;
    QList<ScrollTextItem *> scrollTexts() const;
    QList<ToolbarItem *> toolbars() const;

private:
    template <class Item, class Record> Item *put(const Record &record);

    QGraphicsScene *m_scene;
    template <typename Item> QList<Item *> itemsOf() const
    {
        QList<Item *> list;
        for (QGraphicsItem *i : m_items) {
            if (auto *item = qgraphicsitem_cast<Item *>(i))
                list << item;
        }
        return list;
    }

    QHash<QString, QGraphicsItem *> m_items;
    QHash<PrizeBoxItem::Slot, QString> m_slots;
};
