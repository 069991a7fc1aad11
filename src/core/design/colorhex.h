#pragma once

#include <QColor>
#include <QString>

#include <optional>

// Colours as the design stores them: "0xRRGGBB" text.

struct HexParts {
    QString red, green, blue;
};

// Each channel as two upper-case hex digits.
HexParts ColorToHex(const QColor &color);
// A stored colour: "0x" (or "#") and up to six hex digits read as one number 0xRRGGBB, so
// "0xFF" is blue, as the stage has always shown it; `fallback` when the text is no colour.
QColor HexToColor(const QString &text, const QColor &fallback = Qt::black);
// "0xRRGGBB", upper case.
QString colorText(const QColor &color);
// The text as "0xRRGGBB" when it is "0x" and six hex digits; nothing otherwise.
std::optional<QString> normalizedColorText(const QString &text);
