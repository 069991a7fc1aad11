/*
 * A dialog that collects a new prize's fields and picture, checks them and stores them through
 * PrizeStore. The picture panel sits beside the field box, above a right-aligned row with "添加" and
 * "取消". addPrize stops at the first failed check, picture error or database error, leaving the
 * dialog open. On success it emits prizeAdded with the new id, adds a note when the weight is
 * zero, and accepts.
 */
#include "prizes/frmaddjp.h"

#include "core/prizes/prizestore.h"
#include "data/dberror.h"
#include "prizes/dialogparts.h"
#include "prizes/prizefields.h"
#include "prizes/prizepicturepanel.h"
#include "ui/dialogservice.h"
#include "ui/modfunction.h"
#include "ui/session.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmAddJP::frmAddJP(QWidget *parent) : QDialog(parent)
{
    setUpFixedDialog(this, QStringLiteral("frmAddJP"), tr("增加奖项"));

    auto *column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    auto *editRow = new QHBoxLayout;
    m_picture = new PrizePicturePanel(PrizePicturePanel::Kind::AddDialog, this);
    m_fields = new PrizeFields(tr("奖项设置"), QStringLiteral("txtJpName"), this);
    editRow->addWidget(m_picture);
    editRow->addWidget(m_fields, 1);
    column->addLayout(editRow);

    m_cmdAdd = makeButton(this, tr("添加"), QStringLiteral("cmdAdd"));
    m_cmdExit = makeButton(this, tr("取消"), QStringLiteral("cmdExit"));
    column->addLayout(buttonRow({m_cmdAdd, m_cmdExit}));

    connect(m_cmdAdd, &QPushButton::clicked, this, &frmAddJP::addPrize);
    connect(m_cmdExit, &QPushButton::clicked, this, &QDialog::reject);

    adjustSize();
    CenterOnMain(this);
}

void frmAddJP::addPrize()
{
    const PrizeInput input = m_fields->input();
    // A failed check shows its message, puts the focus on the field at fault and leaves the dialog
    // open.
    if (const auto failure = PrizeChecks::check(input, PrizeChecks::addDialogTexts())) {
        showInfo(this, failure->message);
        m_fields->focusField(failure->field);
        return;
    }
    int id = 0;
    try {
        const PrizeStore::Added added =
            PrizeStore::insert(session().MainDb, session().AppPath, PrizeChecks::values(input),
                               m_picture->state(), m_picture->cameraPicture());
        // With a picture error only the warning is shown. prizeAdded is not emitted and the dialog
        // stays open.
        if (!added.pictureError.isEmpty()) {
            showWarning(this, added.pictureError);
            return;
        }
        id = added.id;
    } catch (const DbError &e) {
        showError(this, tr("添加奖项失败:\r\n") + e.description());
        return;
    }
    // The signal goes out before accept, so listeners get the id while the dialog still exists.
    emit prizeAdded(id);
    // A weight of zero is still saved; the note is shown on top before the dialog closes.
    if (PrizeChecks::values(input).weight == 0)
        showInfo(this, PrizeChecks::neverDrawnNote());
    accept();
}
