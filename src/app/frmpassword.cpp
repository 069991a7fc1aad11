/*
 * Builds a fixed-size dialog that switches password protection on or off and sets a new password.
 * It starts from the session's current setting, and the checkbox enables or disables both entry
 * boxes. Saving first lets PasswordSettings::check reject an empty or mismatched entry. Then it
 * writes to the main database, and only after that write succeeds does it update the session's
 * flag and digest. A failed write shows the error and leaves both the dialog and the session
 * unchanged.
 */
#include "app/frmpassword.h"

#include "core/settings/passwordsettings.h"
#include "data/dberror.h"
#include "ui/dialogservice.h"
#include "ui/modfunction.h"
#include "ui/session.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmPassWord::frmPassWord(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPassWord"));
    setWindowTitle(tr("密码设置"));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    m_chkOK = new QCheckBox(tr("启用密码保护"), this);
    m_chkOK->setObjectName(QStringLiteral("chkOK"));
    m_chkOK->setAccessibleName(m_chkOK->text());

    auto *frame = new QGroupBox(this);
    frame->setAccessibleName(tr("密码"));
    auto *form = new QFormLayout(frame);
    m_txtP1 = new QLineEdit(frame);
    m_txtP1->setObjectName(QStringLiteral("txtP1"));
    m_txtP1->setAccessibleName(tr("密码："));
    m_txtP2 = new QLineEdit(frame);
    m_txtP2->setObjectName(QStringLiteral("txtP2"));
    m_txtP2->setAccessibleName(tr("确认密码："));
    for (QLineEdit *box : {m_txtP1, m_txtP2}) {
        box->setEchoMode(QLineEdit::Password);
        box->setMinimumWidth(200);
    }
    form->addRow(tr("密码："), m_txtP1);
    form->addRow(tr("确认密码："), m_txtP2);
    auto *note = new QLabel(tr("不修改密码则保留为空，取消退出!!"), frame);
    note->setAccessibleName(note->text());
    note->setStyleSheet(QStringLiteral("color: #8B0000;"));
    form->addRow(note);

    m_cmdSave = new QPushButton(tr("保存"), this);
    m_cmdSave->setObjectName(QStringLiteral("cmdSave"));
    m_cmdExit = new QPushButton(tr("取消"), this);
    m_cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {m_cmdSave, m_cmdExit}) {
        b->setAccessibleName(b->text());
        // Without auto-default, a focused button does not become the default, so Enter in a box
        // presses neither button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto *column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(m_chkOK);
    column->addWidget(frame);
    column->addLayout(buttons);

    const bool enabled = session().PasswordEnabled;
    m_chkOK->setChecked(enabled);
    // Called directly because the toggled connection is made only on the next line, so setChecked
    // did not reach it.
    setBoxesEnabled(enabled);
    connect(m_chkOK, &QCheckBox::toggled, this, &frmPassWord::setBoxesEnabled);
    connect(m_cmdSave, &QPushButton::clicked, this, &frmPassWord::saveSettings);
    connect(m_cmdExit, &QPushButton::clicked, this, &QDialog::reject);

    adjustSize();
    CenterOnMain(this);
}

void frmPassWord::setBoxesEnabled(bool enabled)
{
    m_txtP1->setEnabled(enabled);
    m_txtP2->setEnabled(enabled);
}

void frmPassWord::saveSettings()
{
    const bool enabled = m_chkOK->isChecked();
    const QString password = m_txtP1->text();
    // Each problem warns, puts the focus on the box to correct and keeps the dialog open.
    switch (PasswordSettings::check(enabled, password, m_txtP2->text())) {
    case PasswordSettings::Problem::EmptyPassword:
        showWarning(this, tr("密码不能为空!"));
        m_txtP1->setFocus(Qt::OtherFocusReason);
        return;
    case PasswordSettings::Problem::Mismatch:
        showWarning(this, tr("两次输入的密码不一致!"));
        m_txtP2->setFocus(Qt::OtherFocusReason);
        // end(false) puts the cursor after the text without selecting it.
        m_txtP2->end(false);
        return;
    case PasswordSettings::Problem::None:
        break;
    }
    Session &c = session();
    try {
        PasswordSettings::save(c.MainDb, enabled, password);
    } catch (const DbError &e) {
        showError(this, tr("保存密码设置失败:\r\n") + e.description());
        return;
    }
    // The session changes only after the database write succeeded.
    c.PasswordEnabled = enabled;
    // The digest is recomputed only when protection is on; switching it off leaves the session's
    // previous digest in place.
    if (enabled)
        c.PasswordDigest = PasswordSettings::digest(password);
    showInfo(this, tr("保存参数成功!"));
    accept();
}
