/*
 * Tracks whether each recorded win reached the audience. setShown marks LuckList rows in one
 * transaction. unshownWins lists one station's wins that are still marked No, and describe turns
 * that list into lines for the operator.
 */
#include "core/draw/shownwins.h"

#include "data/database.h"
#include "data/dberror.h"

#include <QStringList>

namespace ShownWins
{

void setShown(const Database &db, const QList<qint64> &records, Shown shown)
{
    // With no records, no transaction is opened.
    if (records.isEmpty())
        return;
    Transaction tx(db);
    for (qint64 record : records)
        db.exec(QStringLiteral("UPDATE LuckList SET Shown = ? WHERE ID = ?"), {int(shown), record});
    tx.commit();
}

QList<UnshownWin> unshownWins(const Database &db, const QString &station)
{
    const RecordSet rs =
        db.query(QStringLiteral("SELECT l.ID, l.jpID, p.JPName, l.jpTime FROM LuckList l"
                                " LEFT JOIN JPList p ON p.ID = l.jpID"
                                " WHERE l.Shown = ? AND l.Station = ? ORDER BY l.ID"),
                 {int(Shown::No), station.isNull() ? QStringLiteral("") : station});
    QList<UnshownWin> wins;
    for (const QVariantList &row : rs.rows())
        wins.append({row.at(0).toLongLong(), row.at(1).toInt(), row.at(2).toString().trimmed(),
                     row.at(3).toString().trimmed()});
    return wins;
}

QString describe(const QList<UnshownWin> &wins)
{
    QStringList lines;
    for (const UnshownWin &win : wins) {
        // An empty name means the prize was deleted, so its number is shown instead.
        const QString name = win.prizeName.isEmpty()
                                 ? QStringLiteral("已删除的奖项 (编号 %1)").arg(win.prizeId)
                                 : win.prizeName;
        lines << QStringLiteral("%1 (%2)").arg(name, win.time);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace ShownWins
