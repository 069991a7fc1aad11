/*
 * Expands prize items into the pipe-joined weighted text and reads the prize table. readPrizes
 * sorts each row, via StoredPrize::read, into the drawable items or the faults.
 */
#include "core/draw/randomarray.h"

#include "data/database.h"

namespace RandomArray
{

QString build(const QList<Item> &items)
{
    qsizetype length = 0;
    for (const Item &item : items)
        length += qsizetype(std::max(item.group, 0)) * (QString::number(item.id).size() + 1);
    QString text;
    text.reserve(length);
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        if (it->group > 0)
            text += (QString::number(it->id) + QLatin1Char('|')).repeated(it->group);
    }
    // Drops the trailing "|"; on empty text it does nothing.
    text.chop(1);
    return text;
}

Prizes readPrizes(const Database &db)
{
    // Every row, so that a damaged one is named rather than compared as text in SQL.
    const RecordSet rows = db.query(
        QStringLiteral("SELECT ID, JXNum, JXGroup, JPName FROM JPList ORDER BY OrderNum, ID"));
    Prizes prizes;
    for (const QVariantList &row : rows.rows()) {
        const StoredPrize::Numbers n = StoredPrize::read(row.at(0), row.at(1), row.at(2));
        // Rows that are sound but not drawable are left out of both lists.
        if (n.drawable())
            prizes.drawable.append({n.id, n.weight, n.places});
        else if (!n.sound())
            prizes.faults.append({row.at(0).toLongLong(), row.at(3).toString(), n.fault});
    }
    return prizes;
}

QList<Item> drawablePrizes(const Database &db)
{
    return readPrizes(db).drawable;
}

} // namespace RandomArray
