#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The one rule that says whether a stored prize row can be drawn from. Rows arrive through
// restores, imports and other stations of a server, so places of "abc" or a chance of 2.5
// are possible; such a row is left out of the draw and of the odds, and named, while the
// sound prizes stay drawable.
namespace StoredPrize
{

// The id, places and chance of a row as the rule reads them.
struct Numbers {
    int id = 0;
    int places = 0;
    int weight = 0;
    // What is wrong with the row, in the operator's words; "" for a sound row.
    QString fault;

    bool sound() const { return fault.isEmpty(); }
    // Sound, with a place left and a chance above 0.
    bool drawable() const { return sound() && places > 0 && weight > 0; }
};

// The id a positive whole number that fits an int, places a whole number from 0 that fits an
// int, the chance a whole number from 0 to PrizeChecks::maximumNumber; text, a fraction, a
// blob, Null or anything out of range is a fault.
Numbers read(const QVariant &id, const QVariant &places, const QVariant &weight);
// A count of places by the same rule (planned places too); nothing when it breaks it.
std::optional<int> readPlaces(const QVariant &places);

// A row the rule refuses: its id and name as stored, and what is wrong.
struct Fault {
    qint64 id = 0;
    QString name;
    QString fault;
};

// The message that names these rows to the operator; "" when there are none. Long lists
// and long or odd names are cut short.
QString faultsMessage(const QList<Fault> &faults);

inline QString faultsTitle()
{
    return QCoreApplication::translate("StoredPrize", "奖项数据有误");
}

} // namespace StoredPrize
