#include "core/draw/drawrun.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr int fastestIntervalMs = 50;
constexpr int intervalPerSpeedStepMs = 20;
// Fewer steps than this would make the slow-down look like a plain stop.
constexpr int minimumSlowdownSteps = 3;

// Position along the slow-down, 0 to 1, for elapsed time 0 to 1: fast at first, then easing.
double easeOut(double t)
{
    const double rest = 1.0 - t;
    return 1.0 - rest * rest * rest;
}

} // namespace

int cycleIntervalMs(int speedValue)
{
    return fastestIntervalMs + intervalPerSpeedStepMs * std::clamp(speedValue, 0, 10);
}

void DrawRun::setOrder(const QList<int> &prizeIds)
{
    m_order = prizeIds;
    m_orderIndex = -1;
    if (m_state == State::Idle && !m_shown && !m_order.isEmpty())
        showOrderIndex(0);
    else if (m_shown)
        m_orderIndex = int(m_order.indexOf(*m_shown));
}

void DrawRun::setIntervalMs(int ms)
{
    m_intervalMs = std::max(1, ms);
}

void DrawRun::setSlowdownMs(int ms)
{
    m_slowdownMs = std::max(1, ms);
}

bool DrawRun::start(const QList<int> &randomArray)
{
    if (isRunning() || randomArray.isEmpty())
        return false;
    m_state = State::Cycling;
    m_sinceSwitchMs = 0;
    m_landing.clear();
    return true;
}

bool DrawRun::stop(int winnerId)
{
    if (m_state != State::Cycling)
        return false;
    m_pick = winnerId;
    planSlowdown();
    m_state = State::SlowingDown;
    return true;
}

bool DrawRun::cancel()
{
    // Once stopped the win is stored; taking it off the screen would hide a real winner.
    if (m_state != State::Cycling)
        return false;
    reset();
    return true;
}

void DrawRun::reset()
{
    m_state = State::Idle;
    m_landing.clear();
    m_sinceSwitchMs = 0;
}

void DrawRun::idleOn(std::optional<int> id)
{
    reset();
    m_shown = id;
    m_orderIndex = id ? int(m_order.indexOf(*id)) : -1;
}

std::optional<int> DrawRun::winner() const
{
    if (m_state != State::Landed)
        return std::nullopt;
    return m_pick;
}

std::optional<int> DrawRun::nextId() const
{
    if (m_state == State::Cycling && !m_order.isEmpty())
        return m_order.at((std::max(m_orderIndex, -1) + 1) % m_order.size());
    if (m_state == State::SlowingDown && m_landingShown < m_landing.size())
        return m_landing.at(m_landingShown);
    return std::nullopt;
}

void DrawRun::showOrderIndex(int index)
{
    m_orderIndex = index;
    m_shown = m_order.at(index);
}

// The slow-down shows the next prizes of the order, leaving out the winner so that it first
// appears when the draw lands, and ends on the winner. Its steps start at the cycling speed.
void DrawRun::planSlowdown()
{
    const double stepsPerMs = 1.0 / m_intervalMs;
    const int natural =
        std::max(minimumSlowdownSteps, int(std::lround(stepsPerMs * m_slowdownMs / 3.0)));
    QList<int> others;
    for (int id : std::as_const(m_order)) {
        if (id != m_pick)
            others << id;
    }
    m_landing.clear();
    if (!others.isEmpty()) {
        // How many prizes lie between the one on show and the winner's next place in the order;
        // when that is close to the natural count, land there so the order runs on unbroken.
        int between = -1;
        const int n = int(m_order.size());
        for (int i = 1; i <= n && m_order.contains(m_pick); ++i) {
            if (m_order.at((m_orderIndex + i + n) % n) == m_pick) {
                between = i - 1;
                break;
            }
        }
        const int count =
            (between >= natural - 1 && between <= natural * 3 / 2) ? between : natural - 1;
        int at = m_orderIndex;
        while (m_landing.size() < count) {
            at = (at + 1 + n) % n;
            if (m_order.at(at) != m_pick)
                m_landing << m_order.at(at);
        }
    }
    m_landing << m_pick;
    m_landingShown = 0;
    m_slowdownElapsedMs = 0;
    m_slowdownTotalMs = m_slowdownMs;
}

DrawRun::Step DrawRun::advance(int ms)
{
    Step step;
    if (ms <= 0)
        return step;
    if (m_state == State::Cycling) {
        m_sinceSwitchMs += ms;
        if (m_sinceSwitchMs < m_intervalMs || m_order.isEmpty()) {
            m_sinceSwitchMs = std::min(m_sinceSwitchMs, m_intervalMs);
            return step;
        }
        const int steps = m_sinceSwitchMs / m_intervalMs;
        m_sinceSwitchMs %= m_intervalMs;
        const int n = int(m_order.size());
        showOrderIndex((std::max(m_orderIndex, -1) + steps % n + n) % n);
        step.shownChanged = true;
    } else if (m_state == State::SlowingDown) {
        m_slowdownElapsedMs += ms;
        const int total = int(m_landing.size());
        int reached = total;
        if (m_slowdownElapsedMs < m_slowdownTotalMs) {
            const double t = double(m_slowdownElapsedMs) / m_slowdownTotalMs;
            // The last step, the winner, waits for the very end.
            reached = std::min(total - 1, int(std::floor(total * easeOut(t))));
        }
        if (reached > m_landingShown) {
            m_landingShown = reached;
            const int id = m_landing.at(reached - 1);
            step.shownChanged = id != m_shown;
            m_shown = id;
            m_orderIndex = int(m_order.indexOf(id));
        }
        if (reached == total) {
            m_state = State::Landed;
            step.landed = true;
        }
    }
    return step;
}
