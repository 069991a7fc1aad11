#pragma once

#include "core/payload/payload.h"
#include "scene/prizeboxitem.h"

#include <QHash>
#include <QList>
#include <QRectF>

#include <optional>

class PictureItem;
class PicturePrefetcher;
class QGraphicsItem;
class QGraphicsScene;
class ElementLayer;
class TextItem;

// The prizes on the stage: each prize's picture, name and message ("vbAddJpImg",
// "vbAddJpTxt", "vbAddMsgTxt"), placed in the prize boxes of the design, one prize shown at a
// time. A prize is known by the number after its record name's prefix ("ImgLst_12" is 12).
class PrizeShow
{
public:
    struct Prize {
        PictureItem *picture = nullptr;
        TextItem *name = nullptr;
        TextItem *message = nullptr;
    };

    PrizeShow(QGraphicsScene *scene, const ElementLayer *elements, PicturePrefetcher *prefetcher)
        : m_scene(scene), m_elements(elements), m_prefetcher(prefetcher)
    {
    }
    ~PrizeShow();

    // Each is ignored when the record's name carries no usable prize id.
    void putPicture(const Payload::ImageElement &record);
    void putName(const Payload::TextElement &record);
    void putMessage(const Payload::TextElement &record);
    void clear();

    // Shows the prize (hiding the one shown before) without its message, which congratulates
    // and so belongs to a won prize only; an unknown id or nothing shows none.
    void show(std::optional<int> id);
    // Shows the prize with its message: for a recorded win that has landed.
    void showWin(int id);
    std::optional<int> shownId() const { return m_shown; }
    bool showsWin() const { return m_shown && m_withMessage; }
    bool contains(int id) const { return m_prizes.contains(id); }
    Prize prize(int id) const { return m_prizes.value(id); }
    qsizetype count() const { return m_prizes.size(); }

    // Starts decoding the pictures of these prizes for drawing at `scale`.
    void prefetch(const QList<int> &ids, qreal scale) const;
    // Renders one part of the prize that is not yet at hand for `scale`, so that showing it
    // later costs no more than any frame; true when it did some work.
    bool prepareOnePart(int id, qreal scale) const;
    // What the winner's highlight goes around, in scene coordinates: the picture's frame, or
    // else the shown prize's parts.
    QRectF highlightRect() const;

    // The prize id of a record name such as "JpLst_12"; nothing when there is none.
    static std::optional<int> idOf(const QString &recordName);

private:
    void putText(const Payload::TextElement &record, TextItem *Prize::*part,
                 PrizeBoxItem::Slot slot);
    void place(QGraphicsItem *item, PrizeBoxItem::Slot slot, qreal depth);
    void setShown(const Prize &prize, bool shown);
    void showParts(std::optional<int> id, bool withMessage);

    QGraphicsScene *m_scene;
    const ElementLayer *m_elements;
    PicturePrefetcher *m_prefetcher;
    QHash<int, Prize> m_prizes;
    std::optional<int> m_shown;
    bool m_withMessage = false;
};
