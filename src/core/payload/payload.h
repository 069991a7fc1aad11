#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class RecordSet;

// The text records that pass between the windows and the movies: fields joined by "|",
// nothing escaped. A free text may itself hold "|"; parsers recover it from its fixed
// position, since every other field of a record is known.
namespace Payload
{

inline const QString separator = QStringLiteral("|");
// Stands for the prize's name or message in a prize text template.
inline const QString textPlaceholder = QStringLiteral("$系统变量");

struct Font {
    QString family;
    QString color;
    int size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// "vbAddTxt" (17 fields); also a prize name or message ("vbAddJpTxt", "vbAddMsgTxt").
struct TextElement {
    bool selected = false;
    QString name;
    int depth = 0;
    int x = 0, y = 0;
    int alpha = 100;
    QString bgColor;
    int bgAlpha = 0;
    int borderNum = 0;
    QString borderType;
    QString text;
    Font font;
};

// "vbAddImg" (10 fields); also a prize picture ("vbAddJpImg").
struct ImageElement {
    bool selected = false;
    QString name;
    int depth = 0;
    int x = 0, y = 0, w = 0, h = 0;
    int alpha = 100;
    bool reflection = false;
    QString path;
};

// "vbAddStxt" (21 fields).
struct ScrollTextElement {
    bool selected = false;
    QString name;
    int depth = 0;
    int direction = 0; // 0 right to left, 1 left to right
    int x = 0, y = 0, w = 0, h = 0;
    QString bgColor;
    int bgAlpha = 0;
    QString borderType;
    int borderNum = 0;
    QString text;
    int alpha = 100;
    Font font;
    int speed = 1;
};

// "vbAddToolbar" (4 fields).
struct ToolbarElement {
    QString name;
    int x = 0, y = 0;
    int depth = 0;
};

// "vbAddJpBox": the draw window's 6-field form, or the designer's 12-field form with a font.
struct PrizeBoxElement {
    QString name;
    int x = 0, y = 0, w = 0, h = 0;
    int depth = 0;
    std::optional<Font> font;
};

// "setAsBgColor".
struct BackgroundColor {
    int w = 0, h = 0;
    QString color;
};

// "setAsBgImg": position 0 top left, 1 bottom left, 2 centre, 3 top right, 4 bottom right;
// view 0 normal, 1 stretched.
struct BackgroundImage {
    QString path;
    int position = 0;
    int view = 0;
    int w = 0, h = 0;
};

// "selObj" and "ObjChang" from the designer's canvas: name, X, Y and, where given, W, H.
struct ElementGeometry {
    QString name;
    int x = 0, y = 0;
    std::optional<int> w, h;
};

QString format(const TextElement &e);
QString format(const ImageElement &e);
QString format(const ScrollTextElement &e);
QString format(const ToolbarElement &e);
QString format(const PrizeBoxElement &e);
QString format(const BackgroundColor &e);
QString format(const BackgroundImage &e);

// Each gives nothing when the record has too few fields.
std::optional<TextElement> parseText(const QString &record);
std::optional<ImageElement> parseImage(const QString &record);
std::optional<ScrollTextElement> parseScrollText(const QString &record);
std::optional<ToolbarElement> parseToolbar(const QString &record);
std::optional<PrizeBoxElement> parsePrizeBox(const QString &record);
std::optional<BackgroundColor> parseBackgroundColor(const QString &record);
std::optional<BackgroundImage> parseBackgroundImage(const QString &record);
// "selObj" needs at least six fields, "ObjChang" three (five for sized elements).
std::optional<ElementGeometry> parseGeometry(const QString &record, int minimumFields);

// Lists of prize ids ("vbAddLstArr", "vbAddRndArr"); non-numeric items are skipped.
QString formatIds(const QList<int> &ids);
QList<int> parseIds(const QString &record);

// "true"/"false" as stored; anything but "true" (any case) reads as false.
QString boolText(bool value);
bool parseBool(const QString &text);
// A whole number, or 0 when the text is not one.
int parseInt(const QString &text);

// Records built from a LuckSkin row at the record set's current position.
TextElement textFromRow(const RecordSet &row);
// A picture's ImgPath becomes its file in Skin/Src under `appPath` by the stored-path rule;
// a refused path shows no picture.
ImageElement imageFromRow(const RecordSet &row, const QString &appPath);
ScrollTextElement scrollTextFromRow(const RecordSet &row);
ToolbarElement toolbarFromRow(const RecordSet &row);
PrizeBoxElement prizeBoxFromRow(const RecordSet &row, bool withFont);

// The templates the draw window keeps from the fixed prize elements, and the prize records
// made from them.
QString prizeTextStyle(const RecordSet &row);
QString prizeImageStyle(const RecordSet &row);
QString prizeTextRecord(const QString &prefix, int prizeId, const QString &style,
                        const QString &text);
QString prizeImageRecord(int prizeId, const QString &style, const QString &picturePath);

} // namespace Payload
