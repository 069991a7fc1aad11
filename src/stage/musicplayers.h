#pragma once

#include "core/design/basicset.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <memory>

class clsMusic;

// What the draw window wants to hear.
struct MusicWish {
    static constexpr int slotCount = BasicSet::MusicSlotCount;
    std::array<QString, slotCount> files; // each slot's file, loaded once; "" none
    int playing = -1;                     // the slot to hear, -1 silence
    quint64 take = 0;                     // raised by every start from the beginning and stop
    int volume = 0;                       // hundredths of a decibel
    quint64 serial = 0;                   // raised by every change of the wish
};

// Where the window leaves its wish for the music thread. The mutex guards `wish` only and is
// never held while the media framework runs, so the window never waits on the framework.
struct MusicMailbox {
    QMutex mutex;
    MusicWish wish;
    // A catch-up has been posted and not yet begun.
    std::atomic<bool> posted{false};
    // When the running catch-up began (steadyMs), 0 between catch-ups.
    std::atomic<qint64> busySince{0};
    // A catch-up with players has finished: the framework has been set up.
    std::atomic<bool> answered{false};
    // The window has gone on without this thread; a late catch-up does nothing.
    std::atomic<bool> abandoned{false};
    std::atomic<qint64> worstCatchUpNs{0};

    static qint64 steadyMs();
};

// The players of the music slots, on the music thread. Each slot's file is loaded once; a
// change of music pauses one player and plays another from its beginning, and never gives a
// playing player a new file.
class MusicPlayers : public QObject
{
    Q_OBJECT

public:
    explicit MusicPlayers(std::shared_ptr<MusicMailbox> mailbox);
    ~MusicPlayers() override;

    // Carries out the latest wish; wishes written meanwhile are skipped over.
    void catchUp();

signals:
    void caughtUp(quint64 serial);
    // The piece of `take` ran to its end.
    void ended(quint64 take);
    void failed(int slot, const QString &file);

private:
    clsMusic *player(int slot);
    void apply(const MusicWish &wish);

    std::shared_ptr<MusicMailbox> m_mailbox;
    std::array<clsMusic *, MusicWish::slotCount> m_players{};
    MusicWish m_applied;
};
