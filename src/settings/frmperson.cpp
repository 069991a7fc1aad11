/*
 * Edits one participant's code, name, group and two counts in a fixed-size form. The constructor
 * fills the fields from the given values, and values() reads them back through
 * ParticipantStore::tidy. The OK button runs cmdOkClick, which asks ParticipantStore::fault about
 * those tidied values and accepts only when no reason comes back. The caller reads values() once
 * the dialog is accepted.
 */
#include "settings/frmperson.h"

#include "core/people/participantstore.h"
#include "settings/settingsdialog.h"
#include "ui/dialogservice.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{

// Upper bound of both count boxes; a stored count above it is shown as this value.
constexpr int largestCount = 1000000;
constexpr int fieldWidth = 240;

QSpinBox *countBox(QWidget *parent, const QString &name, qint64 value)
{
    auto *box = named(new QSpinBox(parent), name);
    box->setRange(0, largestCount);
    // Clamping before the int cast keeps a 64-bit count inside the box's range: 2500000 shows as
    // 1000000, and -3 shows as 0.
    box->setValue(int(std::clamp<qint64>(value, 0, largestCount)));
    return box;
}

} // namespace

frmPerson::frmPerson(QWidget *parent, const QString &title, const ParticipantValues &values)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPerson"));
    setWindowTitle(title);
    setAccessibleName(title);
    txtCode = named(new QLineEdit(values.code, this), QStringLiteral("编号"));
    txtName = named(new QLineEdit(values.name, this), QStringLiteral("姓名"));
    txtGroup = named(new QLineEdit(values.group, this), QStringLiteral("分组"));
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtName->setObjectName(QStringLiteral("txtName"));
    txtGroup->setObjectName(QStringLiteral("txtGroup"));
    txtCode->setMinimumWidth(fieldWidth);
    spinEntries = countBox(this, QStringLiteral("可抽次数"), values.entries);
    spinUsed = countBox(this, QStringLiteral("已抽次数"), values.used);
    spinEntries->setObjectName(QStringLiteral("spinEntries"));
    spinUsed->setObjectName(QStringLiteral("spinUsed"));

    auto *form = new QFormLayout;
    // Each caption is the buddy of its field, so the &-marked letter in the caption moves focus to
    // that field.
    const auto addRow = [&](const QString &label, QWidget *field) {
        auto *caption = new QLabel(label, this);
        caption->setBuddy(field);
        form->addRow(caption, field);
    };
    addRow(QStringLiteral("编号(&C):"), txtCode);
    addRow(QStringLiteral("姓名(&N):"), txtName);
    addRow(QStringLiteral("分组(&G):"), txtGroup);
    addRow(QStringLiteral("可抽次数(&E):"), spinEntries);
    addRow(QStringLiteral("已抽次数(&U):"), spinUsed);

    auto *buttons = new QDialogButtonBox(this);
    cmdOk = named(buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole),
                  QStringLiteral("确定"));
    cmdCancel = named(buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole),
                      QStringLiteral("取消"));
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOk->setDefault(true);
    // The buttons' own roles would accept at once; OK checks first.
    disconnect(buttons, nullptr, this, nullptr);
    // OK goes through cmdOkClick instead of accepting directly, so values that cannot be stored
    // never close the dialog.
    connect(cmdOk, &QPushButton::clicked, this, &frmPerson::cmdOkClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addWidget(buttons);
    // Fixed to the laid-out size, so the dialog cannot be resized.
    setFixedSize(sizeHint());
}

ParticipantValues frmPerson::values() const
{
    return ParticipantStore::tidy({txtCode->text(), txtName->text(), txtGroup->text(),
                                   spinEntries->value(), spinUsed->value()});
}

void frmPerson::cmdOkClick()
{
    // An empty reason means the tidied values can be stored. Otherwise the warning is shown, focus
    // returns to the code field and the dialog stays open.
    if (const QString why = ParticipantStore::fault(values()); !why.isEmpty()) {
        showWarning(this, why);
        txtCode->setFocus();
        return;
    }
    accept();
}
