/*
 * Reads and writes the scroll speed kept in LuckSpeed, and maps a stored value onto the 0 to 10
 * slider.
 */
#include "core/settings/speedsettings.h"

#include "data/database.h"

#include <algorithm>

namespace SpeedSettings
{

std::optional<qint64> read(const Database &db)
{
    const RecordSet rs = db.query(QStringLiteral("SELECT * FROM LuckSpeed LIMIT 1"));
    if (rs.isEmpty())
        return std::nullopt;
    return rs.integer(QStringLiteral("Speed"));
}

int shownSpeed(std::optional<qint64> stored)
{
    // A missing row shows as slowest. A stored 15 shows as 10, and -3 as 0.
    return int(std::clamp<qint64>(stored.value_or(slowest), slowest, fastest));
}

void write(const Database &db, int speed)
{
    Transaction tx(db);
    // With no row an UPDATE would change nothing, so the first write inserts one.
    if (db.query(QStringLiteral("SELECT 1 FROM LuckSpeed LIMIT 1")).isEmpty())
        db.exec(QStringLiteral("INSERT INTO LuckSpeed (Speed) VALUES (?)"), {speed});
    else
        db.exec(QStringLiteral("UPDATE LuckSpeed SET Speed=?"), {speed});
    tx.commit();
}

} // namespace SpeedSettings
