#pragma once

#include "data/serverstore.h"
#include "support/pgserver.h"

#include <QtGlobal>

// A connection as the superuser to a new, empty database on `server`: no tables at all.
inline Database freshServerDb(PgServer &server)
{
    static int made = 0;
    const QString name = QStringLiteral("fresh%1").arg(++made);
    if (!server.createDatabase(name))
        qFatal("cannot create a database: %s", qPrintable(server.error()));
    return ServerStore::open({server.host(), server.port(), name, PgServer::superUser});
}
