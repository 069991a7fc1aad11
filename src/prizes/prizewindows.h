#pragma once

class QDialog;
class QWidget;

// The prize windows the shell opens.
QDialog *createPrizeList(QWidget *parent);
