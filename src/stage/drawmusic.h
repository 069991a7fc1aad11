#pragma once

#include "core/design/basicset.h"
#include "stage/musicdeck.h"

#include <QObject>
#include <QString>
#include <QTimer>

// The draw window's music: background music while the window is open, draw music while a
// draw runs, winning music once it stops. The pieces play on the music deck, each loaded
// once when the settings arrive, so that no change of music waits on the media framework;
// this class keeps the rules and the 200 ms end check (tmMusic). A missing file is caught
// here and never reaches the players.
class DrawMusic : public QObject
{
    Q_OBJECT

public:
    enum Kind { Winning = 0, Background = 1, Drawing = 2 };
    Q_ENUM(Kind)
    static constexpr int silent = -10000;

    // `appPath` is the program folder; the music files lie in its Skin/Src.
    explicit DrawMusic(const QString &appPath, QObject *parent = nullptr);
    ~DrawMusic() override;

    // Takes the slots and loads the files of those switched on.
    void setSettings(const BasicSet::MusicSlots &music);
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

    const MusicDeck *player() const { return m_deck; }
    const QTimer &timer() const { return m_timer; }
    int kind() const { return m_kind; }
    int volume() const { return m_volume; }

signals:
    // A music file was started from its beginning.
    void started(DrawMusic::Kind kind);

private:
    // The file a slot names in Skin/Src, "" when the name leads anywhere else or the file
    // is missing.
    QString fileOf(const BasicSet::MusicSlot &slot) const;
    void play(BasicSet::MusicSlotIndex slot, const QString &file, Kind kind, bool applyVolume);
    const BasicSet::MusicSlot &background() const { return m_music[BasicSet::BackgroundSlot]; }
    const BasicSet::MusicSlot &drawing() const { return m_music[BasicSet::DrawSlot]; }
    const BasicSet::MusicSlot &winning() const { return m_music[BasicSet::WinningSlot]; }

    QString m_appPath;
    BasicSet::MusicSlots m_music;
    MusicDeck *m_deck;
    QTimer m_timer;
    int m_kind = Background;
    int m_volume = 0;
};
