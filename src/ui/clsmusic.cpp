/*
 * Wraps a QMediaPlayer and its QAudioOutput, with volume in hundredths of a decibel, positions in
 * seconds and the playback state as 0, 1 or 2. An end of media emits ended; invalid media or any
 * player error emits failed. m_stopped marks a stop asked for, since StopPlaying only pauses, and
 * State reports 0 while it is set.
 */
#include "ui/clsmusic.h"

#include <QAudioOutput>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QSize>
#include <QUrl>

#include <cmath>

namespace
{
constexpr int silent = -10000;
constexpr int balanceLimit = 10000;
constexpr double minimumRate = 0.1;
} // namespace

clsMusic::clsMusic(QObject *parent)
    : QObject(parent), m_player(new QMediaPlayer(this)), m_output(new QAudioOutput(this))
{
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::EndOfMedia)
            emit ended();
        else if (s == QMediaPlayer::InvalidMedia)
            emit failed();
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, &clsMusic::failed);
}

clsMusic::~clsMusic()
{
    m_player->stop();
}

float clsMusic::linearVolume(int hundredthsOfDb)
{
    if (hundredthsOfDb <= silent)
        return 0.0f;
    return float(std::pow(10.0, std::min(hundredthsOfDb, 0) / 2000.0));
}

int clsMusic::clampedVolume(int hundredthsOfDb)
{
    return std::clamp(hundredthsOfDb, silent, 0);
}

int clsMusic::Width() const
{
    return HasVideo() ? m_player->metaData().value(QMediaMetaData::Resolution).toSize().width() : 0;
}

int clsMusic::Height() const
{
    return HasVideo() ? m_player->metaData().value(QMediaMetaData::Resolution).toSize().height()
                      : 0;
}

void clsMusic::setFilename(const QString &path)
{
    m_filename = path;
    // Stopping first keeps the old piece from playing on while the new source loads; an empty path
    // leaves the player with no source.
    m_player->stop();
    m_stopped = true;
    m_player->setSource(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
    // Setting the position of a video also pauses it, through setPosition.
    if (HasVideo())
        setPosition(0);
}

void clsMusic::Play()
{
    if (m_filename.isEmpty())
        return;
    // A piece at its end restarts from its beginning rather than staying at the end.
    if (atEnd())
        m_player->setPosition(0);
    m_stopped = false;
    m_player->play();
}

void clsMusic::Pause()
{
    m_stopped = false;
    m_player->pause();
}

void clsMusic::StopPlaying()
{
    // A pause reported as "stopped": the position stays where it is.
    m_player->pause();
    m_stopped = true;
}

double clsMusic::Position() const
{
    return m_player->position() / 1000.0;
}

void clsMusic::setPosition(double seconds)
{
    // Seeks are held between 0 and the duration; while the duration reads 0, every seek goes to 0.
    const double clamped = std::clamp(seconds, 0.0, Duration());
    m_player->setPosition(qint64(std::llround(clamped * 1000)));
    if (HasVideo())
        StopPlaying();
}

int clsMusic::State() const
{
    // A file that could not be opened plays nothing, whatever state was asked for.
    if (m_stopped || m_player->error() != QMediaPlayer::NoError ||
        m_player->mediaStatus() == QMediaPlayer::InvalidMedia)
        return 0;
    // 1 playing, 2 paused, 0 anything else.
    switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState:
        return 1;
    case QMediaPlayer::PausedState:
        return 2;
    default:
        return 0;
    }
}

double clsMusic::Duration() const
{
    return m_player->duration() / 1000.0;
}

bool clsMusic::atEnd() const
{
    // The position test covers a piece that reached its duration without the media status saying
    // so; a duration of 0 never counts as the end.
    if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia)
        return true;
    const qint64 duration = m_player->duration();
    return duration > 0 && m_player->position() >= duration;
}

void clsMusic::setVolume(int hundredthsOfDb)
{
    m_volume = clampedVolume(hundredthsOfDb);
    m_output->setVolume(linearVolume(m_volume));
}

void clsMusic::setBalance(int value)
{
    // Qt's audio output has no balance control; the value is kept for callers that read it.
    m_balance = std::clamp(value, -balanceLimit, balanceLimit);
}

double clsMusic::Rate() const
{
    return m_player->playbackRate();
}

void clsMusic::setRate(double rate)
{
    // A rate of zero or below becomes 0.1, so playback never halts or runs backwards through this
    // call.
    m_player->setPlaybackRate(std::max(rate, minimumRate));
}

bool clsMusic::HasAudio() const
{
    return m_player->hasAudio();
}

bool clsMusic::HasVideo() const
{
    return m_player->hasVideo();
}
