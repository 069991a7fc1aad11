#pragma once

#include <QObject>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

// Pings the event loop of the thread that makes it (the GUI thread) from a thread of its own,
// one ping at a time, and records how long each ping waited to be handled: the longest wait
// is the longest stall. A ping left waiting for `giveUpMs` means the GUI thread hangs; the
// process then ends with a message, so that a hang fails instead of waiting forever.
class GuiWatchdog
{
public:
    explicit GuiWatchdog(int intervalMs = 10, int giveUpMs = 20000)
        : m_interval(intervalMs), m_giveUp(giveUpMs)
    {
        m_thread = std::thread([this] { run(); });
    }

    ~GuiWatchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    GuiWatchdog(const GuiWatchdog &) = delete;
    GuiWatchdog &operator=(const GuiWatchdog &) = delete;

    int pings() const
    {
        std::lock_guard lock(m_mutex);
        return int(m_waits.size());
    }

    double worstMs() const
    {
        std::lock_guard lock(m_mutex);
        return m_waits.empty() ? 0 : *std::max_element(m_waits.cbegin(), m_waits.cend());
    }

    double medianMs() const
    {
        std::vector<double> waits;
        {
            std::lock_guard lock(m_mutex);
            waits = m_waits;
        }
        if (waits.empty())
            return 0;
        std::nth_element(waits.begin(), waits.begin() + waits.size() / 2, waits.end());
        return waits[waits.size() / 2];
    }

private:
    using Clock = std::chrono::steady_clock;

    void run()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            const Clock::time_point sent = Clock::now();
            const quint64 ping = ++m_sent;
            QMetaObject::invokeMethod(
                &m_context, [this, sent, ping] { answer(sent, ping); }, Qt::QueuedConnection);
            const auto answered = [&] { return m_stop || m_answered == ping; };
            if (!m_changed.wait_until(lock, sent + m_giveUp, answered)) {
                std::fprintf(stderr, "The GUI thread has not answered for %lld ms.\n",
                             static_cast<long long>(m_giveUp.count()));
                std::fflush(stderr);
                std::_Exit(EXIT_FAILURE);
            }
            m_changed.wait_for(lock, m_interval, [&] { return m_stop; });
        }
    }

    // On the GUI thread.
    void answer(Clock::time_point sent, quint64 ping)
    {
        const double waited =
            std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        {
            std::lock_guard lock(m_mutex);
            m_waits.push_back(waited);
            m_answered = ping;
        }
        m_changed.notify_all();
    }

    const std::chrono::milliseconds m_interval;
    const std::chrono::milliseconds m_giveUp;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<double> m_waits;
    quint64 m_sent = 0;
    quint64 m_answered = 0;
    bool m_stop = false;
    // Pings still queued when the watchdog goes are dropped with it.
    QObject m_context;
    std::thread m_thread;
};
