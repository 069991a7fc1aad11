#include "movies/peopleshow.h"

#include "data/defaultdesign.h"
#include "scene/elementlayer.h"
#include "scene/itemtypes.h"
#include "scene/namegriditem.h"
#include "scene/textitem.h"

#include <QGraphicsScene>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace
{

// Design pixels (on 1920 x 1080) below which a name in the grid stops being readable.
constexpr qreal legibleGridSize = 18;
constexpr int largestNameSize = 200;
constexpr int smallestDetailSize = 24;
// How long the first winner shows alone before the grid of all winners.
constexpr int firstWinnerHoldMs = 1500;
// People lie just above the box they appear in.
constexpr qreal peopleAboveBox = 0.5;
const QString detailGap = QStringLiteral("  ");

// Every person once, stepping through the list by a stride near the golden section that
// shares no factor with its length: neighbours in the sheet never follow each other, and no
// shuffled copy has to be kept.
QList<int> spreadOrder(const QList<Payload::Person> &people)
{
    const qint64 n = people.size();
    QList<int> order;
    if (n == 0)
        return order;
    qint64 stride = std::max<qint64>(1, qint64(std::lround(n * 0.6180339887)));
    while (std::gcd(stride, n) != 1)
        ++stride;
    order.reserve(n);
    for (qint64 i = 0; i < n; ++i)
        order << people.at((i * stride) % n).id;
    return order;
}

QString detailOf(const Payload::Person &p)
{
    QStringList parts;
    for (const QString &part : {p.group, p.code}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(detailGap);
}

} // namespace

PeopleShow::PeopleShow(QGraphicsScene *scene, const ElementLayer *elements)
    : m_scene(scene), m_elements(elements)
{
    const auto add = [this](QGraphicsItem *item) {
        item->setVisible(false);
        m_scene->addItem(item);
    };
    m_captionItem = new TextItem(style(QStringLiteral("people_caption"), {}, {}, 1, true));
    add(m_captionItem);
    for (Card &card : m_cards) {
        card.name = new TextItem(style(QStringLiteral("people_name"), {}, {}, 1, true));
        card.detail = new TextItem(style(QStringLiteral("people_detail"), {}, {}, 1, false));
        add(card.name);
        add(card.detail);
    }
    m_grid = new NameGridItem;
    add(m_grid);
}

PeopleShow::~PeopleShow()
{
    delete m_captionItem;
    for (const Card &card : m_cards) {
        delete card.name;
        delete card.detail;
    }
    delete m_grid;
}

void PeopleShow::setPeople(QList<Payload::Person> people)
{
    if (m_run.isRunning())
        m_pending = std::move(people);
    else
        applyPeople(std::move(people));
}

void PeopleShow::applyPeople(QList<Payload::Person> people)
{
    m_pending.reset();
    m_people = std::move(people);
    m_indexOf.clear();
    m_indexOf.reserve(m_people.size());
    for (qsizetype i = 0; i < m_people.size(); ++i)
        m_indexOf.insert(m_people.at(i).id, i);
    m_order = spreadOrder(m_people);
    m_run.setOrder(m_order);
    // The same id may now stand for other texts.
    for (Card &card : m_cards)
        card.personId.reset();
}

void PeopleShow::applyPending()
{
    if (m_pending)
        applyPeople(*std::move(m_pending));
}

std::optional<Payload::Person> PeopleShow::person(int id) const
{
    const auto it = m_indexOf.constFind(id);
    if (it == m_indexOf.constEnd())
        return std::nullopt;
    return m_people.at(*it);
}

// Every prize's name comes in the same style: only a new style lays the people out again.
void PeopleShow::setNameStyle(const Payload::TextElement &record)
{
    Payload::TextElement style = record;
    style.name.clear();
    style.text.clear();
    if (m_nameStyle && sameLook(*m_nameStyle, style))
        return;
    m_nameStyle = style;
    if (m_shown)
        place();
}

void PeopleShow::setCaption(const QString &text)
{
    m_caption = Payload::personText(text);
    place();
}

void PeopleShow::relayout()
{
    place();
}

void PeopleShow::setTiming(int intervalMs, int slowdownMs)
{
    m_run.setIntervalMs(intervalMs);
    m_run.setSlowdownMs(slowdownMs);
}

void PeopleShow::setShown(bool shown)
{
    m_shown = shown;
    place();
}

bool PeopleShow::setWinners(const QString &record)
{
    m_winners = Payload::parseWinnerIds(record);
    return m_winners.has_value();
}

bool PeopleShow::start()
{
    if (m_run.isRunning() || m_order.isEmpty())
        return false;
    m_landed.clear();
    m_gridShown = false;
    m_gridLaidOut = false;
    m_holdMs = 0;
    m_winners.reset();
    // Each draw starts somewhere else in the list.
    const auto from = QRandomGenerator::global()->bounded(qint64(m_order.size()));
    m_run.idleOn(m_order.at(from));
    m_run.start(m_order);
    place();
    showCard(m_run.shownId());
    return true;
}

bool PeopleShow::stop()
{
    const bool known = m_winners && std::all_of(m_winners->cbegin(), m_winners->cend(),
                                                [this](int id) { return m_indexOf.contains(id); });
    if (!known || !m_run.stop(m_winners->first())) {
        m_winners.reset();
        return false;
    }
    m_gridLaidOut = false;
    return true;
}

bool PeopleShow::cancel()
{
    if (!m_run.cancel())
        return false;
    m_winners.reset();
    showIdle();
    applyPending();
    return true;
}

void PeopleShow::reset()
{
    if (m_holdMs > 0) {
        m_holdMs = 0;
        showGrid();
    }
    m_run.reset();
    applyPending();
}

void PeopleShow::showIdle()
{
    m_gridShown = false;
    m_holdMs = 0;
    m_run.idleOn(std::nullopt);
    place();
}

void PeopleShow::clear()
{
    m_run.reset();
    m_run.idleOn(std::nullopt);
    applyPeople({});
    m_winners.reset();
    m_landed.clear();
    m_caption.clear();
    m_gridShown = false;
    m_holdMs = 0;
    m_grid->clear();
    place();
}

bool PeopleShow::advance(int ms, qreal scale)
{
    if (m_holdMs > 0 && ms > 0) {
        m_holdMs = std::max(0, m_holdMs - ms);
        if (m_holdMs == 0)
            showGrid();
    }
    const DrawRun::Step step = m_run.advance(ms);
    const auto next = m_run.nextId();
    if (step.shownChanged)
        showCard(m_run.shownId());
    else if (!(next && prepareNext(*next, scale)) && m_run.state() == DrawRun::State::SlowingDown)
        prepareGrid(scale);
    if (!step.landed)
        return false;
    m_landed = *m_winners;
    m_winners.reset();
    if (!m_gridLaidOut)
        layOutGrid(m_landed);
    // The first winner has just come up on the card; with others, it stays alone a moment.
    if (m_landed.size() > 1)
        m_holdMs = firstWinnerHoldMs;
    else
        showGrid();
    applyPending();
    return true;
}

std::optional<Payload::Person> PeopleShow::shownPerson() const
{
    if (!(m_run.isRunning() || isHolding()) || !m_run.shownId())
        return std::nullopt;
    return person(*m_run.shownId());
}

QRectF PeopleShow::area() const
{
    return m_geometry.area;
}

QRectF PeopleShow::captionRect() const
{
    return m_captionItem->isVisible() ? m_captionItem->sceneBoundingRect() : QRectF();
}

QRectF PeopleShow::personRect() const
{
    return m_geometry.name.united(m_geometry.detail);
}

QRectF PeopleShow::gridRect() const
{
    return m_gridShown ? m_geometry.rest : QRectF();
}

// The design's prize box; without one, the prize parts' boxes together; without those, the
// middle of the stage. A caption takes a band at its top.
PeopleShow::Geometry PeopleShow::geometry() const
{
    Geometry g;
    const auto sceneRectOf = [](const PrizeBoxItem *box) {
        return box ? box->mapRectToScene(box->boxRect()) : QRectF();
    };
    g.area = sceneRectOf(m_elements->slotBox(PrizeBoxItem::Slot::Panel));
    if (g.area.isEmpty()) {
        for (const auto slot :
             {PrizeBoxItem::Slot::Picture, PrizeBoxItem::Slot::Name, PrizeBoxItem::Slot::Message})
            g.area |= sceneRectOf(m_elements->slotBox(slot));
    }
    const QRectF stage = m_scene->sceneRect();
    if (g.area.isEmpty())
        g.area = stage.adjusted(stage.width() * 0.15, stage.height() * 0.15, -stage.width() * 0.15,
                                -stage.height() * 0.15);
    const qreal screenShare = stage.height() > 0 ? stage.height() / 1080 : 1;
    g.minimumPixelSize = std::max(10, int(std::lround(legibleGridSize * screenShare)));
    g.rest = g.area;
    if (!m_caption.isEmpty()) {
        const qreal band = std::clamp(g.area.height() * 0.11, 48 * screenShare, 110 * screenShare);
        g.caption = QRectF(g.area.topLeft(), QSizeF(g.area.width(), band));
        g.rest.setTop(g.caption.bottom());
    }
    const QRectF &r = g.rest;
    g.name = QRectF(r.left(), r.top() + r.height() * 0.12, r.width(), r.height() * 0.5);
    g.detail = QRectF(r.left(), g.name.bottom(), r.width(), r.height() * 0.24);
    g.namePixelSize = std::clamp(int(g.name.height() * 0.6), g.minimumPixelSize,
                                 int(largestNameSize * screenShare));
    g.detailPixelSize = std::max(g.minimumPixelSize,
                                 std::min(std::max(int(g.namePixelSize * 0.4), smallestDetailSize),
                                          int(g.detail.height() * 0.6)));
    return g;
}

qreal PeopleShow::depth() const
{
    qreal z = 0;
    for (const auto slot : {PrizeBoxItem::Slot::Panel, PrizeBoxItem::Slot::Picture,
                            PrizeBoxItem::Slot::Name, PrizeBoxItem::Slot::Message}) {
        if (const PrizeBoxItem *box = m_elements->slotBox(slot))
            z = std::max(z, box->zValue());
    }
    return z + peopleAboveBox;
}

Payload::TextElement PeopleShow::style(const QString &name, const QString &text, const QRectF &at,
                                       int pixelSize, bool bold) const
{
    Payload::TextElement e;
    if (m_nameStyle) {
        e = *m_nameStyle;
    } else {
        e.font = {DefaultDesign::fontFamily, QStringLiteral("0xFFE082"), 64, true, false, false};
        e.bgColor = QStringLiteral("0x000000");
        e.borderType = QStringLiteral("box");
    }
    e.name = name;
    e.text = text;
    e.x = int(std::lround(at.x()));
    e.y = int(std::lround(at.y()));
    e.font.size = pixelSize;
    e.font.bold = bold && e.font.bold;
    e.font.underline = false;
    return e;
}

// Everything where the geometry of now puts it, shown as the draw's state says.
void PeopleShow::place()
{
    m_geometry = geometry();
    const Geometry &g = m_geometry;
    // A grid not yet shown is laid out again in the new box.
    if (!m_gridShown)
        m_gridLaidOut = false;
    const qreal z = depth();
    const bool captionShown = m_shown && !m_caption.isEmpty();
    if (captionShown) {
        m_captionItem->setRecord(style(QStringLiteral("people_caption"), m_caption, g.caption,
                                       int(g.caption.height() * 0.6), true));
        m_captionItem->setFrame(g.caption.size());
        m_captionItem->setZValue(z);
    }
    m_captionItem->setVisible(captionShown);
    for (Card &card : m_cards) {
        card.name->setFrame(g.name.size());
        card.detail->setFrame(g.detail.size());
        card.personId.reset();
    }
    m_grid->setZValue(z);
    m_grid->setPos(g.rest.topLeft());
    if (m_run.isRunning() || isHolding())
        showCard(m_run.shownId());
    else
        hideMoving();
    m_grid->setVisible(m_shown && m_gridShown);
    // The prize picture's frame would lie under the names as a blank card.
    if (PrizeBoxItem *frame = m_elements->slotBox(PrizeBoxItem::Slot::Picture))
        frame->setVisible(!m_shown);
}

void PeopleShow::fill(Card &card, int personId)
{
    const auto p = person(personId);
    const Geometry &g = m_geometry;
    const qreal z = depth();
    card.personId = personId;
    card.name->setRecord(style(QStringLiteral("people_name"), p ? p->name : QString(), g.name,
                               g.namePixelSize, true));
    card.name->setZValue(z);
    Payload::TextElement detail =
        style(QStringLiteral("people_detail"), p ? detailOf(*p) : QString(), g.detail,
              g.detailPixelSize, false);
    // One background box, the name's, is enough.
    detail.bgAlpha = 0;
    detail.borderNum = 0;
    card.detail->setRecord(detail);
    card.detail->setZValue(z);
}

void PeopleShow::setCardVisible(const Card &card, bool visible)
{
    card.name->setVisible(visible && m_shown);
    card.detail->setVisible(visible && m_shown && !card.detail->record().text.isEmpty());
}

void PeopleShow::showCard(std::optional<int> personId)
{
    if (!personId) {
        hideMoving();
        return;
    }
    const int back = 1 - m_front;
    if (m_cards[m_front].personId != personId) {
        if (m_cards[back].personId != personId)
            fill(m_cards[back], *personId);
        setCardVisible(m_cards[m_front], false);
        m_front = back;
    }
    setCardVisible(m_cards[m_front], true);
}

// One piece of work a frame: the next person's texts, then its name, then its detail; true
// when there was some.
bool PeopleShow::prepareNext(int personId, qreal scale)
{
    Card &card = m_cards[1 - m_front];
    if (card.personId != personId) {
        fill(card, personId);
        return true;
    }
    return card.name->prepare(scale) || card.detail->prepare(scale);
}

// The winners are known from the stop on: the grid is laid out and rendered in frames of the
// slow-down that have nothing else to do, so that the landing costs no more than any frame.
void PeopleShow::prepareGrid(qreal scale)
{
    if (!m_winners)
        return;
    if (!m_gridLaidOut)
        layOutGrid(*m_winners);
    else
        m_grid->prepare(scale);
}

void PeopleShow::layOutGrid(const QList<int> &ids)
{
    QList<NameGrid::Entry> entries;
    for (int id : ids) {
        if (const auto p = person(id))
            entries.append({p->name, p->group, p->code});
    }
    const Geometry &g = m_geometry;
    const Payload::Font font = style({}, {}, {}, g.namePixelSize, true).font;
    m_grid->setEntries(entries, font, g.rest.size(), g.minimumPixelSize, g.namePixelSize);
    m_gridLaidOut = true;
}

void PeopleShow::hideMoving()
{
    for (const Card &card : m_cards)
        setCardVisible(card, false);
}

void PeopleShow::showGrid()
{
    m_gridShown = true;
    hideMoving();
    m_grid->setVisible(m_shown);
}
