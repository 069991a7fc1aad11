#include "settings/settingswindows.h"

#include "app/windowregistry.h"

void registerSettingsWindows()
{
}
