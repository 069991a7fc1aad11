/*
 * Maps each element item type to its rectangle in design pixels and writes a new rectangle back
 * into that item's record. rect and place switch on the item's type, so a null item or an unknown
 * type gives an empty rectangle and no change. The two text builders join their fields with
 * Payload::separator.
 */
#include "movies/designelement.h"

#include "scene/pictureitem.h"
#include "scene/prizeboxitem.h"
#include "scene/scrolltextitem.h"
#include "scene/textitem.h"
#include "scene/toolbaritem.h"

namespace DesignElement
{

namespace
{

QRect atPos(const QGraphicsItem *item, const QSizeF &size)
{
    return QRect(item->pos().toPoint(), size.toSize());
}

// The item's record with its present place and stacking and, for sized records, `size`.
template <class Item> void rewrite(QGraphicsItem *item, const QRect &rect)
{
    // The record is copied, changed and set back whole. Width and height are written only when the
    // record has them and the size really changed, so a plain move keeps the stored size: rect
    // 10,20,100x50 on a picture that is now 100x50 rewrites only x, y and depth.
    auto *element = static_cast<Item *>(item);
    auto record = element->record();
    record.x = rect.x();
    record.y = rect.y();
    record.depth = depth(item);
    if constexpr (requires { record.w; }) {
        if (rect.size() != DesignElement::rect(item).size()) {
            record.w = rect.width();
            record.h = rect.height();
        }
    }
    element->setRecord(record);
}

} // namespace

QRect rect(const QGraphicsItem *item)
{
    // A null item maps to 0, which no case matches, so it falls to the empty rectangle.
    switch (item ? item->type() : 0) {
    case TextItem::Type:
        return atPos(item, static_cast<const TextItem *>(item)->boxRect().size());
    case PictureItem::Type:
        return atPos(item, static_cast<const PictureItem *>(item)->pictureRect().size());
    case ScrollTextItem::Type:
        return atPos(item, item->boundingRect().size());
    case ToolbarItem::Type:
        return atPos(item, QSizeF(ToolbarItem::width, ToolbarItem::height));
    case PrizeBoxItem::Type:
        return atPos(item, static_cast<const PrizeBoxItem *>(item)->boxRect().size());
    default:
        return {};
    }
}

int depth(const QGraphicsItem *item)
{
    // Depths are whole numbers; qRound turns a z of 2.5 into 3.
    return qRound(item->zValue());
}

bool isResizable(const QGraphicsItem *item)
{
    const int type = item ? item->type() : 0;
    return type == PictureItem::Type || type == ScrollTextItem::Type || type == PrizeBoxItem::Type;
}

void place(QGraphicsItem *item, const QRect &rect)
{
    switch (item ? item->type() : 0) {
    case TextItem::Type:
        rewrite<TextItem>(item, rect);
        break;
    case PictureItem::Type:
        rewrite<PictureItem>(item, rect);
        break;
    case ScrollTextItem::Type:
        rewrite<ScrollTextItem>(item, rect);
        break;
    case ToolbarItem::Type:
        rewrite<ToolbarItem>(item, rect);
        break;
    case PrizeBoxItem::Type:
        rewrite<PrizeBoxItem>(item, rect);
        break;
    default:
        break;
    }
}

QString geometryText(const QString &name, const QGraphicsItem *item)
{
    const QRect r = rect(item);
    return QStringList{name,
                       QString::number(r.x()),
                       QString::number(r.y()),
                       QString::number(r.width()),
                       QString::number(r.height()),
                       QString::number(depth(item))}
        .join(Payload::separator);
}

QString changeText(const QString &name, const QGraphicsItem *item)
{
    // A text moved to 5,7 reports "name|5|7" joined by the separator; a picture reports all six
    // fields.
    if (isResizable(item))
        return geometryText(name, item);
    const QRect r = rect(item);
    return QStringList{name, QString::number(r.x()), QString::number(r.y())}.join(
        Payload::separator);
}

} // namespace DesignElement
