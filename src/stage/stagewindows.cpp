/*
 * Builds the draw window over the main window with its records opener.
 */
#include "stage/stagewindows.h"

#include "stage/frmstart.h"

QWidget *createDrawWindow(QWidget *mainWindow, RecordsOpener openRecords)
{
    auto *window = new frmStart(mainWindow);
    window->setRecordsOpener(std::move(openRecords));
    return window;
}
