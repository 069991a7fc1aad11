#pragma once

class PasswordGate;
class QDialog;
class QWidget;

// The records window, for whoever opens it; deleting records goes through `gate`.
QDialog *createRecordsWindow(QWidget *parent, const PasswordGate &gate);
