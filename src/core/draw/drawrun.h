#pragma once

#include <QList>

#include <optional>

// Milliseconds between two prizes while a draw cycles, for the stage's speed value
// (0 fastest to 10 slowest).
int cycleIntervalMs(int speedValue);

// One draw on the stage, as plain state: it cycles through the prize order, slows down with
// an ease-out once stopped and lands on the winner it is given at the stop. Time comes from
// advance().
class DrawRun
{
public:
    enum class State { Idle, Cycling, SlowingDown, Landed };

    struct Step {
        bool shownChanged = false;
        // True exactly once per draw: the step in which the slow-down ended on the winner.
        bool landed = false;
    };

    void setOrder(const QList<int> &prizeIds);
    void setIntervalMs(int ms);
    int intervalMs() const { return m_intervalMs; }
    void setSlowdownMs(int ms);

    // False (and nothing changes) while a draw runs or when the array is empty.
    bool start(const QList<int> &randomArray);
    // Begins the slow-down towards the winner, already chosen and stored; false unless cycling.
    bool stop(int winnerId);
    // Ends a cycling draw without a winner; false when none cycles (a stopped draw has one).
    bool cancel();
    // Back to idle; the shown prize stays.
    void reset();
    // Back to idle showing this prize (nothing for none); the next draw cycles on from it.
    void idleOn(std::optional<int> id);
    Step advance(int ms);

    State state() const { return m_state; }
    bool isRunning() const { return m_state == State::Cycling || m_state == State::SlowingDown; }
    // The prize on show: an id of the order, or the winner; nothing before any is known.
    std::optional<int> shownId() const { return m_shown; }
    // The prize a running draw shows next; nothing when none runs.
    std::optional<int> nextId() const;
    // Known only once the draw has landed.
    std::optional<int> winner() const;

private:
    void planSlowdown();
    void showOrderIndex(int index);

    QList<int> m_order;
    int m_intervalMs = cycleIntervalMs(5);
    int m_slowdownMs = 3200;
    State m_state = State::Idle;
    std::optional<int> m_shown;
    int m_orderIndex = -1;
    int m_sinceSwitchMs = 0;
    int m_pick = 0;
    // The slow-down: the prizes still to show, the last being the winner, and the time.
    QList<int> m_landing;
    int m_landingShown = 0;
    int m_slowdownElapsedMs = 0;
    int m_slowdownTotalMs = 0;
};
