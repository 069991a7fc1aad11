#pragma once

#include <QObject>

class QAbstractAnimation;

// The one clock behind every animation of a movie: it delivers elapsed milliseconds to
// whoever animates. It runs from Qt's animation timer while switched on; a test switches it
// to manual and steps time itself instead of sleeping.
class AnimationClock : public QObject
{
    Q_OBJECT

public:
    explicit AnimationClock(QObject *parent = nullptr);
    ~AnimationClock() override;

    // Runs the clock from real time while `on` (and not manual).
    void setRunning(bool on);
    bool isRunning() const;

    // A manual clock never runs by itself; only step() moves it.
    void setManual(bool manual);

    // Delivers `ms` milliseconds at once.
    void step(int ms);

signals:
    void advanced(int deltaMs);

private:
    QAbstractAnimation *m_driver;
    bool m_manual = false;
    bool m_wanted = false;
};
