/*
 * Builds the save-and-cancel row shared by the settings dialogs. Cancel is wired to reject here,
 * while the caller connects Save to its own handler.
 */
#include "settings/settingslayout.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace SettingsLayout
{

std::pair<QPushButton *, QPushButton *> addSaveCancel(QDialog *dialog, QBoxLayout *layout,
                                                      const QString &saveCaption)
{
    auto *save = new QPushButton(saveCaption, dialog);
    save->setObjectName(QStringLiteral("cmdSave"));
    save->setAccessibleName(save->text());
    // Default button, so Enter in the dialog presses Save.
    save->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取消"), dialog);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAccessibleName(cancel->text());
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto *row = new QHBoxLayout;
    // The stretch takes the spare width, pushing both buttons to the right edge.
    row->addStretch(1);
    row->addWidget(save);
    row->addWidget(cancel);
    layout->addSpacing(4);
    layout->addLayout(row);
    return {save, cancel};
}

} // namespace SettingsLayout
