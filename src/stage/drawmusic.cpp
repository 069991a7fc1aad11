#include "stage/drawmusic.h"

#include "ui/modfunction.h"
#include "ui/clsmusic.h"

namespace {
constexpr int tmMusicInterval = 200;
}

DrawMusic::DrawMusic(const QString &musicFolder, QObject *parent)
    : QObject(parent), m_folder(musicFolder), m_player(new clsMusic(this))
{
    m_timer.setObjectName(QStringLiteral("tmMusic"));
    m_timer.setInterval(tmMusicInterval);
    connect(&m_timer, &QTimer::timeout, this, &DrawMusic::checkEnd);
}

DrawMusic::~DrawMusic()
{
    m_timer.stop();
}

QString DrawMusic::pathOf(const QString &fileName) const
{
    return m_folder + fileName;
}

bool DrawMusic::exists(const QString &fileName) const
{
    return !fileName.isEmpty() && FileExists(pathOf(fileName));
}

void DrawMusic::play(const QString &fileName, Kind kind, bool applyVolume)
{
    m_player->setFilename(pathOf(fileName));
    m_kind = kind;
    m_player->Play();
    if (applyVolume)
        m_player->setVolume(m_volume);
    m_timer.start();
    emit started(kind);
}

void DrawMusic::startBackground()
{
    if (background().flag == 1 && exists(background().name))
        play(background().name, Background, false);
}

void DrawMusic::drawStarted()
{
    if (!drawing().on())
        return; // the background music goes on
    stop();
    if (exists(drawing().name))
        play(drawing().name, Drawing, true);
}

void DrawMusic::drawStopped()
{
    if (!winning().on()) {
        stop();
        return;
    }
    // Without the winning music file the draw music plays on.
    if (!exists(winning().name))
        return;
    stop();
    play(winning().name, Winning, true);
}

void DrawMusic::drawCancelled()
{
    stop();
    if (background().flag == 1 && exists(background().name))
        play(background().name, Background, true);
}

void DrawMusic::stop()
{
    m_timer.stop();
    m_player->StopPlaying();
}

void DrawMusic::setSoundOn(bool on)
{
    m_volume = on ? 0 : silent;
    m_player->setVolume(m_volume);
}

void DrawMusic::checkEnd()
{
    if (!m_player->AtEnd())
        return;
    if (m_kind == Winning) {
        stop();
        return;
    }
    m_player->setPosition(0);
    m_player->Play();
}
