#pragma once

#include "core/people/sheet.h"

// The first worksheet of an Excel workbook (.xlsx), each cell as the text it shows: shared and
// inline strings as written, whole numbers without exponent or decimals (a phone number stays
// "13812345678"). The archive and its XML come from outside: members are unpacked only up to
// SheetLimits::memberBytes and XML with a document type declaration (where entities are
// declared) is refused.
namespace XlsxSheet
{

Sheet read(const QString &path);
// A stored number as its text: "1.3812345678E10" reads "13812345678", "2.50" reads "2.5".
QString numberText(const QString &stored);
// "B" is 1, "AA" is 26; -1 for a reference without letters or beyond the sheet.
int columnOfReference(const QString &reference);

} // namespace XlsxSheet
