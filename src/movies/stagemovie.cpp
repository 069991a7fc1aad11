/*
 * Sets up and tears down the stage and carries out the window's variables other than the draw's.
 * The constructor builds the scene, the view, the clock and the owned shows, then puts the
 * background, the burst and the notice into the scene. setVariable looks each name up in one
 * static table and hands the raw value to the matching member, and unknown names are dropped. Most
 * handlers parse their value with Payload and do nothing when parsing fails. clearPage wipes the
 * page and the draw but keeps the speed and the slowdown.
 */
#include "movies/stagemovie.h"
#include "core/files/files.h"

#include "movies/peopleshow.h"
#include "movies/prizeshow.h"
#include "movies/stageaccessible.h"
#include "movies/stageview.h"
#include "scene/animationclock.h"
#include "scene/backgrounditem.h"
#include "scene/celebrationitem.h"
#include "scene/elementlayer.h"
#include "scene/noticeitem.h"
#include "scene/picturedecode.h"
#include "scene/rendercache.h"
#include "scene/textitem.h"
#include "scene/toolbaritem.h"
#include "ui/session.h"

#include <QGraphicsScene>

namespace
{

// Used when the file's slowdown_ms setting is missing, is not a number, or is zero or less.
constexpr int defaultSlowdownMs = 3200;

// Splits on commas, skipping empty parts and any name QColor cannot read; for example "red,
// ,#zz0000,#00ff00" gives red and green, and empty text gives no colours.
QList<QColor> colorList(const QString &text)
{
    QList<QColor> colors;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QColor c(part.trimmed());
        if (c.isValid())
            colors << c;
    }
    return colors;
}

} // namespace

// Members are built in the header's declaration order. That order puts m_elements and m_prefetcher
// before m_prizes and m_people, which take them, so moving fields in the header can hand these a
// pointer that is not built yet.
StageMovie::StageMovie(const MovieFile &file, QWidget *parent)
    : Movie(parent), m_scene(new QGraphicsScene(this)), m_view(new StageView(m_scene, parent)),
      m_clock(new AnimationClock(this)), m_prefetcher(std::make_unique<PicturePrefetcher>()),
      m_elements(std::make_unique<ElementLayer>(m_scene)),
      m_prizes(std::make_unique<PrizeShow>(m_scene, m_elements.get(), m_prefetcher.get())),
      m_people(std::make_unique<PeopleShow>(m_scene, m_elements.get())),
      m_background(new BackgroundItem), m_celebration(new CelebrationItem), m_notice(new NoticeItem)
{
    RenderCache::reserveRoom();
    m_view->setAccessibleName(QStringLiteral("StageMovie"));
    StageAccessible::attach(m_view, this);
    // Items here move on every frame, so the scene keeps no spatial index to update.
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_scene->addItem(m_background);
    m_scene->addItem(m_celebration);
    m_scene->addItem(m_notice);
    // The scene takes the background's bounds; setBackgroundColor sets it again when those change.
    m_scene->setSceneRect(m_background->boundingRect());
    m_celebration->setColors(QColor(file.setting(QStringLiteral("highlight"))),
                             colorList(file.setting(QStringLiteral("confetti"))));
    bool ok = false;
    m_slowdownMs = file.setting(QStringLiteral("slowdown_ms")).toInt(&ok);
    if (!ok || m_slowdownMs <= 0)
        m_slowdownMs = defaultSlowdownMs;
    m_run.setSlowdownMs(m_slowdownMs);
    // Each clock advance drives tick, and updateClock decides when the clock runs at all.
    connect(m_clock, &AnimationClock::advanced, this, &StageMovie::tick);
    // After every refit of the view, the background's coverage and the cache room follow the new
    // size.
    connect(m_view, &StageView::fitted, this, &StageMovie::coverScreen);
}

StageMovie::~StageMovie()
{
    // Prize items first: they are placed by the boxes the elements own.
    m_prizes.reset();
    m_people.reset();
    m_elements.reset();
    // The view is parented to the window widget rather than to this object. It is deleted here by
    // hand, and the QPointer is null if that widget already destroyed it.
    delete m_view;
}

QWidget *StageMovie::widget()
{
    return m_view;
}

