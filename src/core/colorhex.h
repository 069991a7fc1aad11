#pragma once

#include <QColor>
#include <QString>

#include <optional>

// Colours as the design stores them: "0xRRGGBB" text.

struct HexParts
{
    QString red, green, blue;
};

// Each channel as two upper-case hex digits.
HexParts ColorToHex(const QColor &color);
// "0x" removed, then RRGGBB; a pair that is not hex (or missing) counts as 0.
QColor HexToColor(const QString &text);
// "0xRRGGBB", upper case.
QString colorText(const QColor &color);
// The text as "0xRRGGBB" when it is "0x" and six hex digits; nothing otherwise.
std::optional<QString> normalizedColorText(const QString &text);
