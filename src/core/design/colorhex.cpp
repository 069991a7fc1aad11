/*
 * Converts between QColor and the design's "0xRRGGBB" colour text. ColorToHex and colorText build
 * the text from the channels. HexToColor reads stored text leniently as one number, while
 * normalizedColorText accepts only the exact prefixed six-digit form.
 */
#include "core/design/colorhex.h"

#include <algorithm>

namespace
{

QString hexPair(int channel)
{
    // Width 2, base 16 and '0' fill pad short values, so 10 becomes "0a" and then "0A".
    return QStringLiteral("%1").arg(channel, 2, 16, QLatin1Char('0')).toUpper();
}

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

QString withoutPrefix(const QString &text)
{
    const QString t = text.trimmed();
    return t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? t.mid(2) : t;
}

} // namespace

HexParts ColorToHex(const QColor &color)
{
    return {hexPair(color.red()), hexPair(color.green()), hexPair(color.blue())};
}

QColor HexToColor(const QString &text, const QColor &fallback)
{
    QString digits = text.trimmed();
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    else if (digits.startsWith(QLatin1Char('#')))
        digits = digits.mid(1);
    bool ok = false;
    const uint rgb = digits.toUInt(&ok, 16);
    // The limit of six digits keeps the value within 24 bits. For example, "#1234" gives 0x001234,
    // which has red 0x00, green 0x12 and blue 0x34.
    if (!ok || digits.isEmpty() || digits.size() > 6)
        return fallback;
    // OR-ing in 0xFF000000 makes the colour fully opaque, whatever the digits were.
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

QString colorText(const QColor &color)
{
    const HexParts p = ColorToHex(color);
    return QStringLiteral("0x") + p.red + p.green + p.blue;
}

std::optional<QString> normalizedColorText(const QString &text)
{
    const QString digits = withoutPrefix(text);
    // When withoutPrefix removed nothing, the two sizes are equal and the text is refused. Unlike
    // HexToColor, "#" and missing prefixes are not accepted here.
    if (digits.size() == text.trimmed().size() || digits.size() != 6 ||
        !std::all_of(digits.cbegin(), digits.cend(), isHexDigit))
        return std::nullopt;
    return QStringLiteral("0x") + digits.toUpper();
}
