#include "records/recordwindows.h"

#include "ui/windowregistry.h"
#include "records/frmlucklist.h"

void registerRecordWindows()
{
    WindowRegistry::add(QStringLiteral("frmLuckList"),
                        [](QWidget *parent) { return new frmLuckList(parent); });
}
