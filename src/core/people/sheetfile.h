#pragma once

#include "core/people/sheet.h"

// Where an imported sheet enters: a file of at most SheetLimits::fileBytes, read as a workbook
// when it is a zip archive (or named .xlsx) and as comma separated text otherwise. Every rule
// of SheetLimits holds for what it gives.
namespace SheetFile
{

Sheet read(const QString &path);
// The filter of the open dialog.
QString openFilter();

} // namespace SheetFile
