#pragma once

#include <functional>

class QWidget;

// Opens the records window over `parent`, naming the draw session still running there.
using RecordsOpener = std::function<void(QWidget *parent, qint64 runningSession)>;

// The draw window. It hides `mainWindow` while it runs and opens the records window through
// `openRecords`.
QWidget *createDrawWindow(QWidget *mainWindow, RecordsOpener openRecords);
