#pragma once

#include <functional>

class QWidget;

// The draw window. It hides `mainWindow` while it runs and opens the records window through
// `openRecords`, which gets the parent to open it over.
QWidget *createDrawWindow(QWidget *mainWindow, std::function<void(QWidget *parent)> openRecords);
