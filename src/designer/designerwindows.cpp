#include "designer/designerwindows.h"

#include "app/windowregistry.h"

void registerDesignerWindows()
{
}
