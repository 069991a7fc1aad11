#pragma once

#include "core/prizes/storedprize.h"

#include <QList>
#include <QString>

class Database;

// The weighted list of prize ids the stage picks winners from: each drawable prize's id
// occurs as many times as its weight (JXGroup), joined by "|".
namespace RandomArray
{

struct Item {
    int id = 0;
    int group = 0;
    // Places left; only the committed prize list of a draw session needs them.
    int places = 0;
};

// The items expanded in their stored order: last item first, each id written `group`
// times (not at all for 0 or less). So (3,2),(5,1) gives "5|3|3"; no items give "".
QString build(const QList<Item> &items);

// The prize list as the draw reads it, in stored order: the prizes that can still be drawn
// (places left and a weight above 0) and the rows StoredPrize::read refuses, left out.
struct Prizes {
    QList<Item> drawable;
    QList<StoredPrize::Fault> faults;
};
// Throws DbError when the query fails.
Prizes readPrizes(const Database &db);

// The drawable part of readPrizes. Throws DbError when the query fails.
QList<Item> drawablePrizes(const Database &db);

} // namespace RandomArray
