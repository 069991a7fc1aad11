#pragma once

class QDialog;
class QWidget;

// The records window, for whoever opens it.
QDialog *createRecordsWindow(QWidget *parent);
