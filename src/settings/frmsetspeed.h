#pragma once

#include "settings/settingsdialog.h"

class QPushButton;
class QSlider;

// The prize scrolling speed of the draw screen ("滚动速度").
class frmSetSpeed : public SettingsDialog
{
    Q_OBJECT

public:
    explicit frmSetSpeed(QWidget *parent = nullptr);

    // cmdSave: writes the slider's value and closes; false when the store refused.
    bool save();

    QSlider *speed;
    QPushButton *cmdSave;
    QPushButton *cmdCancel;

protected:
    bool load() override;
    QString loadErrorText() const override;
};
