#include "records/recordwindows.h"

#include "app/windowregistry.h"

void registerRecordWindows()
{
}
