// The stage's people draw: the list, the mode, the caption, the winners, and the draw's
// start, stop, cancel, steps and landing.
#include "movies/stagemovie.h"

#include "core/payload/peoplepayload.h"
#include "movies/peopleshow.h"
#include "movies/prizeshow.h"
#include "scene/celebrationitem.h"
#include "scene/noticeitem.h"

// In people mode the run comes from the people show; otherwise it is the stage's own run. Callers
// therefore always read the draw that is on screen.
const DrawRun &StageMovie::activeRun() const
{
    return m_peopleMode ? m_people->run() : m_run;
}

void StageMovie::setPeopleList(const QString &value)
{
    m_people->setPeople(Payload::parsePeople(value));
}

// The mode does not change under a running draw: its winner would be reported by the other.
void StageMovie::setPeopleMode(const QString &value)
{
    // Only the exact text "yes", after trimming, turns the mode on. Any other value, empty
    // included, turns it off.
    const bool on = value.trimmed() == QLatin1String("yes");
    // A value that matches the current mode changes nothing. So does any value while either draw
    // is running.
    if (on == m_peopleMode || m_run.isRunning() || m_people->run().isRunning())
        return;
    m_peopleMode = on;
    // Any celebration left from the previous mode's landing is cleared before the idle page is
    // shown.
    m_celebration->clear();
    m_people->setShown(on);
    if (on)
        m_people->showIdle();
    showIdlePage();
    syncToolbars();
    updateClock();
}

void StageMovie::setPeopleCaption(const QString &value)
{
    m_people->setCaption(value);
}

void StageMovie::setPeopleWinners(const QString &value)
{
    m_people->setWinners(value);
}

void StageMovie::startPeopleDraw()
{
    // The interval and slowdown are copied from the stage run before each start, so the people
    // draw uses the current settings.
    m_people->setTiming(m_run.intervalMs(), m_slowdownMs);
    // If start refuses, nothing else changes and the host is sent no command.
    if (!m_people->start())
        return;
    m_notice->clear();
    m_celebration->anticipate(m_people->area());
    // This tells the host a draw is under way. landPeople and cancelPeopleDraw send "no" back.
    emit command(QStringLiteral("setlucktype"), QStringLiteral("yes"));
    syncToolbars();
    updateClock();
}

void StageMovie::stopPeopleDraw()
{
    // The toolbars are resynced only when stop actually took effect.
    if (m_people->stop())
        syncToolbars();
}

void StageMovie::cancelPeopleDraw()
{
    if (!m_people->cancel())
        return;
    m_celebration->clear();
    emit command(QStringLiteral("setlucktype"), QStringLiteral("no"));
    syncToolbars();
    updateClock();
}

void StageMovie::advancePeople(int ms)
{
    // Steps are ignored outside people mode. advance gets the elapsed milliseconds and the device
    // scale, and returns true on the step that lands.
    if (m_peopleMode && m_people->advance(ms, m_view->deviceScale()))
        landPeople();
}

void StageMovie::landPeople()
{
    m_celebration->celebrate(m_people->area());
    syncToolbars();
    // The host gets the landed ids in "getluck" before "setlucktype" goes back to "no".
    emit command(QStringLiteral("getluck"), Payload::peopleLuck(m_people->landedIds()));
    emit command(QStringLiteral("setlucktype"), QStringLiteral("no"));
}
