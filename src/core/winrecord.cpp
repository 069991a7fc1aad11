#include "core/winrecord.h"

#include "data/database.h"
#include "data/dberror.h"

#include <cmath>
#include <limits>

namespace WinRecord {

int prizeIdFromArgs(const QString &args)
{
    bool ok = false;
    const double number = args.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return 0;
    // Halves go to the even neighbour, as the classic integer conversion does.
    const double rounded = std::nearbyint(number);
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        return 0;
    return int(rounded);
}

QString timeText(const QDateTime &when)
{
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void prepareStore(const Database &db)
{
    try {
        db.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        db.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    } catch (const DbError &) {
        // The rollback journal stays; commits are just as durable, only slower.
    }
}

void record(const Database &db, int prizeId, const QString &time)
{
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE JPList SET JXNum = JXNum - 1 WHERE ID = ?"), {prizeId});
    db.exec(QStringLiteral("INSERT INTO LuckList (jpID, jpTime) VALUES (?, ?)"), {prizeId, time});
    tx.commit();
}

QString failureMessage(int prizeId, const QString &time, const QString &description)
{
    return QStringLiteral("中奖记录保存失败,请手工记下本次中奖!\n奖项编号: %1\n中奖时间: %2\n%3")
        .arg(prizeId)
        .arg(time, description);
}

} // namespace WinRecord
