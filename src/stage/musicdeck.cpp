/*
 * Keeps the music wanted (files per slot, the playing slot, its take, the volume and a serial) on
 * the calling thread, and hands it to players living on the music thread through a shared,
 * mutex-guarded mailbox. Each change bumps the serial and queues at most one catch-up call. The
 * players' reports update what is known: the serial caught up with, the end of a take and failed
 * files. When the music thread takes too long, its players are left behind and new ones start with
 * a fresh mailbox. Reports from players left behind are ignored.
 */
#include "stage/musicdeck.h"

#include "stage/musicthread.h"
#include "ui/clsmusic.h"

#include <QThread>

MusicDeck::MusicDeck(QObject *parent) : QObject(parent)
{
    startPlayers();
}

MusicDeck::~MusicDeck()
{
    // Wishes still on their way are dropped; the players are deleted on their own thread,
    // which releases the sound there, and nobody waits for it here.
    m_mailbox->abandoned = true;
    m_players->deleteLater();
}

void MusicDeck::startPlayers()
{
    // Each set of players gets its own mailbox, so abandoning one set leaves the next untouched.
    m_mailbox = std::make_shared<MusicMailbox>();
    auto *players = new MusicPlayers(m_mailbox);
    players->moveToThread(MusicThread::current());
    m_players = players;
    // Reports of players left behind are stale.
    connect(players, &MusicPlayers::caughtUp, this, [this, players](quint64 serial) {
        if (players == m_players)
            m_caughtUpSerial = serial;
    });
    connect(players, &MusicPlayers::ended, this, [this, players](quint64 take) {
        if (players == m_players && take == m_wish.take)
            m_atEnd = true;
    });
    connect(players, &MusicPlayers::failed, this, [this, players](int slot, const QString &file) {
        if (players == m_players)
            m_failed[slot] = file;
    });
    post();
}

void MusicDeck::leaveStuckPlayers()
{
    qWarning("The music thread does not answer; the music goes on with new players.");
    m_mailbox->abandoned = true;
    QThread *thread = m_players->thread();
    m_players->deleteLater();
    MusicThread::abandon(thread);
    ++m_abandoned;
    startPlayers();
}

bool MusicDeck::stuck() const
{
    // Until the players first answer, a separate and longer-named first limit applies.
    const qint64 limit = m_mailbox->answered ? stuckAfterMs : firstStuckAfterMs;
    const qint64 now = MusicMailbox::steadyMs();
    const qint64 busySince = m_mailbox->busySince;
    if (busySince != 0 && now - busySince > limit)
        return true;
    // Not even begun: the thread hangs outside a catch-up, say in a message of the framework.
    return m_mailbox->posted && now - m_postedAt > limit;
}

void MusicDeck::write()
{
    ++m_wish.serial;
    if (stuck())
        leaveStuckPlayers();
    else
        post();
}

void MusicDeck::post()
{
    {
        QMutexLocker lock(&m_mailbox->mutex);
        m_mailbox->wish = m_wish;
    }
    // The exchange queues a call only when none is pending; later writes before the flag is
    // cleared just replace the wish that call will read.
    if (!m_mailbox->posted.exchange(true)) {
        m_postedAt = MusicMailbox::steadyMs();
        QMetaObject::invokeMethod(m_players, &MusicPlayers::catchUp, Qt::QueuedConnection);
    }
}

void MusicDeck::load(int slot, const QString &path)
{
    m_wish.files[slot] = path;
    write();
}

void MusicDeck::play(int slot, const QString &path)
{
    m_wish.files[slot] = path;
    m_wish.playing = slot;
    // A new take makes an end report from an earlier take leave m_atEnd alone.
    ++m_wish.take;
    m_atEnd = false;
    m_filename = path;
    write();
}

void MusicDeck::restart()
{
    // With no slot playing there is nothing to restart.
    if (m_wish.playing < 0)
        return;
    ++m_wish.take;
    m_atEnd = false;
    write();
}

void MusicDeck::stop()
{
    m_wish.playing = -1;
    ++m_wish.take;
    m_atEnd = false;
    write();
}

void MusicDeck::setVolume(int hundredthsOfDb)
{
    m_wish.volume = clsMusic::clampedVolume(hundredthsOfDb);
    write();
}

int MusicDeck::State() const
{
    const int slot = m_wish.playing;
    // The state is 0 when nothing plays, the take ended, or the slot's file is the one that
    // failed; a different file in that slot counts as playing.
    if (slot < 0 || m_atEnd || m_failed[slot] == m_wish.files[slot])
        return 0;
    return 1;
}

bool MusicDeck::settled() const
{
    // Settled once the players have caught up with the latest serial written.
    return m_caughtUpSerial == m_wish.serial;
}

double MusicDeck::worstCatchUpMs() const
{
    // The mailbox keeps nanoseconds; e.g. 2,500,000 ns reads as 2.5 ms.
    return m_mailbox->worstCatchUpNs / 1e6;
}

void MusicDeck::runOnMusicThread(std::function<void()> job)
{
    QMetaObject::invokeMethod(m_players, std::move(job), Qt::QueuedConnection);
}
