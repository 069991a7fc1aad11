#include "core/prizes/storedprize.h"

#include "core/prizes/prizechecks.h"

#include <cmath>
#include <limits>
#include <optional>

#include <QCoreApplication>

namespace StoredPrize
{

namespace
{

// Enough to name a row in a message box; stored texts can be of any length.
constexpr int shownNameLength = 30;
constexpr int shownValueLength = 20;
constexpr int namedRowsAtMost = 10;

std::optional<qint64> wholeNumber(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Far beyond every limit here, and it keeps the conversion to qint64 defined.
        if (!std::isfinite(d) || std::trunc(d) != d || std::abs(d) > 1e15)
            return std::nullopt;
        return qint64(d);
    }
    case QMetaType::QString:
        return PrizeChecks::parseNumber(value.toString());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong();
    case QMetaType::ULongLong: {
        const qulonglong n = value.toULongLong();
        if (n > qulonglong(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(n);
    }
    default:
        return std::nullopt;
    }
}

std::optional<int> inRange(const QVariant &value, qint64 low, qint64 high)
{
    const std::optional<qint64> n = wholeNumber(value);
    if (!n || *n < low || *n > high)
        return std::nullopt;
    return int(*n);
}

// A stored text on one line of a message box: line breaks and control characters would
// break the list apart, and a very long text would push the rest out of sight.
QString oneLine(const QString &text, int length)
{
    QString line;
    for (const QChar c : text.trimmed())
        line += c.isPrint() ? c : QLatin1Char(' ');
    line = line.simplified();
    if (line.size() > length)
        line = line.left(length) + QStringLiteral("…");
    return line;
}

QString shownValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return QCoreApplication::translate("StoredPrize", "(二进制数据)");
    // A large whole number reads better written out than as "1e+12".
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        if (std::isfinite(d) && std::trunc(d) == d && std::abs(d) < 1e18)
            return QStringLiteral("\"%1\"").arg(QString::number(d, 'f', 0));
    }
    return QStringLiteral("\"%1\"").arg(oneLine(value.toString(), shownValueLength));
}

QString numberFault(const QString &what, const QVariant &value, qint64 low, qint64 high)
{
    if (value.isNull() ||
        (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
        return QCoreApplication::translate("StoredPrize", "%1为空").arg(what);
    return QCoreApplication::translate("StoredPrize", "%1%2不是 %3 到 %4 之间的整数")
        .arg(what, shownValue(value))
        .arg(low)
        .arg(high);
}

} // namespace

std::optional<int> readPlaces(const QVariant &places)
{
    return inRange(places, 0, std::numeric_limits<int>::max());
}

Numbers read(const QVariant &id, const QVariant &places, const QVariant &weight)
{
    // Each unit of chance is one entry of the draw's array, so the chance keeps the dialogs'
    // limit; places are only ever counted down, and a stock imported onto a server may hold
    // more than the dialogs take.
    constexpr qint64 maximumWeight = PrizeChecks::maximumNumber;
    constexpr qint64 maximumInt = std::numeric_limits<int>::max();
    Numbers numbers;
    QStringList faults;
    if (const auto n = inRange(id, 1, maximumInt))
        numbers.id = *n;
    else
        faults << numberFault(QCoreApplication::translate("StoredPrize", "编号"), id, 1,
                              maximumInt);
    if (const auto n = readPlaces(places))
        numbers.places = *n;
    else
        faults << numberFault(QCoreApplication::translate("StoredPrize", "名额"), places, 0,
                              maximumInt);
    if (const auto n = inRange(weight, 0, maximumWeight))
        numbers.weight = *n;
    else
        faults << numberFault(QCoreApplication::translate("StoredPrize", "中奖几率"), weight, 0,
                              maximumWeight);
    numbers.fault = faults.join(QStringLiteral("，"));
    return numbers;
}

QString faultsMessage(const QList<Fault> &faults)
{
    if (faults.isEmpty())
        return {};
    QStringList lines{QCoreApplication::translate(
        "StoredPrize", "以下奖项的数据有误，不参与抽奖，请在奖项设置中改正：")};
    for (const Fault &f : faults.mid(0, namedRowsAtMost)) {
        const QString name = oneLine(f.name, shownNameLength);
        const QString prize =
            name.isEmpty() ? QCoreApplication::translate("StoredPrize", "编号 %1 的奖项").arg(f.id)
                           : QStringLiteral("“%1”").arg(name);
        lines << prize + QStringLiteral("：") + f.fault;
    }
    if (faults.size() > namedRowsAtMost)
        lines << QCoreApplication::translate("StoredPrize", "另有 %1 个奖项数据有误。")
                     .arg(faults.size() - namedRowsAtMost);
    return lines.join(QLatin1Char('\n'));
}

} // namespace StoredPrize
