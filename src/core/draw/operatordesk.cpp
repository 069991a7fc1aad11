/*
 * Builds what the operator's panel shows: prizes with their places left from one ordered query,
 * one line of text for a prize or a win, and a short list of wins, newest first.
 */
#include "core/draw/operatordesk.h"

#include "core/prizes/storedprize.h"
#include "data/database.h"

namespace OperatorDesk
{

QList<PrizeLeft> prizesLeft(const Database &db)
{
    const RecordSet rows =
        db.query(QStringLiteral("SELECT ID, JPName, JXNum FROM JPList ORDER BY OrderNum, ID"));
    QList<PrizeLeft> prizes;
    prizes.reserve(rows.rows().size());
    for (const QVariantList &row : rows.rows())
        prizes.append({row.at(0).toInt(), row.at(1).toString(),
                       StoredPrize::readPlaces(row.at(2)).value_or(-1)});
    return prizes;
}

QString describe(const PrizeLeft &prize)
{
    if (prize.places < 0)
        return QStringLiteral("%1  名额有误").arg(prize.name);
    return QStringLiteral("%1  剩余 %2 名").arg(prize.name).arg(prize.places);
}

QString describe(const Win &win)
{
    // Only the time of day: the panel lives for one event.
    QString text = win.time.mid(11) + QStringLiteral("  ") + win.prize;
    // trimmed drops the joining space when code or name is empty: "" and "张三" give " 张三", then
    // "张三".
    const QString who = QStringList{win.code, win.name}.join(QLatin1Char(' ')).trimmed();
    if (!who.isEmpty())
        text += QStringLiteral("  ") + who;
    return text;
}

void RecentWins::add(const Win &win)
{
    m_wins.prepend(win);
    // A new win goes in front and the list is cut back to kept, so the eleventh win drops the
    // oldest.
    if (m_wins.size() > kept)
        m_wins.resize(kept);
}

} // namespace OperatorDesk
