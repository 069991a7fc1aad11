#pragma once

#include <QString>

#include <initializer_list>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

// Pieces every prize dialog is built from.

// A fixed-size dialog without minimise and maximise buttons, with its control name and
// caption.
void setUpFixedDialog(QDialog *dialog, const QString &name, const QString &caption);
// A push button named by its caption for screen readers; Enter in a box does not press it.
QPushButton *makeButton(QWidget *parent, const QString &caption, const QString &name);
// The buttons side by side at the right edge.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons);
