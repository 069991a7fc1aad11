/*
 * Builds the pieces the prize dialogs share. One turns a dialog into a titled, fixed-size window
 * with only a close button. Another makes push buttons at least 90 pixels wide that are never
 * auto-default and carry their caption as accessible name. The last places buttons after a stretch
 * so they sit at the right; the caller takes the unparented layout.
 */
#include "prizes/dialogparts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace
{
constexpr int buttonWidth = 90;
}

void setUpFixedDialog(QDialog *dialog, const QString &name, const QString &caption)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    dialog->setAccessibleName(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
}

QPushButton *makeButton(QWidget *parent, const QString &caption, const QString &name)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setAutoDefault(false);
    button->setMinimumWidth(buttonWidth);
    return button;
}

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}
