#pragma once

#include "data/serverstore.h"
#include "support/pgserver.h"

#include <QtGlobal>

// The superuser's address of a new, empty database on `server`: no tables at all.
inline ServerAddress freshServerAddress(PgServer &server)
{
    static int made = 0;
    const QString name = QStringLiteral("fresh%1").arg(++made);
    if (!server.createDatabase(name))
        qFatal("cannot create a database: %s", qPrintable(server.error()));
    return {server.host(), server.port(), name, PgServer::superUser};
}

// A connection to such a database.
inline Database freshServerDb(PgServer &server)
{
    return ServerStore::open(freshServerAddress(server));
}
