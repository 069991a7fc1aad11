#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The 16-digit digest a password is kept as; blanks around the typed text do not count.
QString passwordDigest(const QString &typed);
// Whether a typed password matches the digest (exact comparison).
bool passwordMatches(const QString &typed, const QString &digest);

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
