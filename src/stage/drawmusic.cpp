/*
 * Plays the draw window's three kinds of music on a MusicDeck. setSettings preloads the slots that
 * are switched on, and startBackground, drawStarted, drawStopped and drawCancelled choose what
 * plays next, each resolving its file through fileOf and skipping a slot whose file is missing.
 * Every play restarts the 200 ms timer, and checkEnd then loops background and draw music and
 * stops winning music after one run. The sound switch stores the volume that later plays apply.
 */
#include "stage/drawmusic.h"

#include "core/files/files.h"
#include "core/files/storedpath.h"
#include "stage/musicdeck.h"

namespace
{
constexpr int tmMusicInterval = 200;
}

DrawMusic::DrawMusic(const QString &appPath, QObject *parent)
    : QObject(parent), m_appPath(appPath), m_deck(new MusicDeck(this))
{
    m_timer.setObjectName(QStringLiteral("tmMusic"));
    m_timer.setInterval(tmMusicInterval);
    connect(&m_timer, &QTimer::timeout, this, &DrawMusic::checkEnd);
}

DrawMusic::~DrawMusic()
{
    m_timer.stop();
}

QString DrawMusic::fileOf(const BasicSet::MusicSlot &slot) const
{
    // A setting holds a bare file name; the one rule for stored paths decides what it may open.
    const QString stored =
        StoredPath::prefix(StoredPath::Folder::SkinSrc) + QLatin1Char('\\') + slot.name;
    const QString file = StoredPath::hostFile(m_appPath, stored, StoredPath::Folder::SkinSrc);
    return !file.isEmpty() && FileExists(file) ? file : QString();
}

void DrawMusic::setSettings(const BasicSet::MusicSlots &music)
{
    m_music = music;
    for (int slot = 0; slot < BasicSet::MusicSlotCount; ++slot) {
        if (m_music[slot].on())
            m_deck->load(slot, fileOf(m_music[slot]));
    }
}

void DrawMusic::play(BasicSet::MusicSlotIndex slot, const QString &file, Kind kind,
                     bool applyVolume)
{
    if (applyVolume)
        m_deck->setVolume(m_volume);
    m_kind = kind;
    m_deck->play(slot, file);
    m_timer.start();
    emit started(kind);
}

void DrawMusic::startBackground()
{
    if (background().flag != 1)
        return;
    // applyVolume is false here, so the background music starts at whatever volume the deck
    // already has.
    if (const QString file = fileOf(background()); !file.isEmpty())
        play(BasicSet::BackgroundSlot, file, Background, false);
}

void DrawMusic::drawStarted()
{
    if (!drawing().on())
        return; // the background music goes on
    stop();
    if (const QString file = fileOf(drawing()); !file.isEmpty())
        play(BasicSet::DrawSlot, file, Drawing, true);
}

void DrawMusic::drawStopped()
{
    if (!winning().on()) {
        stop();
        return;
    }
    // Without the winning music file the draw music plays on.
    const QString file = fileOf(winning());
    if (file.isEmpty())
        return;
    stop();
    play(BasicSet::WinningSlot, file, Winning, true);
}

void DrawMusic::drawCancelled()
{
    stop();
    if (background().flag != 1)
        return;
    if (const QString file = fileOf(background()); !file.isEmpty())
        play(BasicSet::BackgroundSlot, file, Background, true);
}

void DrawMusic::stop()
{
    m_timer.stop();
    m_deck->stop();
}

void DrawMusic::setSoundOn(bool on)
{
    // 0 is full volume, and silent (-10000) mutes. The deck gets the value now, and play applies
    // it again when applyVolume is true.
    m_volume = on ? 0 : silent;
    m_deck->setVolume(m_volume);
}

void DrawMusic::checkEnd()
{
    if (!m_deck->atEnd())
        return;
    if (m_kind == Winning) {
        stop();
        return;
    }
    m_deck->restart();
}