const QHash<QString, StageMovie::Handler> &StageMovie::handlers()
{
    // Built once on first use and shared by every stage; each window name maps to the member that
    // handles its value.
    static const QHash<QString, Handler> table{
        {QStringLiteral("getIsOk"), &StageMovie::answerReady},
        {QStringLiteral("ClsPage"), &StageMovie::clearPage},
        {QStringLiteral("vbAddJpBox"), &StageMovie::putPrizeBox},
        {QStringLiteral("vbAddTxt"), &StageMovie::putText},
        {QStringLiteral("delObj"), &StageMovie::removeElement},
        {QStringLiteral("vbAddImg"), &StageMovie::putImage},
        {QStringLiteral("vbAddStxt"), &StageMovie::putScrollText},
        {QStringLiteral("vbAddToolbar"), &StageMovie::putToolbar},
        {QStringLiteral("setAsBgColor"), &StageMovie::setBackgroundColor},
        {QStringLiteral("setAsBgImg"), &StageMovie::setBackgroundImage},
        {QStringLiteral("autoSize"), &StageMovie::setScreenSize},
        {QStringLiteral("vbAddJpImg"), &StageMovie::putPrizePicture},
        {QStringLiteral("vbAddJpTxt"), &StageMovie::putPrizeName},
        {QStringLiteral("vbAddMsgTxt"), &StageMovie::putPrizeMessage},
        {QStringLiteral("vbAddLstArr"), &StageMovie::setOrder},
        {QStringLiteral("vbAddSpeed"), &StageMovie::setSpeed},
        {QStringLiteral("vbAddRndArr"), &StageMovie::setRandomArray},
        {QStringLiteral("setAsStartLuck"), &StageMovie::startDraw},
        {QStringLiteral("setLuckWinner"), &StageMovie::setWinner},
        {QStringLiteral("setAsStopLuck"), &StageMovie::stopDraw},
        {QStringLiteral("setAsCancelLuck"), &StageMovie::cancelDraw},
        {QStringLiteral("setChangAsSound"), &StageMovie::setSound},
        {QStringLiteral("vbShowNotice"), &StageMovie::showNotice},
        {QStringLiteral("vbPeopleList"), &StageMovie::setPeopleList},
        {QStringLiteral("vbPeopleMode"), &StageMovie::setPeopleMode},
        {QStringLiteral("vbPeopleCaption"), &StageMovie::setPeopleCaption},
        {QStringLiteral("setLuckWinners"), &StageMovie::setPeopleWinners},
    };
    return table;
}

void StageMovie::setVariable(const QString &name, const QString &value)
{
    // handlers() always returns the same static table, so the found iterator and constEnd() belong
    // to the same container.
    if (const auto it = handlers().constFind(name); it != handlers().constEnd())
        (this->**it)(value);
}

std::optional<int> StageMovie::shownPrizeId() const
{
    return m_prizes->shownId();
}

void StageMovie::answerReady(const QString &)
{
    // Answered every time the window asks.
    emit command(QStringLiteral("loadok"), QStringLiteral("yes"));
    // Content is asked for once; a repeated question only hears that the stage is loaded.
    if (!m_contentAsked) {
        m_contentAsked = true;
        emit command(QStringLiteral("okobj"), QString());
    }
}

void StageMovie::clearPage(const QString &)
{
    // Tells the window a running draw is over before its state is wiped.
    if (activeRun().isRunning())
        emit command(QStringLiteral("setlucktype"), QStringLiteral("no"));
    m_celebration->clear();
    m_notice->clear();
    m_prizes->clear();
    m_people->clear();
    m_elements->clear();
    // A fresh DrawRun drops the order, the winner and the state, but the speed set earlier and the
    // file's slowdown carry over.
    const int interval = m_run.intervalMs();
    m_run = DrawRun();
    m_run.setIntervalMs(interval);
    m_run.setSlowdownMs(m_slowdownMs);
    m_order.clear();
    m_randomArray.clear();
    m_drawable.clear();
    m_arrayKnown = false;
    m_cycle.clear();
    // Full screen stays off until "autoSize" comes again, so coverScreen below gives the
    // background an empty coverage.
    m_fullScreen = false;
    coverScreen();
    updateClock();
}

