#pragma once

#include <QStringList>

// The font families a text of the draw screen can use: those that can write Simplified
// Chinese, in the order the system lists them, vertical variants ("@...") left out.
QStringList chineseFontFamilies();

// The list with `stored` in front when it is not among them, so an element whose font is not
// installed here still shows the font it names.
QStringList fontChoicesFor(const QStringList &families, const QString &stored);
