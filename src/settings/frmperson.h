#pragma once

#include "core/people/participant.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

// Adds or edits one participant ("添加参与者" / "修改参与者"). OK is taken only with a code.
class frmPerson : public QDialog
{
    Q_OBJECT

public:
    frmPerson(QWidget *parent, const QString &title, const ParticipantValues &values);

    ParticipantValues values() const;
    // cmdOk: accepts values that can be stored, else says why and stays open.
    void cmdOkClick();

    QLineEdit *txtCode;
    QLineEdit *txtName;
    QLineEdit *txtGroup;
    QSpinBox *spinEntries;
    QSpinBox *spinUsed;
    QPushButton *cmdOk;
    QPushButton *cmdCancel;
};
