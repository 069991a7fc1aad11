#pragma once

#include "ui/dialogservice.h"

#include <QDialog>

class QDialogButtonBox;
class QPlainTextEdit;
class QPushButton;

// A message box whose technical text stays folded away behind "详细信息" until asked for,
// so an operator reads what happened and what to do, not a driver's English.
class DetailedMessage : public QDialog
{
    Q_OBJECT

public:
    DetailedMessage(QWidget *parent, const MessageRequest &request);

    // The button the operator chose; Escape or closing answers as the box's cancel button.
    QMessageBox::StandardButton answer() const { return m_answer; }
    QPushButton *detailsToggle() const { return m_toggle; }
    QPlainTextEdit *detailsView() const { return m_details; }

private:
    QMessageBox::StandardButton m_answer;
    QPushButton *m_toggle;
    QPlainTextEdit *m_details;
    QDialogButtonBox *m_buttons;
};
