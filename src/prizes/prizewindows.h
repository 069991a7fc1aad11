#pragma once

#include <QString>

class QWidget;

// Registers this subsystem's windows with the window registry.
void registerPrizeWindows();

// The open window of that control name: among `from` and its parents first, then among the
// top-level windows; nullptr when none is open.
QWidget *findOpenWindow(const QString &name, QWidget *from);
