#include "movies/stagemovie.h"

#include "app/appcontext.h"
#include "movies/animationclock.h"
#include "movies/items/backgrounditem.h"
#include "movies/items/celebrationitem.h"
#include "movies/items/picturedecode.h"
#include "movies/items/scrolltextitem.h"
#include "movies/items/toolbaritem.h"
#include "movies/prizeshow.h"
#include "movies/stageelements.h"
#include "movies/stageview.h"

#include <QGraphicsScene>
#include <QPixmapCache>
#include <QRandomGenerator>

namespace {

constexpr int defaultSlowdownMs = 3200;
// Pictures decoded ahead of the one on show while a draw cycles.
constexpr int prefetchCount = 6;
// Room for the rendered looks of a full-screen stage at 3840 x 2160 and its prizes.
constexpr int pixmapCacheKb = 192 * 1024;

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

StageMovie::StageMovie(const MovieFile &file, QWidget *parent)
    : Movie(parent),
      m_scene(new QGraphicsScene(this)),
      m_view(new StageView(m_scene, parent)),
      m_clock(new AnimationClock(this)),
      m_prefetcher(std::make_unique<PicturePrefetcher>()),
      m_elements(std::make_unique<StageElements>(m_scene)),
      m_prizes(std::make_unique<PrizeShow>(m_scene, m_elements.get(), m_prefetcher.get())),
      m_background(new BackgroundItem),
      m_celebration(new CelebrationItem)
{
    QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), pixmapCacheKb));
    m_view->setAccessibleName(QStringLiteral("StageMovie"));
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_scene->addItem(m_background);
    m_scene->addItem(m_celebration);
    m_scene->setSceneRect(m_background->boundingRect());
    m_celebration->setColors(QColor(file.setting(QStringLiteral("highlight"))),
                             colorList(file.setting(QStringLiteral("confetti"))));
    bool ok = false;
    m_slowdownMs = file.setting(QStringLiteral("slowdown_ms")).toInt(&ok);
    if (!ok || m_slowdownMs <= 0)
        m_slowdownMs = defaultSlowdownMs;
    m_run.setSlowdownMs(m_slowdownMs);
    connect(m_clock, &AnimationClock::advanced, this, &StageMovie::tick);
}

StageMovie::~StageMovie()
{
    // Prize items first: they are placed by the boxes the elements own.
    m_prizes.reset();
    m_elements.reset();
    delete m_view;
}

QWidget *StageMovie::widget()
{
    return m_view;
}

const QHash<QString, StageMovie::Handler> &StageMovie::handlers()
{
    static const QHash<QString, Handler> table{
        {QStringLiteral("getIsOk"), &StageMovie::answerReady},
        {QStringLiteral("ClsPage"), &StageMovie::clearPage},
        {QStringLiteral("vbAddJpBox"), &StageMovie::putPrizeBox},
        {QStringLiteral("vbAddTxt"), &StageMovie::putText},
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
        {QStringLiteral("setAsStopLuck"), &StageMovie::stopDraw},
        {QStringLiteral("setAsCancelLuck"), &StageMovie::cancelDraw},
        {QStringLiteral("setChangAsSound"), &StageMovie::setSound},
    };
    return table;
}

void StageMovie::setVariable(const QString &name, const QString &value)
{
    if (const auto it = handlers().constFind(name); it != handlers().constEnd())
        (this->**it)(value);
}

std::optional<int> StageMovie::shownPrizeId() const
{
    return m_prizes->shownId();
}

void StageMovie::answerReady(const QString &)
{
    emit command(QStringLiteral("loadok"), QStringLiteral("yes"));
    // Content is asked for once; a repeated question only hears that the stage is loaded.
    if (!m_contentAsked) {
        m_contentAsked = true;
        emit command(QStringLiteral("okobj"), QString());
    }
}

void StageMovie::clearPage(const QString &)
{
    if (m_run.isRunning())
        emit command(QStringLiteral("setlucktype"), QStringLiteral("no"));
    m_celebration->clear();
    m_prizes->clear();
    m_elements->clear();
    const int interval = m_run.intervalMs();
    m_run = DrawRun();
    m_run.setIntervalMs(interval);
    m_run.setSlowdownMs(m_slowdownMs);
    m_order.clear();
    updateClock();
}

void StageMovie::putPrizeBox(const QString &value)
{
    if (const auto record = Payload::parsePrizeBox(value))
        m_elements->putPrizeBox(*record);
}

void StageMovie::putText(const QString &value)
{
    if (const auto record = Payload::parseText(value))
        m_elements->putText(*record);
}

void StageMovie::putImage(const QString &value)
{
    if (auto record = Payload::parseImage(value)) {
        record->path = toHostSeparators(record->path);
        m_elements->putImage(*record);
    }
}

void StageMovie::putScrollText(const QString &value)
{
    if (const auto record = Payload::parseScrollText(value))
        m_elements->putScrollText(*record);
    updateClock();
}

void StageMovie::putToolbar(const QString &value)
{
    const auto record = Payload::parseToolbar(value);
    if (!record)
        return;
    ToolbarItem *toolbar = m_elements->putToolbar(*record);
    connect(toolbar, &ToolbarItem::triggered, this, &StageMovie::toolbarCommand,
            Qt::UniqueConnection);
    syncToolbars();
}

