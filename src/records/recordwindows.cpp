#include "records/recordwindows.h"

#include "app/windowregistry.h"
#include "records/frmlucklist.h"

void registerRecordWindows()
{
    WindowRegistry::add(QStringLiteral("frmLuckList"),
                        [](QWidget *parent) { return new frmLuckList(parent); });
}
