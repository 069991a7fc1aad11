/*
 * Checks the four typed prize fields in a fixed order (name, places, then chance) and turns the
 * first failure into a message and the field to point at. values() then trims and parses the same
 * input for storing. The two dialogs share every check and differ only in the two chance messages.
 */
#include "core/prizes/prizechecks.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace PrizeChecks
{

PrizeCheckTexts editorTexts()
{
    return {QCoreApplication::translate("PrizeChecks", "中奖几率只能为数字"),
            QCoreApplication::translate("PrizeChecks", "请输入正整数")};
}

PrizeCheckTexts addDialogTexts()
{
    return {QCoreApplication::translate("PrizeChecks", "中奖几率只能输入数字"),
            QCoreApplication::translate("PrizeChecks", "只能输入正整数")};
}

std::optional<qint64> parseNumber(const QString &text)
{
    // At most 18 digits, so toLongLong cannot overflow; " +42 " gives 42, while "1e3", "4.0" and
    // "" give nothing.
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d{1,18}$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

std::optional<PrizeCheckFailure> check(const PrizeInput &input, const PrizeCheckTexts &texts)
{
    if (input.name.trimmed().isEmpty())
        return PrizeCheckFailure{QCoreApplication::translate("PrizeChecks", "请输入奖品名称!"),
                                 PrizeField::Name};

    const auto places = parseNumber(input.places);
    if (!places || *places < 1)
        return PrizeCheckFailure{QCoreApplication::translate("PrizeChecks", "至少存在1个名额"),
                                 PrizeField::Places};
    // Larger values would wrap around in the draw; refuse them instead.
    if (*places > maximumNumber)
        return PrizeCheckFailure{
            QCoreApplication::translate("PrizeChecks", "奖品名额不能大于%1").arg(maximumNumber),
            PrizeField::Places};

    const auto weight = parseNumber(input.weight);
    if (!weight)
        return PrizeCheckFailure{texts.weightNotNumber, PrizeField::Weight};
    // A chance of 0 passes and is stored; the caller shows neverDrawnNote for it.
    if (*weight < 0)
        return PrizeCheckFailure{texts.weightNegative, PrizeField::Weight};
    if (*weight > maximumNumber)
        return PrizeCheckFailure{
            QCoreApplication::translate("PrizeChecks", "中奖几率不能大于%1").arg(maximumNumber),
            PrizeField::Weight};
    return std::nullopt;
}

PrizeValues values(const PrizeInput &input)
{
    // The casts to int lose nothing once check() has held both numbers within 0 to 32767;
    // unparsable text gives 0.
    return {input.name.trimmed(), int(parseNumber(input.places).value_or(0)),
            int(parseNumber(input.weight).value_or(0)), input.message.trimmed()};
}

} // namespace PrizeChecks
