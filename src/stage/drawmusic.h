#pragma once

#include "core/basicset.h"

#include <QObject>
#include <QString>
#include <QTimer>

class clsMusic;

// The draw window's music: background music while the window is open, draw music while a
// draw runs, winning music once it stops. Owns the media player and the 200 ms end check
// (tmMusic). A missing file is caught here and never reaches the player.
class DrawMusic : public QObject
{
    Q_OBJECT

public:
    enum Kind { Winning = 0, Background = 1, Drawing = 2 };
    Q_ENUM(Kind)
    static constexpr int silent = -10000;

    explicit DrawMusic(const QString &musicFolder, QObject *parent = nullptr);
    ~DrawMusic() override;

    void setSettings(const BasicSet::MusicSlots &music) { m_music = music; }
    // End of loading: background music at the player's own volume.
    void startBackground();
    void drawStarted();
    void drawStopped();
    void drawCancelled();
    // Stops the music and tmMusic ("asstop" with "no", "nextjx").
    void stop();
    // The stage's sound switch: on is full volume, off is silent, for now and later music.
    void setSoundOn(bool on);
    // tmMusic: background and draw music repeat, winning music plays once.
    void checkEnd();

    clsMusic *player() const { return m_player; }
    const QTimer &timer() const { return m_timer; }
    int kind() const { return m_kind; }
    int volume() const { return m_volume; }

signals:
    // A music file was started from its beginning.
    void started(DrawMusic::Kind kind);

private:
    QString pathOf(const QString &fileName) const;
    bool exists(const QString &fileName) const;
    void play(const QString &fileName, Kind kind, bool applyVolume);
    const BasicSet::MusicSlot &background() const { return m_music[BasicSet::BackgroundSlot]; }
    const BasicSet::MusicSlot &drawing() const { return m_music[BasicSet::DrawSlot]; }
    const BasicSet::MusicSlot &winning() const { return m_music[BasicSet::WinningSlot]; }

    QString m_folder;
    BasicSet::MusicSlots m_music;
    clsMusic *m_player;
    QTimer m_timer;
    int m_kind = Background;
    int m_volume = 0;
};
