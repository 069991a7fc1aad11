#pragma once

class PasswordGate;
class QDialog;
class QWidget;

// The records window, for whoever opens it; deleting records goes through `gate`. An opener
// that runs a draw session names it, so that its seed stays secret.
QDialog *createRecordsWindow(QWidget *parent, const PasswordGate &gate, qint64 runningSession = 0);
