#pragma once

#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;
class QWidget;

// The program's media player: one file at a time, volume in hundredths of a decibel
// (-10000 silent to 0 full), balance, rate, position and duration in seconds. Failures
// are swallowed: a file that cannot be played simply plays nothing.
class clsMusic : public QObject
{
    Q_OBJECT

public:
    explicit clsMusic(QObject *parent = nullptr);
    ~clsMusic() override;

    int Width() const;
    int Height() const;
    QWidget *Window() const { return m_window; }
    void setWindow(QWidget *window) { m_window = window; }

    QString Filename() const { return m_filename; }
    void setFilename(const QString &path);

    void Play();
    void Pause();
    void StopPlaying();

    double Position() const;
    void setPosition(double seconds);
    // 0 stopped, 1 playing, 2 paused.
    int State() const;
    double Duration() const;
    // True once playback has run to the end of the file.
    bool atEnd() const;

    int Volume() const { return m_volume; }
    void setVolume(int hundredthsOfDb);
    int Balance() const { return m_balance; }
    void setBalance(int value);
    double Rate() const;
    void setRate(double rate);

    bool HasAudio() const;
    bool HasVideo() const;

    // The player's linear volume (0..1) for a volume in hundredths of a decibel.
    static float linearVolume(int hundredthsOfDb);
    // A volume in hundredths of a decibel within silent and full.
    static int clampedVolume(int hundredthsOfDb);

signals:
    // Playback ran to the end of the file.
    void ended();
    // The file cannot be played.
    void failed();

private:
    QMediaPlayer *m_player;
    QAudioOutput *m_output;
    QWidget *m_window = nullptr;
    QString m_filename;
    int m_volume = 0;
    int m_balance = 0;
    bool m_stopped = true;
};
