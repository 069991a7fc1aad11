#include "stage/stagewindows.h"

#include "ui/windowregistry.h"
#include "stage/frmstart.h"

void registerStageWindows()
{
    WindowRegistry::add(QStringLiteral("frmStart"),
                        [](QWidget *parent) -> QWidget * { return new frmStart(parent); });
}
