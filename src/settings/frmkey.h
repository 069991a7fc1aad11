#pragma once

#include "settings/settingsdialog.h"

class QComboBox;
class QPushButton;

// The keys that start, stop and cancel a draw ("快捷键设置").
class frmKey : public SettingsDialog
{
    Q_OBJECT

public:
    explicit frmKey(QWidget *parent = nullptr);

    // cmdSave: writes the three positions and closes; false when the store refused.
    bool save();

    QComboBox *comboStart;
    QComboBox *comboStop;
    QComboBox *ComboClear;
    QPushButton *cmdSave;
    QPushButton *cmdCancel;

protected:
    bool load() override;
    QString loadErrorText() const override;
};
