#pragma once

#include <QList>
#include <QString>

// A prize's chance of being drawn now: its weight over the summed weights of every prize
// with places left, as the draw builds its list. Only sound prizes (StoredPrize::read) with
// places left and a positive weight can win. The planned chance is the same with every prize
// at its planned places, as before the first draw: it stays put while the chance now rises
// for the prizes that remain.
namespace PrizeOdds
{

struct Entry {
    qint64 places = 0;
    qint64 weight = 0;
    // False for a row the draw leaves out as damaged.
    bool sound = true;
    // The places planned for the prize; 0 when unknown.
    qint64 planned = 0;
};

// Percentages in the entries' order; all 0 when no prize can be drawn.
QList<double> chances(const QList<Entry> &entries);
// Percentages with each prize at its planned places (or those left, when more).
QList<double> plannedChances(const QList<Entry> &entries);

// "12.5%": one decimal, as shown in the editor's list.
QString formatPercent(double percent);

} // namespace PrizeOdds
