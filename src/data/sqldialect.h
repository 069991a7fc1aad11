#pragma once

#include <QString>

class Database;

// What the embedded file and the PostgreSQL server do differently, in one place. The schema
// is written in SQLite's words; on the server the few that differ are rewritten.
namespace SqlDialect
{

bool isServer(const Database &db);
// The statement in the store's own words.
QString adapt(const Database &db, const QString &sql);

// The stored schema version: PRAGMA user_version in a file, a one-row table on the server.
// -1 for a server database that has no table yet.
int version(const Database &db);
void setVersion(const Database &db, int version);
// What stations on one server take turns at.
enum class Turn { Schema, Draws };
// Inside a transaction: other stations on the same server wait here until it ends. Nothing
// for a file, where SQLite lets one writer at a time change it anyway.
void takeTurn(const Database &db, Turn turn);

// How a file's commits reach its disk; a server keeps its own log and is left as it is.
enum class Journal {
    // A write-ahead log flushed at every commit: one flush, and on disk when the commit ends.
    FlushedLog,
    // A write-ahead log flushed at checkpoints: no flush per commit, and a killed program
    // still leaves a whole file.
    Log,
    // No log beside the file, so the file alone holds everything.
    None,
};
// Throws DbError.
void setJournal(const Database &db, Journal journal);

} // namespace SqlDialect
