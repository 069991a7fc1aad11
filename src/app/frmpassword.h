#pragma once

#include <QDialog>

class Database;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace PasswordSettings {

enum class Problem { None, EmptyPassword, Mismatch };

// Whether the settings may be saved: a password switched on needs a non-blank password
// typed the same way twice (blanks around it do not count).
Problem check(bool enabled, const QString &password, const QString &confirmation);
// Writes the switch and, when on, the password's digest; the stored digest stays when the
// password is switched off.
void save(const Database &db, bool enabled, const QString &password);

} // namespace PasswordSettings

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
