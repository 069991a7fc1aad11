#pragma once

#include "core/draw/drawrun.h"
#include "core/payload/payload.h"
#include "core/payload/peoplepayload.h"

#include <QHash>
#include <QList>
#include <QRectF>

#include <array>
#include <optional>

class ElementLayer;
class NameGridItem;
class QGraphicsScene;
class TextItem;

// A people draw on the stage: the round's participants cycle in the prize box one at a time
// (the name large, group and code below), under a caption naming the prize being given; a
// stop lands on the first winner and then shows every winner in a grid. Only the person on
// show and the next one are ever laid out, so a list of any length costs the same per frame.
class PeopleShow
{
public:
    PeopleShow(QGraphicsScene *scene, const ElementLayer *elements);
    ~PeopleShow();

    // The participants a draw cycles through; a list that comes while a draw runs waits for
    // its end.
    void setPeople(QList<Payload::Person> people);
    qsizetype count() const { return m_people.size(); }
    std::optional<Payload::Person> person(int id) const;
    // The prize name's element: names are drawn in its font and colour.
    void setNameStyle(const Payload::TextElement &record);
    void setCaption(const QString &text);
    QString caption() const { return m_caption; }
    // Places everything anew, for a design whose boxes changed.
    void relayout();
    // The cycle's pace and the slow-down's length, as the prize draw has them.
    void setTiming(int intervalMs, int slowdownMs);
    // Shows or hides everything of the people draw.
    void setShown(bool shown);
    bool isShown() const { return m_shown; }

    // The winners of the next stop ("setLuckWinners"); false (and none kept) when refused.
    bool setWinners(const QString &record);
    // False (and nothing changes) while a draw runs or when no one can be drawn.
    bool start();
    // Begins the slow-down to the first winner; false without winners that are all in the
    // list, or unless cycling.
    bool stop();
    bool cancel();
    // Back to idle after a landing: the winners stay on show.
    void reset();
    // The idle page: the caption only.
    void showIdle();
    // Forgets the people, the caption and the draw.
    void clear();
    // Steps the draw; true in the step it lands. Frames between two people make the next one
    // ready for `scale`.
    bool advance(int ms, qreal scale);

    const DrawRun &run() const { return m_run; }
    // True while the first winner of a landed draw shows alone, before the grid of all.
    bool isHolding() const { return m_holdMs > 0; }
    // The person on the card while the draw cycles, slows down or holds its first winner;
    // nothing otherwise.
    std::optional<Payload::Person> shownPerson() const;
    // The winners of the landed draw, in the window's order; empty before a landing.
    QList<int> landedIds() const { return m_landed; }
    const NameGridItem &grid() const { return *m_grid; }

    // Where the people draw shows, in scene coordinates: the design's prize box.
    QRectF area() const;
    QRectF captionRect() const;
    QRectF personRect() const;
    QRectF gridRect() const;
    // The order the draw cycles through: every person once, spread out.
    QList<int> cycleOrder() const { return m_order; }

private:
    struct Card {
        TextItem *name = nullptr;
        TextItem *detail = nullptr;
        std::optional<int> personId;
        bool prepared = false;
    };

    struct Geometry {
        QRectF area;
        QRectF caption;
        QRectF rest;
        QRectF name;
        QRectF detail;
        int namePixelSize = 0;
        int detailPixelSize = 0;
        int minimumPixelSize = 0;
    };

    Geometry geometry() const;
    void applyPeople(QList<Payload::Person> people);
    void applyPending();
    void place();
    void fill(Card &card, int personId);
    void showCard(std::optional<int> personId);
    bool prepareNext(int personId, qreal scale);
    void prepareGrid(qreal scale);
    void layOutGrid(const QList<int> &ids);
    void setCardVisible(const Card &card, bool visible);
    void showGrid();
    void hideMoving();
    Payload::TextElement style(const QString &name, const QString &text, const QRectF &at,
                               int pixelSize, bool bold) const;
    qreal depth() const;

    QGraphicsScene *m_scene;
    const ElementLayer *m_elements;
    QList<Payload::Person> m_people;
    QHash<int, qsizetype> m_indexOf;
    std::optional<QList<Payload::Person>> m_pending;
    QList<int> m_order;
    DrawRun m_run;
    std::optional<QList<int>> m_winners;
    QList<int> m_landed;
    std::optional<Payload::TextElement> m_nameStyle;
    QString m_caption;
    bool m_shown = false;
    Geometry m_geometry;
    TextItem *m_captionItem = nullptr;
    std::array<Card, 2> m_cards;
    int m_front = 0;
    NameGridItem *m_grid = nullptr;
    bool m_gridShown = false;
    bool m_gridLaidOut = false;
    int m_holdMs = 0;
};
