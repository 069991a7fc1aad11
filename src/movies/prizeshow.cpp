/*
 * Keeps each prize's picture, name and message items, keyed by the number after the underscore in
 * the record name. Each item is made hidden on its first put and only updated on later puts. An
 * item sits just above its slot's box when the design has one, otherwise at the record's depth. At
 * most one prize is shown: showParts hides the previous prize's parts before showing the new
 * one's. The message appears only when a prize is shown as a win. clear deletes every item and
 * forgets which prize was shown.
 */
#include "movies/prizeshow.h"

#include "scene/elementlayer.h"
#include "scene/pictureitem.h"
#include "scene/prizeboxitem.h"
#include "scene/textitem.h"

#include <QGraphicsScene>

namespace
{

// Prize parts lie just above the box they appear in.
constexpr qreal aboveBox = 0.5;

// Reuses an existing item by giving it the new record. Otherwise it makes one hidden, adds it to
// the scene and stores it through the reference, so the Prize entry holds it until clear deletes
// it.
template <class Item, class Record>
Item *putItem(Item *&item, const Record &record, QGraphicsScene *scene)
{
    if (item) {
        item->setRecord(record);
        return item;
    }
    item = new Item(record);
    item->setVisible(false);
    scene->addItem(item);
    return item;
}

} // namespace

PrizeShow::~PrizeShow()
{
    clear();
}

std::optional<int> PrizeShow::idOf(const QString &recordName)
{
    // For "JpLst_12" the bar is at 5 and "12" parses to 12. With no underscore, bar is -1 and
    // mid(0) takes the whole name, which is why bar is checked after parsing. Text that does not
    // parse, as in "ImgLst_x", also gives nothing.
    const qsizetype bar = recordName.indexOf(QLatin1Char('_'));
    bool ok = false;
    const int id = recordName.mid(bar + 1).trimmed().toInt(&ok);
    if (bar < 0 || !ok)
        return std::nullopt;
    return id;
}

// In its box when the design has one: there the depth is the box's, otherwise the record's.
void PrizeShow::place(QGraphicsItem *item, PrizeBoxItem::Slot slot, qreal depth)
{
    const PrizeBoxItem *box = m_elements->slotBox(slot);
    item->setZValue(box ? box->zValue() + aboveBox : depth);
}

void PrizeShow::putPicture(const Payload::ImageElement &record)
{
    const auto id = idOf(record.name);
    if (!id)
        return;
    // operator[] makes an empty Prize for a new id, so a prize's parts can arrive in any order.
    Prize &prize = m_prizes[*id];
    PictureItem *item = putItem(prize.picture, record, m_scene);
    item->setFitted(true);
    item->setPrefetcher(m_prefetcher);
    const bool framed = m_elements->slotBox(PrizeBoxItem::Slot::Picture) != nullptr;
    item->setInset(framed ? PrizeBoxItem::frameInset : 0);
    place(item, PrizeBoxItem::Slot::Picture, record.depth);
    // Visible at once only when this prize is the one on show; otherwise a later showParts reveals
    // it.
    item->setVisible(m_shown == id);
}

void PrizeShow::putName(const Payload::TextElement &record)
{
    putText(record, &Prize::name, PrizeBoxItem::Slot::Name);
}

void PrizeShow::putMessage(const Payload::TextElement &record)
{
    putText(record, &Prize::message, PrizeBoxItem::Slot::Message);
}

void PrizeShow::putText(const Payload::TextElement &record, TextItem *Prize::*part,
                        PrizeBoxItem::Slot slot)
{
    const auto id = idOf(record.name);
    if (!id)
        return;
    TextItem *item = putItem(m_prizes[*id].*part, record, m_scene);
    const PrizeBoxItem *box = m_elements->slotBox(slot);
    item->setFrame(box ? box->boxRect().size() : QSizeF());
    place(item, slot, record.depth);
    // A message stays hidden unless its prize is shown as a win, just as setShown does it.
    item->setVisible(m_shown == id && (part != &Prize::message || m_withMessage));
}

void PrizeShow::clear()
{
    for (const Prize &p : std::as_const(m_prizes)) {
        delete p.picture;
        delete p.name;
        delete p.message;
    }
    m_prizes.clear();
    m_shown.reset();
    m_withMessage = false;
}

void PrizeShow::setShown(const Prize &prize, bool shown)
{
    for (QGraphicsItem *item :
         {static_cast<QGraphicsItem *>(prize.picture), static_cast<QGraphicsItem *>(prize.name)}) {
        if (item)
            item->setVisible(shown);
    }
    if (prize.message)
        prize.message->setVisible(shown && m_withMessage);
}

void PrizeShow::show(std::optional<int> id)
{
    showParts(id, false);
}

void PrizeShow::showWin(int id)
{
    showParts(id, true);
}

void PrizeShow::showParts(std::optional<int> id, bool withMessage)
{
    // The same prize in the same mode needs no change.
    if (id == m_shown && withMessage == m_withMessage)
        return;
    if (m_shown)
        setShown(m_prizes.value(*m_shown), false);
    m_shown = id;
    m_withMessage = withMessage;
    if (m_shown)
        setShown(m_prizes.value(*m_shown), true);
}

void PrizeShow::prefetch(const QList<int> &ids, qreal scale) const
{
    if (!m_prefetcher)
        return;
    for (int id : ids) {
        const PictureItem *picture = m_prizes.value(id).picture;
        if (picture && !picture->isRenderedAt(scale))
            m_prefetcher->request(picture->requestAt(scale));
    }
}

bool PrizeShow::prepareOnePart(int id, qreal scale) const
{
    const Prize p = m_prizes.value(id);
    // The || chain stops at the first part that reports work, so one call renders at most one
    // part. A later call for the same id moves on to the next part.
    return (p.picture && p.picture->prepare(scale)) || (p.name && p.name->prepare(scale)) ||
           (p.message && p.message->prepare(scale));
}

QRectF PrizeShow::highlightRect() const
{
    // When the design has a picture frame, the highlight is that frame whichever prize is shown.
    if (const PrizeBoxItem *frame = m_elements->slotBox(PrizeBoxItem::Slot::Picture))
        return frame->mapRectToScene(frame->boxRect());
    QRectF area;
    if (m_shown) {
        const Prize p = m_prizes.value(*m_shown);
        if (p.picture)
            area |= p.picture->mapRectToScene(p.picture->pictureRect());
        if (p.name)
            area |= p.name->mapRectToScene(p.name->boxRect());
        // The message counts only while visible, that is, when the prize is shown as a win.
        if (p.message && p.message->isVisible())
            area |= p.message->mapRectToScene(p.message->boxRect());
    }
    return area;
}
