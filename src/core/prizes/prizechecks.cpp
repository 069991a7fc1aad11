#include "core/prizes/prizechecks.h"

#include <QRegularExpression>

namespace PrizeChecks
{

PrizeCheckTexts editorTexts()
{
    return {QStringLiteral("中奖几率只能为数字"), QStringLiteral("请输入正整数")};
}

PrizeCheckTexts addDialogTexts()
{
    return {QStringLiteral("中奖几率只能输入数字"), QStringLiteral("只能输入正整数")};
}

std::optional<qint64> parseNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d{1,18}$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

std::optional<PrizeCheckFailure> check(const PrizeInput &input, const PrizeCheckTexts &texts)
{
    if (input.name.trimmed().isEmpty())
        return PrizeCheckFailure{QStringLiteral("请输入奖品名称!"), PrizeField::Name};

    const auto places = parseNumber(input.places);
    if (!places || *places < 1)
        return PrizeCheckFailure{QStringLiteral("至少存在1个名额"), PrizeField::Places};
    // Larger values would wrap around in the draw; refuse them instead.
    if (*places > maximumNumber)
        return PrizeCheckFailure{QStringLiteral("奖品名额不能大于%1").arg(maximumNumber),
                                 PrizeField::Places};

    const auto weight = parseNumber(input.weight);
    if (!weight)
        return PrizeCheckFailure{texts.weightNotNumber, PrizeField::Weight};
    if (*weight < 0)
        return PrizeCheckFailure{texts.weightNegative, PrizeField::Weight};
    if (*weight > maximumNumber)
        return PrizeCheckFailure{QStringLiteral("中奖几率不能大于%1").arg(maximumNumber),
                                 PrizeField::Weight};
    return std::nullopt;
}

PrizeValues values(const PrizeInput &input)
{
    return {input.name.trimmed(), int(parseNumber(input.places).value_or(0)),
            int(parseNumber(input.weight).value_or(0)), input.message.trimmed()};
}

} // namespace PrizeChecks
