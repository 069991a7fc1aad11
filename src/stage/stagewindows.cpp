#include "stage/stagewindows.h"

#include "stage/frmstart.h"

QWidget *createDrawWindow(QWidget *mainWindow, std::function<void(QWidget *parent)> openRecords)
{
    auto *window = new frmStart(mainWindow);
    window->setRecordsOpener(std::move(openRecords));
    return window;
}
