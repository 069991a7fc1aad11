#include "designer/designerwindows.h"

#include "ui/windowregistry.h"

void registerDesignerWindows()
{
}
