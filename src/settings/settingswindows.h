#pragma once

class QDialog;
class QWidget;

// The settings dialogs the shell opens.
QDialog *createMusicSettings(QWidget *parent);
QDialog *createKeySettings(QWidget *parent);
QDialog *createSpeedSettings(QWidget *parent);
QDialog *createDatabaseSettings(QWidget *parent);
// The participant list.
QDialog *createPeopleList(QWidget *parent);
