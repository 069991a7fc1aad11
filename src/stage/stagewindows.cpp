#include "stage/stagewindows.h"

#include "app/windowregistry.h"

void registerStageWindows()
{
}
