/*
 * Builds the weighted array the draw picks from. drawablePrizes reads, in display order, each
 * prize with places left and a chance above 0, and build writes each prize's id once per unit of
 * chance, joined by "|".
 */
#include "core/randomarray.h"

#include "data/database.h"
#include "data/dberror.h"

#include <cmath>
#include <limits>

namespace RandomArray {

namespace {

// Ids and weights are 16-bit whole numbers; anything else means a damaged prize list.
int smallWhole(const QVariant &value)
{
    bool ok = false;
    // Read through text so that numbers stored as text or as reals pass; for example, "12.0" gives
    // 12, while "2.5" throws.
    const double number = value.toString().trimmed().toDouble(&ok);
    if (!ok || std::trunc(number) != number || number < std::numeric_limits<qint16>::min()
        || number > std::numeric_limits<qint16>::max())
        throw DbError(QStringLiteral("无效的数值 \"%1\"").arg(value.toString()));
    return int(number);
}

} // namespace

QString build(const QList<Item> &items)
{
    qsizetype length = 0;
    for (const Item &item : items)
        length += qsizetype(std::max(item.group, 0)) * (QString::number(item.id).size() + 1);
    QString text;
    text.reserve(length);
    // Written in reverse display order, so items (1,2),(5,1) give "5|1|1".
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        if (it->group > 0)
            text += (QString::number(it->id) + QLatin1Char('|')).repeated(it->group);
    }
    // Drops the trailing separator.
    text.chop(1);
    return text;
}

QList<Item> drawablePrizes(const Database &db)
{
    const RecordSet rows = db.query(
        QStringLiteral("SELECT ID, JXGroup FROM JPList WHERE JXNum > ? AND JXGroup > ?"
                       " ORDER BY OrderNum, ID"),
        {0, 0});
    QList<Item> items;
    items.reserve(rows.recordCount());
    for (const QVariantList &row : rows.rows())
        items.append({smallWhole(row.at(0)), smallWhole(row.at(1))});
    return items;
}

} // namespace RandomArray
