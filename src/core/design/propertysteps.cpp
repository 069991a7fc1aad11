/*
 * Turns a property panel's value into one RowsStep that replaces the element's whole row. set()
 * looks up the field's column and form in the fields table, stored() converts or rejects the
 * value, and editRow() reads the row, applies the change, and pushes a step only when the row
 * differs. Text, reflection and visibility have their own entry points that reuse editRow with
 * their own captions and changes. A merge key asks RowsStep to fold consecutive edits of one
 * property of one element into a single step.
 */
#include "core/design/propertysteps.h"

#include "core/design/colorhex.h"
#include "core/design/designdocument.h"
#include "core/design/designelements.h"
#include "core/design/designrows.h"
#include "core/design/rowsstep.h"
#include "core/payload/payload.h"

#include <QColor>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace PropertySteps
{

namespace
{

using DesignRows::Row;

// How a field's incoming value is checked and converted by stored().
enum class Form { Number, Color, Border, Flag, FontName };

// `label` is the untranslated source text; it is translated under the "PropertySteps" context
// where the caption is built.
struct FieldInfo {
    Field field;
    const char *column;
    Form form;
    const char *label;
};

// infoOf dereferences the search result unchecked, so each Field enumerator needs an entry here.
const FieldInfo fields[] = {
    {Field::X, "ObjX", Form::Number, "X"},
    {Field::Y, "ObjY", Form::Number, "Y"},
    {Field::W, "ObjW", Form::Number, QT_TRANSLATE_NOOP("PropertySteps", "宽度")},
    {Field::H, "ObjH", Form::Number, QT_TRANSLATE_NOOP("PropertySteps", "高度")},
    {Field::Alpha, "ObjAlpha", Form::Number, QT_TRANSLATE_NOOP("PropertySteps", "透明度")},
    {Field::BgAlpha, "bgAlpha", Form::Number, QT_TRANSLATE_NOOP("PropertySteps", "背景透明度")},
    {Field::BorderNum, "borderNum", Form::Number, QT_TRANSLATE_NOOP("PropertySteps", "边框")},
    {Field::FontSize, "fSize", Form::Number, QT_TRANSLATE_NOOP("PropertySteps", "字号")},
    {Field::Direction, "ObjDirection", Form::Number,
     QT_TRANSLATE_NOOP("PropertySteps", "滚动方向")},
    {Field::Speed, "SrcV", Form::Number, QT_TRANSLATE_NOOP("PropertySteps", "滚动速度")},
    {Field::FontName, "fFont", Form::FontName, QT_TRANSLATE_NOOP("PropertySteps", "字体")},
    {Field::FontColor, "fColor", Form::Color, QT_TRANSLATE_NOOP("PropertySteps", "文字颜色")},
    {Field::BgColor, "bgColor", Form::Color, QT_TRANSLATE_NOOP("PropertySteps", "背景颜色")},
    {Field::BorderType, "borderType", Form::Border, QT_TRANSLATE_NOOP("PropertySteps", "边框样式")},
    {Field::Bold, "fBold", Form::Flag, QT_TRANSLATE_NOOP("PropertySteps", "粗体")},
    {Field::Italic, "fItalic", Form::Flag, QT_TRANSLATE_NOOP("PropertySteps", "斜体")},
    {Field::Underline, "fUnderline", Form::Flag, QT_TRANSLATE_NOOP("PropertySteps", "下划线")},
};

const FieldInfo &infoOf(Field field)
{
    return *std::find_if(std::begin(fields), std::end(fields),
                         [field](const FieldInfo &f) { return f.field == field; });
}

// Different from any key the panels pass, though only the property decides what merges.
constexpr int textMergeKey = 0x74787400;

QString column(const char *name)
{
    return QLatin1String(name);
}

// Rejects non-numbers, NaN and infinity. Otherwise it rounds, then clamps to the qint16 range
// -32768 to 32767. For example, "12.6" becomes 13 and 1e6 becomes 32767.
std::optional<QVariant> number(const QVariant &value)
{
    bool ok = false;
    double d = value.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    d = std::clamp<double>(std::round(d), std::numeric_limits<qint16>::min(),
                           std::numeric_limits<qint16>::max());
    return int(d);
}

// A bool becomes Payload::boolText. Text is trimmed and lower-cased, so " TRUE " becomes "true".
// Anything else is rejected.
std::optional<QVariant> flag(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return Payload::boolText(value.toBool());
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("false"))
        return text;
    return std::nullopt;
}

std::optional<QVariant> stored(Form form, const QVariant &value)
{
    switch (form) {
    case Form::Number:
        return number(value);
    case Form::Color:
        // An invalid QColor is rejected. Text input is handed to normalizedColorText to accept or
        // refuse.
        if (value.typeId() == QMetaType::QColor) {
            const QColor color = value.value<QColor>();
            return color.isValid() ? std::optional<QVariant>(colorText(color)) : std::nullopt;
        }
        return normalizedColorText(value.toString());
    case Form::Border: {
        // Accepted in any case and stored lower-case; for example, "Box" becomes "box".
        const QString text = value.toString().trimmed().toLower();
        if (text == QLatin1String("box") || text == QLatin1String("round"))
            return text;
        return std::nullopt;
    }
    case Form::Flag:
        return flag(value);
    case Form::FontName: {
        // The font travels in a "|"-separated record.
        const QString text = value.toString().trimmed();
        if (text.isEmpty() || text.contains(Payload::separator))
            return std::nullopt;
        return text;
    }
    }
    return std::nullopt;
}

// The caption prefix, the canvas effect, the merge key (0 for none) and the column that RowsStep
// compares when merging.
struct Edit {
    QString caption;
    RowsStep::Effect effect = RowsStep::Effect::Refresh;
    int mergeKey = 0;
    QString property;
};

// One step from the element's row and a change of it; none when nothing would change.
void editRow(DesignDocument &doc, const QString &name, const Edit &edit,
             const std::function<void(Row &)> &change)
{
    const QString n = name.trimmed();
    const std::optional<Row> before = DesignRows::read(doc.workDb(), n);
    if (!before)
        return;
    Row after = *before;
    change(after);
    // Whole rows are compared, so writing a value the row already holds pushes no step.
    if (after == *before)
        return;
    auto *step =
        new RowsStep(doc, edit.caption + QLatin1Char(' ') + n, {{n, before, after}}, edit.effect);
    // set() passes the caller's key unchanged, so a key of 0 never merges.
    if (edit.mergeKey)
        step->setMerge(edit.mergeKey, edit.property);
    doc.push(step);
}

} // namespace

