#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

// Small line drawings used on the main window's pictures and menu, drawn on a 24 x 24 grid
// and scaled to any square.
enum class Glyph {
    Gift,
    Palette,
    Play,
    Star,
    Gear,
    Home,
    Shop,
    Phone,
    Lock,
    Music,
    Keyboard,
    Speed,
    List,
    Question,
    SaveToTray,
    TakeFromTray
};

void paintGlyph(QPainter &painter, Glyph glyph, const QRectF &square, const QColor &color);
// A menu icon of the glyph, sharp at the given device pixel ratio.
QIcon glyphIcon(Glyph glyph, const QColor &color, qreal devicePixelRatio);
