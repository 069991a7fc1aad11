#include "core/keysettings.h"

#include "data/database.h"

namespace KeySettings
{

QStringList startStopKeyNames()
{
    return {QStringLiteral("无"), QStringLiteral("回车键(Enter)"), QStringLiteral("空格键(Space)"),
            QStringLiteral("翻页键(PageDown)")};
}

QStringList clearKeyNames()
{
    return {QStringLiteral("无"), QStringLiteral("Delete键"), QStringLiteral("Ctrl键")};
}

int shownPosition(qint64 stored, int listSize)
{
    return stored >= 0 && stored < listSize ? int(stored) : 0;
}

std::optional<Keys> read(const Database &db)
{
    const RecordSet rs = db.query(QStringLiteral("SELECT * FROM BasicSet LIMIT 1"));
    if (rs.isEmpty())
        return std::nullopt;
    return Keys{rs.integer(QStringLiteral("StartKey")), rs.integer(QStringLiteral("StopKey")),
                rs.integer(QStringLiteral("ClearKey"))};
}

void write(const Database &db, const Keys &keys)
{
    db.exec(QStringLiteral("UPDATE BasicSet SET StartKey=?,StopKey=?,ClearKey=?"),
            {keys.start, keys.stop, keys.clear});
}

} // namespace KeySettings
