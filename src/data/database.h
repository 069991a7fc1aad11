#pragma once

#include "data/recordset.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// One connection to one database file. Every statement binds its values; none is joined
// into the SQL text. Failures throw DbError with the store's description.
class Database
{
public:
    Database() = default;
    ~Database();
    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // How long a statement on a file waits for another connection's write to end before it
    // fails as busy, so that a claim never holds the draw window longer.
    static constexpr int busyTimeoutMs = 3000;

    // Opens the file named in a connection text ("...;data source=<path>") or a bare path.
    // A missing file is an error: the store never creates one behind the user's back.
    static Database open(const QString &connectionText);
    static QString filePathOf(const QString &connectionText);
    static QString connectionTextFor(const QString &filePath);
    // Takes over a connection opened elsewhere under `connectionName` (a server store):
    // it is closed and removed with the returned object.
    static Database adopt(const QString &connectionName);

    bool isOpen() const { return !m_name.isEmpty(); }
    void close();

    // Returns how many rows the statement changed (-1 when the store cannot tell).
    int exec(const QString &sql, const QVariantList &values = {}) const;
    RecordSet query(const QString &sql, const QVariantList &values = {}) const;

    QSqlDatabase handle() const;

private:
    QString m_name;
};

// Runs a group of statements as one; rolls back unless committed.
class Transaction
{
public:
    explicit Transaction(const Database &db);
    ~Transaction();
    void commit();

private:
    const Database &m_db;
    bool m_done = false;
};
