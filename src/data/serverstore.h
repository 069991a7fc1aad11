#pragma once

#include "data/database.h"
#include "data/dberror.h"

#include <QString>

// Where a PostgreSQL store is. The password is not part of it: libpq finds it in the user's
// password file (~/.pgpass or PGPASSFILE), or the user gives it for this run only.
struct ServerAddress {
    static constexpr int defaultPort = 5432;

    QString host;
    int port = defaultPort;
    QString database;
    QString user;

    bool operator==(const ServerAddress &) const = default;
};

namespace ServerStore
{

// The server gets this long to answer before the attempt counts as failed.
constexpr int connectTimeoutSeconds = 5;
// Every statement on a connection ends within these, so that a claim behind another
// station's never holds the draw window longer: a lock held elsewhere is waited for this
// long, a statement runs at most this long, and a network gone quiet is given up after
// this long. The statement then fails as busy and has changed nothing.
constexpr int lockTimeoutMs = 3000;
constexpr int statementTimeoutMs = 5000;
constexpr int networkTimeoutMs = 5000;
// A station that stops talking in the middle of a transaction (its network gone) would hold
// its locks until the server noticed, which by default takes hours; it is ended after this.
constexpr int idleInTransactionMs = 20000;

enum class Failure { Other, ServerDown, UnknownHost, PasswordNeeded, AuthFailed, NoSuchDatabase };

// A connection that could not be made, told in words, with what kind of failure it was.
class ConnectError : public DbError
{
public:
    ConnectError(Failure failure, const QString &description, const QString &details = {});
    Failure failure() const { return m_failure; }

private:
    Failure m_failure;
};

// Opens a QPSQL connection; an empty password leaves it to libpq's password file.
// Throws ConnectError.
Database open(const ServerAddress &address, const QString &password = {});

// "PostgreSQL 15.5" for the server behind `db`. Throws DbError.
QString serverVersion(const Database &db);

// The kind of failure in libpq's or the server's own message, in English or Chinese.
Failure failureOf(const QString &message);
// The user's words for a failure; the store's own message goes with it as details.
QString describe(Failure failure, const ServerAddress &address);

} // namespace ServerStore
