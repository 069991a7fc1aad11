#pragma once

#include "stage/musicplayers.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The draw window's side of its music. Each call writes down what should be heard and
// returns at once; the players on the music thread catch up with the latest wish when they
// can. So no lock inside the media framework (a file being parsed, a state change, a seek)
// can hold up the window, and a burst of changes plays only the last one. A music thread
// stuck in the framework is left behind at the next change and fresh players go on.
class MusicDeck : public QObject
{
    Q_OBJECT

public:
    static constexpr int slotCount = MusicWish::slotCount;
    // How long one catch-up may run, or wait to begin, before the music thread counts as
    // stuck. A state change the framework gives up on takes a second, and a catch-up makes
    // a few; the first catch-up, which sets the framework up, may take much longer.
    static constexpr int stuckAfterMs = 5000;
    static constexpr int firstStuckAfterMs = 30000;

    explicit MusicDeck(QObject *parent = nullptr);
    ~MusicDeck() override;

    // Gives the slot its file ahead of its first play ("" none).
    void load(int slot, const QString &path);
    // Plays the slot's file from its beginning, loading it first if the slot holds another.
    void play(int slot, const QString &path);
    // Plays the current piece again from its beginning.
    void restart();
    void stop();
    void setVolume(int hundredthsOfDb);

    // The file last played.
    QString Filename() const { return m_filename; }
    // 1 while a piece plays, 0 when stopped, at its end or unplayable.
    int State() const;
    // True once the current piece has run to its end.
    bool atEnd() const { return m_atEnd; }
    int Volume() const { return m_wish.volume; }

    // The players have carried out the latest wish.
    bool settled() const;
    // Music threads left behind because they were stuck.
    int abandonedThreads() const { return m_abandoned; }
    // The longest one catch-up of the current players took, in ms.
    double worstCatchUpMs() const;

    // Runs `job` on the music thread, ahead of wishes written after this call.
    void runOnMusicThread(std::function<void()> job);

private:
    void startPlayers();
    void leaveStuckPlayers();
    bool stuck() const;
    // Hands the changed wish to the players.
    void write();
    void post();

    MusicWish m_wish;
    std::shared_ptr<MusicMailbox> m_mailbox;
    MusicPlayers *m_players = nullptr;
    qint64 m_postedAt = 0;
    quint64 m_caughtUpSerial = 0;
    std::array<QString, slotCount> m_failed;
    QString m_filename;
    bool m_atEnd = false;
    int m_abandoned = 0;
};
