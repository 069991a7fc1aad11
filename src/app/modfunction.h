#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// Small helpers shared by every window.

// True exactly when an existing file (not a folder) has that path; false for "".
bool FileExists(const QString &path);
// Centres a dialog over the main window; nothing is clamped to the screen.
void CenterOnMain(QWidget *dialog);
// Selects the whole text so that typing replaces it.
void SelectAllText(QLineEdit *box);
// Makes a box select its whole text whenever it gains focus.
void selectAllOnFocus(QLineEdit *box);
// One more than the largest value of the field in use in MainDb; 1 for an empty table.
// A failing query is reported and ends the program.
qint32 NextId(const QString &table, const QString &field);
// The part after the last separator ("\" or "/"); "" when there is none.
QString FileNameOf(const QString &path);
// `length` characters from 0-9 and a-z.
QString RandomName(int length);

// Ends the process after a fatal failure has been reported. Tests replace it.
using EndProgramHandler = void (*)(int exitCode);
void setEndProgramHandler(EndProgramHandler handler);
void endProgram(int exitCode);
