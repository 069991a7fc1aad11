/*
 * Formats design elements into "|"-joined records and parses them back, and each parser checks the
 * field count before it reads any position. Free-text fields are not escaped, so the parsers for
 * records with a text field call fieldsAround, which rejoins the surplus fields at the text's
 * known position. Numbers and flags are read through parseInt and parseBool, which fall back to 0
 * and false instead of failing. parseIds reads long id lists in one pass without splitting the
 * record.
 */
#include "core/payload/payload.h"

#include <limits>

namespace Payload
{

namespace
{

// A record's fields, with the free text at `before` gathered back together when it held "|".
// Empty when the record has fewer than before + 1 + after fields.
QStringList fieldsAround(const QString &record, int before, int after)
{
    // Example: parseText passes before 10 and after 6, so total is 17. An 18-field record has one
    // extra field, so fields 10 and 11 are joined back with "|" into the text, leaving 17 fields
    // with the font starting at 11.
    QStringList fields = record.split(separator);
    const int total = before + 1 + after;
    if (fields.size() < total)
        return {};
    if (fields.size() > total) {
        const int extra = int(fields.size()) - total;
        const QStringList text = fields.mid(before, extra + 1);
        // Erasing the pieces and inserting their join at `before` puts every later field back at
        // its fixed index, so callers can read positions as if the text held no "|".
        fields.erase(fields.begin() + before, fields.begin() + before + extra + 1);
        fields.insert(before, text.join(separator));
    }
    return fields;
}

QStringList fontFields(const Font &f)
{
    return {f.family,
            f.color,
            QString::number(f.size),
            boolText(f.bold),
            boolText(f.italic),
            boolText(f.underline)};
}

Font fontFrom(const QStringList &fields, int at)
{
    return {fields.at(at),
            fields.at(at + 1),
            parseInt(fields.at(at + 2)),
            parseBool(fields.at(at + 3)),
            parseBool(fields.at(at + 4)),
            parseBool(fields.at(at + 5))};
}

QString n(int value)
{
    return QString::number(value);
}

} // namespace

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool parseBool(const QString &text)
{
    return text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

int parseInt(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (ok)
        return value;
    const double d = text.trimmed().toDouble(&ok);
    return ok && d > -2147483648.0 && d < 2147483648.0 ? int(d) : 0;
}

QString format(const TextElement &e)
{
    return (QStringList{boolText(e.selected), e.name, n(e.depth), n(e.x), n(e.y), n(e.alpha),
                        e.bgColor, n(e.bgAlpha), n(e.borderNum), e.borderType, e.text} +
            fontFields(e.font))
        .join(separator);
}

std::optional<TextElement> parseText(const QString &record)
{
    const QStringList f = fieldsAround(record, 10, 6);
    if (f.isEmpty())
        return std::nullopt;
    return TextElement{parseBool(f[0]), f[1],           parseInt(f[2]), parseInt(f[3]),
                       parseInt(f[4]),  parseInt(f[5]), f[6],           parseInt(f[7]),
                       parseInt(f[8]),  f[9],           f[10],          fontFrom(f, 11)};
}

QString format(const ImageElement &e)
{
    return QStringList{
        boolText(e.selected),   e.name, n(e.depth), n(e.x), n(e.y), n(e.w), n(e.h), n(e.alpha),
        boolText(e.reflection), e.path}
        .join(separator);
}

std::optional<ImageElement> parseImage(const QString &record)
{
    const QStringList f = fieldsAround(record, 9, 0);
    if (f.isEmpty())
        return std::nullopt;
    return ImageElement{
        parseBool(f[0]), f[1],           parseInt(f[2]), parseInt(f[3]),  parseInt(f[4]),
        parseInt(f[5]),  parseInt(f[6]), parseInt(f[7]), parseBool(f[8]), f[9]};
}

QString format(const ScrollTextElement &e)
{
    const QStringList font = fontFields(e.font);
    return (QStringList{boolText(e.selected), e.name, n(e.depth), n(e.direction), n(e.x), n(e.y),
                        n(e.w), n(e.h), e.bgColor, n(e.bgAlpha), e.borderType, n(e.borderNum),
                        e.text, n(e.alpha)} +
            font + QStringList{n(e.speed)})
        .join(separator);
}

std::optional<ScrollTextElement> parseScrollText(const QString &record)
{
    // Twelve fields come before the text and eight after it (alpha, the six font fields and
    // speed), so speed is f[20].
    const QStringList f = fieldsAround(record, 12, 8);
    if (f.isEmpty())
        return std::nullopt;
    return ScrollTextElement{parseBool(f[0]),
                             f[1],
                             parseInt(f[2]),
                             parseInt(f[3]),
                             parseInt(f[4]),
                             parseInt(f[5]),
                             parseInt(f[6]),
                             parseInt(f[7]),
                             f[8],
                             parseInt(f[9]),
                             f[10],
                             parseInt(f[11]),
                             f[12],
                             parseInt(f[13]),
                             fontFrom(f, 14),
                             parseInt(f[20])};
}

QString format(const ToolbarElement &e)
{
    return QStringList{e.name, n(e.x), n(e.y), n(e.depth)}.join(separator);
}

std::optional<ToolbarElement> parseToolbar(const QString &record)
{
    // Toolbar records have no free text, so a plain split is enough, and any fields after the
    // fourth are ignored.
    const QStringList f = record.split(separator);
    if (f.size() < 4)
        return std::nullopt;
    return ToolbarElement{f[0], parseInt(f[1]), parseInt(f[2]), parseInt(f[3])};
}

QString format(const PrizeBoxElement &e)
{
    QStringList fields{e.name, n(e.x), n(e.y), n(e.w), n(e.h), n(e.depth)};
    if (e.font)
        fields += fontFields(*e.font);
    return fields.join(separator);
}

std::optional<PrizeBoxElement> parsePrizeBox(const QString &record)
{
    const QStringList f = record.split(separator);
    if (f.size() < 6)
        return std::nullopt;
    PrizeBoxElement e{f[0],           parseInt(f[1]), parseInt(f[2]), parseInt(f[3]),
                      parseInt(f[4]), parseInt(f[5]), std::nullopt};
    // Six to eleven fields give the draw window's form without a font, while twelve or more read
    // the font from fields 6 to 11.
    if (f.size() >= 12)
        e.font = fontFrom(f, 6);
    return e;
}

QString format(const BackgroundColor &e)
{
    return QStringList{n(e.w), n(e.h), e.color}.join(separator);
}

std::optional<BackgroundColor> parseBackgroundColor(const QString &record)
{
    const QStringList f = record.split(separator);
    if (f.size() < 3)
        return std::nullopt;
    return BackgroundColor{parseInt(f[0]), parseInt(f[1]), f[2]};
}

QString format(const BackgroundImage &e)
{
    return QStringList{e.path, n(e.position), n(e.view), n(e.w), n(e.h)}.join(separator);
}

std::optional<BackgroundImage> parseBackgroundImage(const QString &record)
{
    // Here the path is the free text, at position 0, so a "|" inside a path is rejoined from every
    // field except the last four.
    const QStringList f = fieldsAround(record, 0, 4);
    if (f.isEmpty())
        return std::nullopt;
    return BackgroundImage{f[0], parseInt(f[1]), parseInt(f[2]), parseInt(f[3]), parseInt(f[4])};
}

std::optional<ElementGeometry> parseGeometry(const QString &record, int minimumFields)
{
    const QStringList f = record.split(separator);
    // At least three fields are always required, whatever the caller asks for, because name, X and
    // Y are read unconditionally. A blank name is refused.
    if (f.size() < std::max(minimumFields, 3) || f[0].trimmed().isEmpty())
        return std::nullopt;
    ElementGeometry g{f[0].trimmed(), parseInt(f[1]), parseInt(f[2]), std::nullopt, std::nullopt};
    // W and H are set only when both fields are present, so a four-field record leaves both of
    // them empty.
    if (f.size() >= 5) {
        g.w = parseInt(f[3]);
        g.h = parseInt(f[4]);
    }
    return g;
}

QString formatIds(const QList<int> &ids)
{
    QStringList items;
    items.reserve(ids.size());
    for (int id : ids)
        items << n(id);
    return items.join(separator);
}

QList<int> parseIds(const QString &record)
{
    // A draw's list can hold a hundred thousand ids: one pass over the characters, with
    // the general conversion only for items that are not plain digits.
    QList<int> ids;
    // Reserves one slot per separator plus one, so the list never grows during the loop. Skipped
    // items simply leave part of the reserve unused.
    ids.reserve(record.count(separator) + 1);
    const QChar *chars = record.constData();
    const qsizetype size = record.size();
    qsizetype itemStart = 0;
    qint64 value = 0;
    int digits = 0;
    bool plain = true;
    // The loop runs up to i == size so that the last item, which has no separator after it, is
    // closed like the others.
    for (qsizetype i = 0; i <= size; ++i) {
        if (i < size && chars[i] != separator.front()) {
            const char16_t c = chars[i].unicode();
            // At most ten digits accumulate into a 64-bit value, which cannot overflow. An
            // eleventh digit or any non-digit character sends the item to the general conversion
            // below.
            if (plain && c >= u'0' && c <= u'9' && digits < 10) {
                value = value * 10 + (c - u'0');
                ++digits;
            } else {
                plain = false;
            }
            continue;
        }
        // Empty items, such as the one between "||" or after a trailing separator, are skipped.
        if (i > itemStart) {
            // Example: "2147483648" is ten plain digits but exceeds int's maximum, so ok is false
            // and the item is dropped. " 42" is not plain, so it goes to toInt after trimming and
            // gives 42, while "4x" fails toInt and is dropped.
            bool ok = plain && value <= std::numeric_limits<int>::max();
            int id = int(value);
            if (!plain)
                id = QStringView(chars + itemStart, i - itemStart).trimmed().toInt(&ok);
            if (ok)
                ids << id;
        }
        itemStart = i + 1;
        value = 0;
        digits = 0;
        plain = true;
    }
    return ids;
}

} // namespace Payload
