#pragma once

#include "scene/itemstyle.h"
#include "scene/itemtypes.h"
#include "scene/rendercache.h"

#include <QGraphicsItem>

// A notice across the middle of the stage: a headline and a line or two under it on a calm,
// dark band, readable from the back of a hall, in place of a dialog over the audience's
// screen. It celebrates nothing: no highlight colour, no motion.
class NoticeItem : public QGraphicsItem
{
public:
    enum { Type = ItemType::Notice };

    NoticeItem();

    // Shows the notice centred in `area` (scene coordinates); an empty headline hides it.
    void setNotice(const QString &headline, const QString &text, const QRectF &area);
    void clear();

    bool isShowing() const { return !m_headline.isEmpty(); }
    QString headline() const { return m_headline; }
    QString text() const { return m_text; }
    // The band, in scene coordinates.
    QRectF bandRect() const { return mapRectToScene(m_band); }

    QRectF boundingRect() const override { return m_bounds; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return Type; }

private:
    void relayout(const QRectF &area);
    void render(QPainter &painter) const;

    QString m_headline;
    QString m_text;
    QFont m_headlineFont;
    QFont m_textFont;
    ItemStyle::TextLayout m_headlineLayout;
    ItemStyle::TextLayout m_textLayout;
    QRectF m_band;
    QRectF m_bounds;
    RenderCache m_cache;
};
