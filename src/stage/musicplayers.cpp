/*
 * Runs on the music thread and turns the window's latest wish into calls on one lazily made player
 * per slot. catchUp copies the wish out of the shared mailbox under its mutex, then applies it
 * with no lock held, marking busySince and timing the run. apply compares the wish with m_applied,
 * the last wish carried out: a new take pauses the slot that was playing, changed files go to
 * their slots' players, a changed volume goes to every player already made, and a new take then
 * starts its slot from zero. Players report their end and failure as signals tagged with the
 * applied take or file.
 */
#include "stage/musicplayers.h"

#include "ui/clsmusic.h"

#include <QElapsedTimer>

#include <algorithm>
#include <chrono>

qint64 MusicMailbox::steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

MusicPlayers::MusicPlayers(std::shared_ptr<MusicMailbox> mailbox) : m_mailbox(std::move(mailbox)) {}

MusicPlayers::~MusicPlayers()
{
    for (clsMusic *p : m_players)
        delete p;
}

clsMusic *MusicPlayers::player(int slot)
{
    // A slot gets its player on first need; a new one takes the volume already applied, as later
    // volume changes reach only players that exist.
    clsMusic *&p = m_players[slot];
    if (!p) {
        p = new clsMusic;
        p->setVolume(m_applied.volume);
        connect(p, &clsMusic::ended, this, [this, slot] {
            // A slot that is no longer the one to hear reports no end; the end carries the take it
            // belongs to.
            if (m_applied.playing == slot)
                emit ended(m_applied.take);
        });
        connect(p, &clsMusic::failed, this,
                [this, slot] { emit failed(slot, m_applied.files[slot]); });
    }
    return p;
}

void MusicPlayers::catchUp()
{
    // Cleared first: a wish written from here on posts another catch-up.
    m_mailbox->posted = false;
    // A thread given up by the window neither touches the players nor answers with caughtUp.
    if (m_mailbox->abandoned)
        return;
    MusicWish wish;
    {
        QMutexLocker lock(&m_mailbox->mutex);
        wish = m_mailbox->wish;
    }
    QElapsedTimer timer;
    timer.start();
    // Nonzero only while apply runs, so a reader can tell how long the framework has held this
    // catch-up.
    m_mailbox->busySince = MusicMailbox::steadyMs();
    apply(wish);
    m_mailbox->busySince = 0;
    const qint64 took = timer.nsecsElapsed();
    if (took > m_mailbox->worstCatchUpNs)
        m_mailbox->worstCatchUpNs = took;
    // Only a catch-up that reached a player has seen the framework set up.
    if (std::any_of(m_players.cbegin(), m_players.cend(), [](clsMusic *p) { return p; }))
        m_mailbox->answered = true;
    emit caughtUp(wish.serial);
}

void MusicPlayers::apply(const MusicWish &wish)
{
    // A changed take means the old piece stops even when the same slot is asked for again, so that
    // it plays from its beginning.
    const bool newTake = wish.take != m_applied.take;
    if (newTake && m_applied.playing >= 0)
        m_players[m_applied.playing]->StopPlaying();
    if (newTake)
        m_applied.playing = -1;
    for (int slot = 0; slot < MusicWish::slotCount; ++slot) {
        if (wish.files[slot] == m_applied.files[slot])
            continue;
        if (slot == m_applied.playing) {
            m_players[slot]->StopPlaying();
            m_applied.playing = -1;
        }
        m_applied.files[slot] = wish.files[slot];
        // A slot whose file becomes "" gets no player made for it; one that already exists is
        // given the empty source so it drops its old file.
        if (!wish.files[slot].isEmpty() || m_players[slot])
            player(slot)->setFilename(wish.files[slot]);
    }
    if (wish.volume != m_applied.volume) {
        m_applied.volume = wish.volume;
        for (clsMusic *p : m_players) {
            if (p)
                p->setVolume(wish.volume);
        }
    }
    if (!newTake)
        return;
    m_applied.take = wish.take;
    // A take with no slot to hear, or with an empty file in that slot, leaves playing at -1:
    // silence. For example, take 4 with playing 2 and files[2] "" records take 4 and plays
    // nothing.
    if (wish.playing < 0 || wish.files[wish.playing].isEmpty())
        return;
    m_applied.playing = wish.playing;
    clsMusic *p = player(wish.playing);
    p->setPosition(0);
    p->Play();
}
