#pragma once

#include "core/files/files.h"

#include <QString>

class QLineEdit;
class QWidget;

// Small helpers shared by every window.

// Centres a dialog over the window of its parent; nothing is clamped to the screen.
void CenterOnMain(QWidget *dialog);
// Selects the whole text so that typing replaces it.
void SelectAllText(QLineEdit *box);
// Makes a box select its whole text whenever it gains focus.
void selectAllOnFocus(QLineEdit *box);
