// The stage's draws: the prize order and speed, start, stop and cancel, the clock's ticks,
// the landing and the tool strip.
#include "movies/stagemovie.h"

#include "movies/peopleshow.h"
#include "movies/prizeshow.h"
#include "scene/animationclock.h"
#include "scene/celebrationitem.h"
#include "scene/elementlayer.h"
#include "scene/noticeitem.h"
#include "scene/scrolltextitem.h"
#include "scene/toolbaritem.h"

namespace
{

// Pictures decoded ahead of the one on show while a draw cycles.
constexpr int prefetchCount = 6;

} // namespace

void StageMovie::setOrder(const QString &value)
{
    m_order = Payload::parseIds(value);
    if (!m_run.isRunning() && !m_prizes->showsWin())
        showIdlePage();
    else
        updateCycle();
    prefetchAhead();
}

void StageMovie::setSpeed(const QString &value)
{
    bool ok = false;
    const int speed = value.trimmed().toInt(&ok);
    if (ok)
        m_run.setIntervalMs(cycleIntervalMs(speed));
}

// A prize the array leaves out can no longer be won, so it leaves the cycle; a running draw
// keeps its cycle until it ends.
void StageMovie::setRandomArray(const QString &value)
{
    m_randomArray = Payload::parseIds(value);
    m_drawable = QSet<int>(m_randomArray.cbegin(), m_randomArray.cend());
    m_arrayKnown = true;
    if (m_run.isRunning())
        return;
    if (!m_prizes->showsWin())
        showIdlePage();
    else
        updateCycle();
}

void StageMovie::updateCycle()
{
    m_cycle.clear();
    for (int id : std::as_const(m_order)) {
        if (!m_arrayKnown || m_drawable.contains(id))
            m_cycle << id;
    }
    m_run.setOrder(m_cycle);
}

// Between draws: the first prize that can still be won (the first of all when none can), and
// no message, which belongs to a win.
void StageMovie::showIdlePage()
{
    updateCycle();
    std::optional<int> first;
    if (!m_cycle.isEmpty())
        first = m_cycle.first();
    else if (!m_order.isEmpty())
        first = m_order.first();
    m_run.idleOn(first);
    showPrize(first);
}

void StageMovie::startDraw(const QString &)
{
    if (m_peopleMode)
        return startPeopleDraw();
    if (!m_run.start(m_randomArray))
        return; // already running, or nothing to pick from
    // The last winner's message goes at once: nothing is won while the prizes cycle.
    m_prizes->show(m_prizes->shownId());
    m_notice->clear();
    m_celebration->anticipate(m_prizes->highlightRect());
    emit command(QStringLiteral("setlucktype"), QStringLiteral("yes"));
    prefetchAhead();
    syncToolbars();
    updateClock();
}

void StageMovie::setWinner(const QString &value)
{
    bool ok = false;
    const int id = value.trimmed().toInt(&ok);
    m_winner = ok ? std::optional<int>(id) : std::nullopt;
}

void StageMovie::stopDraw(const QString &)
{
    if (m_peopleMode)
        return stopPeopleDraw();
    // Without a winner from the window there is nothing to land on: the draw cycles on.
    if (m_winner && m_run.stop(*m_winner))
        syncToolbars();
    m_winner.reset();
}

void StageMovie::cancelDraw(const QString &)
{
    if (m_peopleMode)
        return cancelPeopleDraw();
    if (!m_run.cancel())
        return;
    m_celebration->clear();
    showIdlePage();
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
    const QList<ScrollTextItem *> scrolls = m_elements->scrollTexts();
    for (ScrollTextItem *scroll : scrolls)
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
    advancePeople(ms);
    m_celebration->advance(ms);
    updateClock(scrolls);
}

void StageMovie::showPrize(std::optional<int> id)
{
    // The people draw has the prize box to itself.
    m_prizes->show(m_peopleMode ? std::nullopt : id);
}

void StageMovie::prefetchAhead()
{
    if (m_cycle.isEmpty())
        return;
    const qsizetype n = m_cycle.size();
    const qsizetype at = std::max<qsizetype>(0, m_cycle.indexOf(m_prizes->shownId().value_or(0)));
    QList<int> ahead;
    for (qsizetype i = 1; i <= std::min<qsizetype>(prefetchCount, n); ++i)
        ahead << m_cycle.at((at + i) % n);
    m_prizes->prefetch(ahead, m_view->deviceScale());
}

void StageMovie::land()
{
    const int winner = *m_run.winner();
    m_prizes->showWin(winner);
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
        m_people->reset();
        syncToolbars();
        updateClock();
    }
    emit this->command(command, args);
}

void StageMovie::syncToolbars()
{
    ToolbarItem::DrawPhase phase = ToolbarItem::DrawPhase::Idle;
    switch (activeRun().state()) {
    case DrawRun::State::Cycling:
        phase = ToolbarItem::DrawPhase::Cycling;
        break;
    case DrawRun::State::SlowingDown:
        phase = ToolbarItem::DrawPhase::SlowingDown;
        break;
    case DrawRun::State::Landed:
        phase = ToolbarItem::DrawPhase::Landed;
        break;
    case DrawRun::State::Idle:
        break;
    }
    for (ToolbarItem *toolbar : m_elements->toolbars()) {
        toolbar->setDrawPhase(phase);
        toolbar->setSoundOn(m_soundOn);
    }
}

// The clock runs only while something moves: a draw, the burst, or a scrolling text.
void StageMovie::updateClock()
{
    updateClock(m_elements->scrollTexts());
}

void StageMovie::updateClock(const QList<ScrollTextItem *> &scrolls)
{
    bool moving = activeRun().isRunning() || m_celebration->isAnimating() || m_people->isHolding();
    for (const ScrollTextItem *scroll : scrolls)
        moving = moving || scroll->isMoving();
    m_clock->setRunning(moving);
}
