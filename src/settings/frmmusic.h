#pragma once

#include "core/design/basicset.h"
#include "settings/settingsdialog.h"

#include <QStringList>

#include <array>
#include <memory>

class MusicSlotBox;
class QLabel;
class QPushButton;
class QTimer;
class clsMusic;

// The background, draw and winning music of the draw screen ("音乐设置"). Slots are numbered
// 1 (background), 2 (draw) and 3 (winning); 0 means none.
class frmMusic : public SettingsDialog
{
    Q_OBJECT

public:
    explicit frmMusic(QWidget *parent = nullptr);
    ~frmMusic() override;

    MusicSlotBox *slot(int number) const;
    // The slot whose music was listened to last, 0 when none yet.
    int slotUnderTest() const { return m_underTest; }
    clsMusic *player() const { return m_player.get(); }

    // cmdSet: asks for a file and shows it in the slot.
    void chooseFile(int number);
    // cmdTest: plays the slot's file, stopping any other slot.
    void listen(int number);
    // cmdStop: stops the player; the listen button returns at the next tick.
    void stopListening(int number);
    // tmM: puts the buttons back once the music has ended or was stopped.
    void checkPlayback();
    // cmdSave: places the files in the music folder, stores the slots and closes; false when
    // something was reported and nothing was stored.
    bool save();

    QPushButton *cmdSave;
    QPushButton *cmdCancel;
    QTimer *tmM;
    // Shown when the machine has no sound output: the music would play unheard.
    QLabel *labNoSound;

protected:
    bool load() override;
    QString loadErrorText() const override;
    void release() override;

private:
    void applyEnabling(int number);
    void showFile(int number, const QString &label, const QString &path);

    std::array<MusicSlotBox *, BasicSet::MusicSlotCount> m_slots{};
    std::unique_ptr<clsMusic> m_player;
    int m_underTest = 0;
    bool m_saving = false;
    // The names stored when the dialog opened: their files stay untouched by this save.
    QStringList m_storedNames;
};
