#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The password prompt: accepted after the right password, rejected when cancelled. The window
// it guards is opened by whoever ran it.
class frmPass : public QDialog
{
    Q_OBJECT

public:
    explicit frmPass(QWidget *parent = nullptr);

    // "确认".
    void checkPassword();

    QLineEdit *passwordBox() const { return m_txtPass; }

private:
    QLineEdit *m_txtPass;
    QPushButton *m_cmdSave;
    QPushButton *m_cmdCancel;
};
