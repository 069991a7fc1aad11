#include "settings/settingswindows.h"

#include "ui/windowregistry.h"
#include "settings/frmkey.h"
#include "settings/frmmusic.h"
#include "settings/frmsetspeed.h"

void registerSettingsWindows()
{
    WindowRegistry::add(QStringLiteral("frmMusic"),
                        [](QWidget *parent) { return new frmMusic(parent); });
    WindowRegistry::add(QStringLiteral("frmKey"),
                        [](QWidget *parent) { return new frmKey(parent); });
    WindowRegistry::add(QStringLiteral("frmSetSpeed"),
                        [](QWidget *parent) { return new frmSetSpeed(parent); });
}