void StageMovie::putPrizeBox(const QString &value)
{
    if (const auto record = Payload::parsePrizeBox(value)) {
        m_elements->putPrizeBox(*record);
        // The people draw lays itself out in the design's prize box, so it follows every new box.
        m_people->relayout();
    }
}

void StageMovie::putText(const QString &value)
{
    if (const auto record = Payload::parseText(value))
        m_elements->putText(*record);
}

// Texts only: the tool strips and tickers stay wired to the stage for its whole life.
void StageMovie::removeElement(const QString &value)
{
    const QString name = value.trimmed();
    // Names of other kinds of items, tool strips and tickers among them, are ignored.
    if (qgraphicsitem_cast<TextItem *>(m_elements->item(name)))
        m_elements->remove(name);
}

void StageMovie::putImage(const QString &value)
{
    if (auto record = Payload::parseImage(value)) {
        // Turns the path's separators into the host's before the layer loads the picture.
        record->path = toHostSeparators(record->path);
        m_elements->putImage(*record);
    }
}

void StageMovie::putScrollText(const QString &value)
{
    if (const auto record = Payload::parseScrollText(value))
        m_elements->putScrollText(*record);
    // Runs even when parsing failed, so the clock starts as soon as any ticker moves.
    updateClock();
}

void StageMovie::putToolbar(const QString &value)
{
    const auto record = Payload::parseToolbar(value);
    if (!record)
        return;
    ToolbarItem *toolbar = m_elements->putToolbar(*record);
    // UniqueConnection keeps a tool strip the layer hands back again from delivering each command
    // twice.
    connect(toolbar, &ToolbarItem::triggered, this, &StageMovie::toolbarCommand,
            Qt::UniqueConnection);
    // A new strip takes the current draw phase and sound state at once.
    syncToolbars();
}

void StageMovie::setBackgroundColor(const QString &value)
{
    const auto record = Payload::parseBackgroundColor(value);
    if (!record)
        return;
    m_background->setColor(*record);
    m_scene->setSceneRect(m_background->boundingRect());
    // The view's bands take the background colour, and the view refits to the new scene size.
    m_view->setBandColor(m_background->color());
    m_view->fit();
}

void StageMovie::setBackgroundImage(const QString &value)
{
    if (const auto record = Payload::parseBackgroundImage(value))
        m_background->setPicture(*record);
}

// A full-screen stage: the view fits the design to whatever size the screen is, and the
// background fills the whole screen.
void StageMovie::setScreenSize(const QString &)
{
    m_fullScreen = true;
    m_view->fit();
    coverScreen();
}

void StageMovie::coverScreen()
{
    // Room is sized in device pixels: a 1920×1080 viewport at ratio 1.5 asks for 2880×1620.
    RenderCache::reserveRoom(m_view->viewport()->size() * m_view->devicePixelRatioF());
    // An empty rect means the background covers only the design's own area.
    m_background->setCoverage(m_fullScreen ? m_view->shownArea() : QRectF());
}

void StageMovie::putPrizePicture(const QString &value)
{
    if (auto record = Payload::parseImage(value)) {
        record->path = toHostSeparators(record->path);
        m_prizes->putPicture(*record);
    }
}

void StageMovie::putPrizeName(const QString &value)
{
    if (const auto record = Payload::parseText(value)) {
        m_prizes->putName(*record);
        // People names on the card share the prize name's style.
        m_people->setNameStyle(*record);
    }
}

void StageMovie::putPrizeMessage(const QString &value)
{
    if (const auto record = Payload::parseText(value))
        m_prizes->putMessage(*record);
}

// The headline on the first line, the text on the lines after it; empty takes it away.
void StageMovie::showNotice(const QString &value)
{
    // Only the first newline splits: "Prize\nline one\nline two" gives the headline "Prize" and
    // the text "line one\nline two", and with no newline the whole value is the headline and the
    // text is empty.
    const qsizetype br = value.indexOf(QLatin1Char('\n'));
    const QString headline = br < 0 ? value : value.left(br);
    const QString text = br < 0 ? QString() : value.mid(br + 1);
    m_notice->setNotice(headline, text, m_scene->sceneRect());
}
