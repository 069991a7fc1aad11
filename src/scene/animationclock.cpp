/*
 * A private QAbstractAnimation with no set duration runs on Qt's animation timer and passes each
 * frame's elapsed milliseconds to step, which emits advanced. setRunning records what the caller
 * wants, and the driver runs only while that is on and the clock is not manual, so leaving manual
 * mode resumes a clock that was switched on.
 */
#include "scene/animationclock.h"

#include <QAbstractAnimation>

#include <algorithm>

namespace
{

constexpr int maxStepMs = 100;

// Runs forever and reports the time since its previous update.
class ClockDriver : public QAbstractAnimation
{
public:
    ClockDriver(AnimationClock *clock) : QAbstractAnimation(clock), m_clock(clock) {}

    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int currentTime) override
    {
        // A frame at 250 ms after one at 16 gives 234, capped to 100.
        const int delta = currentTime - m_last;
        m_last = currentTime;
        // After a stall, catch up by one frame's worth rather than jumping.
        if (delta > 0)
            m_clock->step(std::min(delta, maxStepMs));
    }

    void updateState(State newState, State) override
    {
        // currentTime starts again from 0 on each start, so the previous time is reset with it.
        if (newState == Running)
            m_last = 0;
    }

private:
    AnimationClock *m_clock;
    int m_last = 0;
};

} // namespace

AnimationClock::AnimationClock(QObject *parent) : QObject(parent), m_driver(new ClockDriver(this))
{
}

AnimationClock::~AnimationClock() = default;

void AnimationClock::setRunning(bool on)
{
    m_wanted = on;
    const bool run = on && !m_manual;
    if (run && m_driver->state() != QAbstractAnimation::Running)
        m_driver->start();
    else if (!run && m_driver->state() != QAbstractAnimation::Stopped)
        m_driver->stop();
}

bool AnimationClock::isRunning() const
{
    return m_wanted;
}

void AnimationClock::setManual(bool manual)
{
    m_manual = manual;
    setRunning(m_wanted);
}

void AnimationClock::step(int ms)
{
    if (ms > 0)
        emit advanced(ms);
}
