#include "prizes/prizewindows.h"

#include "app/windowregistry.h"

void registerPrizeWindows()
{
}
