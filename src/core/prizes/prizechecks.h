#pragma once

#include <QCoreApplication>
#include <QString>

#include <optional>

// What the operator typed into the four prize boxes, as it stands.
struct PrizeInput {
    QString name;
    QString places;
    QString weight;
    QString message;
};

// The typed values ready to store: texts trimmed, numbers parsed.
struct PrizeValues {
    QString name;
    int places = 0;
    int weight = 0;
    QString message;
};

enum class PrizeField { Name, Places, Weight, Message };

struct PrizeCheckFailure {
    QString message;
    PrizeField field;
};

// The two dialogs word the chance messages differently.
struct PrizeCheckTexts {
    QString weightNotNumber;
    QString weightNegative;
};

namespace PrizeChecks
{

// The places and chance are stored as 16-bit numbers.
constexpr int maximumNumber = 32767;
constexpr int numberBoxLength = 6;
constexpr int textBoxLength = 100;

// Told after a prize is saved with a chance of 0: it is stored, but no draw can pick it.
inline QString neverDrawnNote()
{
    return QCoreApplication::translate("PrizeChecks", "中奖几率为 0 的奖项永远不会被抽中。");
}

PrizeCheckTexts editorTexts();
PrizeCheckTexts addDialogTexts();

// A whole number with an optional sign, blanks around it allowed; nothing otherwise.
std::optional<qint64> parseNumber(const QString &text);

// The first failed check in the dialogs' order, or nothing when the input may be stored.
std::optional<PrizeCheckFailure> check(const PrizeInput &input, const PrizeCheckTexts &texts);

// Only meaningful once check() has passed.
PrizeValues values(const PrizeInput &input);

} // namespace PrizeChecks
