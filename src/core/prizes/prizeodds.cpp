/*
 * Turns prize weights into percentages of the summed drawable weight, either now or at the planned
 * places.
 */
#include "core/prizes/prizeodds.h"

#include <algorithm>

namespace PrizeOdds
{

namespace
{

qint64 drawableWeight(const Entry &e)
{
    return e.sound && e.places > 0 && e.weight > 0 ? e.weight : 0;
}

} // namespace

QList<double> chances(const QList<Entry> &entries)
{
    qint64 total = 0;
    for (const Entry &e : entries)
        total += drawableWeight(e);
    QList<double> result;
    result.reserve(entries.size());
    for (const Entry &e : entries)
        result << (total > 0 ? 100.0 * double(drawableWeight(e)) / double(total) : 0.0);
    return result;
}

QList<double> plannedChances(const QList<Entry> &entries)
{
    QList<Entry> planned = entries;
    for (Entry &e : planned)
        e.places = std::max(e.places, e.planned);
    return chances(planned);
}

QString formatPercent(double percent)
{
    return QString::number(percent, 'f', 1) + QLatin1Char('%');
}

} // namespace PrizeOdds