void StageMovie::setBackgroundColor(const QString &value)
{
    const auto record = Payload::parseBackgroundColor(value);
    if (!record)
        return;
    m_background->setColor(*record);
    m_scene->setSceneRect(m_background->boundingRect());
    m_view->setBandColor(m_background->color());
    m_view->fit();
}

void StageMovie::setBackgroundImage(const QString &value)
{
    if (const auto record = Payload::parseBackgroundImage(value))
        m_background->setPicture(*record);
}

// The stage fills the screen: the view already fits the design to whatever size it is given.
void StageMovie::setScreenSize(const QString &)
{
    m_view->fit();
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
    if (const auto record = Payload::parseText(value))
        m_prizes->putName(*record);
}

void StageMovie::putPrizeMessage(const QString &value)
{
    if (const auto record = Payload::parseText(value))
        m_prizes->putMessage(*record);
}

void StageMovie::setOrder(const QString &value)
{
    m_order = Payload::parseIds(value);
    m_run.setOrder(m_order);
    if (!m_run.isRunning())
        showPrize(m_run.shownId());
    prefetchAhead();
}

void StageMovie::setSpeed(const QString &value)
{
    bool ok = false;
    const int speed = value.trimmed().toInt(&ok);
    if (ok)
        m_run.setIntervalMs(cycleIntervalMs(speed));
}

void StageMovie::setRandomArray(const QString &value)
{
    m_randomArray = Payload::parseIds(value);
}

void StageMovie::startDraw(const QString &)
{
    if (!m_run.start(m_randomArray))
        return; // already running, or nothing to pick from
    m_celebration->anticipate(m_prizes->highlightRect());
    emit command(QStringLiteral("setlucktype"), QStringLiteral("yes"));
    prefetchAhead();
    syncToolbars();
    updateClock();
}

void StageMovie::stopDraw(const QString &)
{
    if (m_run.stop(m_random ? *m_random : *QRandomGenerator::global()))
        syncToolbars();
}

void StageMovie::cancelDraw(const QString &)
{
    if (!m_run.cancel())
        return;
    m_celebration->clear();
    emit command(QStringLiteral("setlucktype"), QStringLiteral("no"));
    syncToolbars();
    updateClock();
}

void StageMovie::setSound(const QString &value)
{
    m_soundOn = value.trimmed() != QLatin1String("no");
    syncToolbars();
}

void StageMovie::tick(int ms)
{
    for (ScrollTextItem *scroll : m_elements->scrollTexts())
        scroll->advance(ms);
    const DrawRun::Step step = m_run.advance(ms);
    if (step.shownChanged) {
        showPrize(m_run.shownId());
        prefetchAhead();
    } else if (const auto next = m_run.nextId()) {
        // Frames between two prizes make the next one ready, a part at a time.
        m_prizes->prepareOnePart(*next, m_view->deviceScale());
    }
    if (step.landed)
        land();
    m_celebration->advance(ms);
    updateClock();
}

void StageMovie::showPrize(std::optional<int> id)
{
    m_prizes->show(id);
}

void StageMovie::prefetchAhead()
{
    if (m_order.isEmpty())
        return;
    const qsizetype n = m_order.size();
    const qsizetype at = std::max<qsizetype>(0, m_order.indexOf(m_prizes->shownId().value_or(0)));
    QList<int> ahead;
    for (qsizetype i = 1; i <= std::min<qsizetype>(prefetchCount, n); ++i)
        ahead << m_order.at((at + i) % n);
    m_prizes->prefetch(ahead, m_view->deviceScale());
}

void StageMovie::land()
{
    const int winner = *m_run.winner();
    showPrize(winner);
    m_celebration->celebrate(m_prizes->highlightRect());
    syncToolbars();
    emit command(QStringLiteral("getluck"), QString::number(winner));
    emit command(QStringLiteral("setlucktype"), QStringLiteral("no"));
}

void StageMovie::toolbarCommand(const QString &command, const QString &args)
{
    if (command == QLatin1String("nextjx")) {
        // On to the next round: the winner stays on show without its highlight.
        m_celebration->clear();
        m_run.reset();
        syncToolbars();
        updateClock();
    }
    emit this->command(command, args);
}

void StageMovie::syncToolbars()
{
    ToolbarItem::DrawPhase phase = ToolbarItem::DrawPhase::Idle;
    switch (m_run.state()) {
    case DrawRun::State::Cycling: phase = ToolbarItem::DrawPhase::Cycling; break;
    case DrawRun::State::SlowingDown: phase = ToolbarItem::DrawPhase::SlowingDown; break;
    case DrawRun::State::Landed: phase = ToolbarItem::DrawPhase::Landed; break;
    case DrawRun::State::Idle: break;
    }
    for (ToolbarItem *toolbar : m_elements->toolbars()) {
        toolbar->setDrawPhase(phase);
        toolbar->setSoundOn(m_soundOn);
    }
}

// The clock runs only while something moves: a draw, the burst, or a scrolling text.
void StageMovie::updateClock()
{
    bool moving = m_run.isRunning() || m_celebration->isAnimating();
    for (const ScrollTextItem *scroll : m_elements->scrollTexts())
        moving = moving || scroll->isMoving();
    m_clock->setRunning(moving);
}
