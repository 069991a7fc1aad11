#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The password settings: switch the password on or off and set a new one.
class frmPassWord : public QDialog
{
    Q_OBJECT

public:
    explicit frmPassWord(QWidget *parent = nullptr);

    // "保存".
    void saveSettings();

    QCheckBox *enableBox() const { return m_chkOK; }
    QLineEdit *passwordBox() const { return m_txtP1; }
    QLineEdit *confirmationBox() const { return m_txtP2; }

private:
    void setBoxesEnabled(bool enabled);

    QCheckBox *m_chkOK;
    QLineEdit *m_txtP1;
    QLineEdit *m_txtP2;
    QPushButton *m_cmdSave;
    QPushButton *m_cmdExit;
};