void set(DesignDocument &doc, const QString &name, Field field, const QVariant &value, int mergeKey)
{
    const FieldInfo &info = infoOf(field);
    const std::optional<QVariant> v = stored(info.form, value);
    if (!v)
        return;
    editRow(doc, name,
            {QCoreApplication::translate("PropertySteps", "修改%1")
                 .arg(QCoreApplication::translate("PropertySteps", info.label)),
             RowsStep::Effect::Refresh, mergeKey, column(info.column)},
            [&](Row &row) { row.insert(column(info.column), *v); });
}

// For example, "a|b\r\nc" becomes "aｌbc" for a scrolling text. A static text keeps its break:
// "aｌb\r\nc".
QString storedText(const QString &text, bool scrolling)
{
    QString t = text;
    if (scrolling)
        t.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return t.replace(Payload::separator, QStringLiteral("ｌ"));
}

void setText(DesignDocument &doc, const QString &name, const QString &text, bool scrolling)
{
    const QString t = storedText(text, scrolling);
    // Always passes textMergeKey, so successive typing in one element's text folds into one step.
    // RowsStep refuses to merge edits of different elements.
    editRow(doc, name,
            {QCoreApplication::translate("PropertySteps", "修改文字"), RowsStep::Effect::Refresh,
             textMergeKey, QStringLiteral("fTxt")},
            [&](Row &row) { row.insert(QStringLiteral("fTxt"), t); });
}

void setReflection(DesignDocument &doc, const QString &name, bool on)
{
    // Only names that kindOf classifies as pictures get a reflection.
    if (DesignElements::kindOf(name) != DesignElements::Kind::Picture)
        return;
    editRow(doc, name,
            {on ? QCoreApplication::translate("PropertySteps", "加倒影")
                : QCoreApplication::translate("PropertySteps", "去倒影"),
             RowsStep::Effect::Refresh,
             0,
             {}},
            [on](Row &row) {
                // When the flag already matches, the row is left as is and editRow pushes nothing.
                // Turning it on doubles ObjH, capped at 32767, so 120 becomes 240. Turning it off
                // halves it with integer division, so 241 becomes 120.
                if (Payload::parseBool(row.value(QStringLiteral("isImgFilter")).toString()) == on)
                    return;
                const qlonglong h = row.value(QStringLiteral("ObjH")).toLongLong();
                row.insert(QStringLiteral("isImgFilter"), Payload::boolText(on));
                row.insert(QStringLiteral("ObjH"),
                           on ? std::min<qlonglong>(h * 2, std::numeric_limits<qint16>::max())
                              : h / 2);
            });
}

void setVisible(DesignDocument &doc, const QString &name, bool visible)
{
    // The prize box can never be hidden.
    if (DesignElements::kindOf(name) == DesignElements::Kind::PrizeBox)
        return;
    editRow(doc, name,
            {visible ? QCoreApplication::translate("PropertySteps", "显示")
                     : QCoreApplication::translate("PropertySteps", "隐藏"),
             RowsStep::Effect::Refresh,
             0,
             {}},
            [visible](Row &row) {
                // Compared through toBool and stored as 1 or 0, so a row that already matches
                // pushes nothing.
                if (row.value(QStringLiteral("isVisible")).toBool() != visible)
                    row.insert(QStringLiteral("isVisible"), visible ? 1 : 0);
            });
}

} // namespace PropertySteps
