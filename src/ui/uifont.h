#pragma once

#include <QFont>
#include <QString>

// A font family that has the Chinese characters, found by writing system because family
// names depend on the locale; the application's font when none is installed.
QString cjkFontFamily();
// That family at a pixel size, so drawn pictures come out the same on every screen.
QFont uiFont(qreal pixelSize, QFont::Weight weight = QFont::Normal);
