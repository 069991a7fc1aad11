#include "core/winrecord.h"

#include "data/database.h"
#include "data/dberror.h"
#include "data/sqldialect.h"

namespace WinRecord
{

QString timeText(const QDateTime &when)
{
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void prepareStore(const Database &db)
{
    // The server keeps its own log; these words are the file's alone.
    if (SqlDialect::isServer(db))
        return;
    try {
        db.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        db.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    } catch (const DbError &) {
        // The rollback journal stays; commits are just as durable, only slower.
    }
}

} // namespace WinRecord
