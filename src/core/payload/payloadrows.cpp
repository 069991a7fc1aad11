// Payload records built from the rows of the screen design and the prize list.
#include "core/payload/payload.h"

#include "core/files/files.h"
#include "core/files/storedpath.h"
#include "data/recordset.h"

namespace Payload
{

namespace
{

// Reads the six font columns shared by text, scroll text and prize box rows. The flag columns are
// stored as text, so they are read through parseBool.
Font fontFromRow(const RecordSet &r)
{
    return {r.text(QStringLiteral("fFont")),
            r.text(QStringLiteral("fColor")),
            int(r.integer(QStringLiteral("fSize"))),
            parseBool(r.text(QStringLiteral("fBold"))),
            parseBool(r.text(QStringLiteral("fItalic"))),
            parseBool(r.text(QStringLiteral("fUnderline")))};
}

int field(const RecordSet &r, const char *column)
{
    return int(r.integer(QLatin1String(column)));
}

QString textField(const RecordSet &r, const char *column)
{
    return r.text(QLatin1String(column));
}

// A blank or refused ImgPath gives an empty path, which leaves the element without a picture. A
// refused path also leaves a note in the log.
QString picture(const QString &appPath, const QString &imgPath)
{
    return StoredPath::hostFileOrNote(appPath, imgPath, StoredPath::Folder::SkinSrc);
}

} // namespace

TextElement textFromRow(const RecordSet &r)
{
    // Rows always give unselected elements, and the order here follows format(TextElement) and
    // parseText field by field.
    return {false,
            textField(r, "ObjName"),
            field(r, "ObjDepth"),
            field(r, "ObjX"),
            field(r, "ObjY"),
            field(r, "ObjAlpha"),
            textField(r, "bgColor"),
            field(r, "bgAlpha"),
            field(r, "borderNum"),
            textField(r, "borderType"),
            textField(r, "fTxt"),
            fontFromRow(r)};
}

ImageElement imageFromRow(const RecordSet &r, const QString &appPath)
{
    return {false,
            textField(r, "ObjName"),
            field(r, "ObjDepth"),
            field(r, "ObjX"),
            field(r, "ObjY"),
            field(r, "ObjW"),
            field(r, "ObjH"),
            field(r, "ObjAlpha"),
            parseBool(textField(r, "isImgFilter")),
            picture(appPath, textField(r, "ImgPath"))};
}

ScrollTextElement scrollTextFromRow(const RecordSet &r)
{
    // The SrcV column fills speed, the last field of the record.
    return {false,
            textField(r, "ObjName"),
            field(r, "ObjDepth"),
            field(r, "ObjDirection"),
            field(r, "ObjX"),
            field(r, "ObjY"),
            field(r, "ObjW"),
            field(r, "ObjH"),
            textField(r, "bgColor"),
            field(r, "bgAlpha"),
            textField(r, "borderType"),
            field(r, "borderNum"),
            textField(r, "fTxt"),
            field(r, "ObjAlpha"),
            fontFromRow(r),
            field(r, "SrcV")};
}

ToolbarElement toolbarFromRow(const RecordSet &r)
{
    return {textField(r, "ObjName"), field(r, "ObjX"), field(r, "ObjY"), field(r, "ObjDepth")};
}

PrizeBoxElement prizeBoxFromRow(const RecordSet &r, bool withFont)
{
    PrizeBoxElement e{
        textField(r, "ObjName"), field(r, "ObjX"),     field(r, "ObjY"), field(r, "ObjW"),
        field(r, "ObjH"),        field(r, "ObjDepth"), std::nullopt};
    // Without withFont the element formats to the six-field form; with it, the element formats to
    // twelve fields.
    if (withFont)
        e.font = fontFromRow(r);
    return e;
}

QString prizeTextStyle(const RecordSet &r)
{
    TextElement e = textFromRow(r);
    // The text becomes the placeholder so that prizeTextRecord can swap in each prize's name or
    // message. Dropping sel, name and depth from the 17-field record leaves a 14-field style: X,
    // Y, alpha, bgColor, bgAlpha, borderNum, borderType, text and the six font fields.
    e.text = textPlaceholder;
    // The record without its first three fields (sel, name, depth).
    return format(e).section(separator, 3);
}

QString prizeImageStyle(const RecordSet &r)
{
    // Only the box's look: the picture of each prize comes in its place.
    QStringList fields;
    // Example: X 10, Y 20, W 300, H 200, alpha 100 and the filter on give
    // "10|20|300|200|100|true|". The trailing separator lets prizeImageRecord append the picture
    // path directly.
    for (const char *column : {"ObjX", "ObjY", "ObjW", "ObjH", "ObjAlpha"})
        fields << QString::number(field(r, column));
    fields << boolText(parseBool(textField(r, "isImgFilter")));
    return fields.join(separator) + separator;
}

QString prizeTextRecord(const QString &prefix, int prizeId, const QString &style,
                        const QString &text)
{
    // When the style has the usual 14 fields with the placeholder in its text field, only that
    // field is replaced, so the font fields keep their positions. Otherwise every occurrence of
    // the placeholder in the style is replaced before splitting.
    QStringList fields = style.split(separator);
    // The placeholder's field: X, Y, alpha, bgColor, bgAlpha, borderNum, borderType, text, ...
    if (fields.size() == 14 && fields.at(7) == textPlaceholder)
        fields[7] = text;
    else
        fields = QString(style).replace(textPlaceholder, text).split(separator);
    const QString id = QString::number(prizeId);
    // Example: prefix P and prize 7 give "false|P7|7|" followed by the style fields, so the id
    // serves as both the name suffix and the depth.
    return (QStringList{boolText(false), prefix + id, id} + fields).join(separator);
}

QString prizeImageRecord(int prizeId, const QString &style, const QString &picturePath)
{
    const QString id = QString::number(prizeId);
    // Follows the image record's order: unselected, name ImgLst_<id>, depth <id>, the six style
    // fields, and then the picture path passed through toHostSeparators.
    return QStringList{boolText(false), QStringLiteral("ImgLst_") + id, id}.join(separator) +
           separator + style + toHostSeparators(picturePath);
}

} // namespace Payload
