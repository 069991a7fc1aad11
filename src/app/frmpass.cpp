/*
 * Shows the password prompt as a fixed-size modal dialog: a masked, centred field in a group box,
 * then confirm and cancel buttons. Confirm compares the typed text with the digest held in the
 * session and accepts only on a match. On a mismatch it warns, empties the field and keeps the
 * dialog open. Cancel rejects.
 */
#include "app/frmpass.h"

#include "core/settings/passwordsettings.h"
#include "ui/dialogservice.h"
#include "ui/modfunction.h"
#include "ui/session.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmPass::frmPass(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPass"));
    setWindowTitle(tr("密码验证"));
    setAccessibleName(windowTitle());
    // Title and close button only, with a fixed size.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto *frame = new QGroupBox(tr("请输入密码"), this);
    frame->setAccessibleName(frame->title());
    m_txtPass = new QLineEdit(frame);
    m_txtPass->setObjectName(QStringLiteral("txtPass"));
    m_txtPass->setAccessibleName(frame->title());
    m_txtPass->setEchoMode(QLineEdit::Password);
    m_txtPass->setAlignment(Qt::AlignCenter);
    m_txtPass->setMinimumWidth(220);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_txtPass);

    m_cmdSave = new QPushButton(tr("确认"), this);
    m_cmdSave->setObjectName(QStringLiteral("cmdSave"));
    m_cmdCancel = new QPushButton(tr("取消"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {m_cmdSave, m_cmdCancel}) {
        b->setAccessibleName(b->text());
        buttons->addWidget(b);
    }
    // As the default button, Enter in the password field confirms.
    m_cmdSave->setDefault(true);

    auto *column = new QVBoxLayout(this);
    // SetFixedSize makes the layout size the dialog to its contents and stops the user resizing
    // it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(frame);
    column->addLayout(buttons);

    connect(m_cmdSave, &QPushButton::clicked, this, &frmPass::checkPassword);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    adjustSize();
    // Centred only after adjustSize, so the final size is known.
    CenterOnMain(this);
}

void frmPass::checkPassword()
{
    if (!PasswordSettings::matches(m_txtPass->text(), session().PasswordDigest)) {
        showWarning(this, tr("密码验证错误,请重新输入!"));
        m_txtPass->clear();
        m_txtPass->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The field is cleared on success too, so the typed password does not stay in the widget.
    m_txtPass->clear();
    done(QDialog::Accepted);
}
