/*
 * Wraps a named Qt SQL connection, either opened here on an SQLite file or adopted from elsewhere.
 * Database owns only the connection name: every call looks up the handle by that name, and close
 * removes it, so a moved-from object has an empty name and does nothing. Statements go through
 * prepared, which turns driver failures into DbError, and query copies all rows into a RecordSet
 * before returning. Transaction holds a reference to a Database, so the Database must outlive it;
 * its destructor rolls back unless commit succeeded.
 */
#include "data/database.h"

#include "data/dberror.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <utility>

namespace
{

// Each open takes the next number, so two opens of the same file get separate names, "tamsu-0" and
// "tamsu-1". The counter is atomic, so opens on different threads cannot take the same number.
QAtomicInt connectionCounter;

const QString dataSourceKey = QStringLiteral("data source=");

DbError failureOf(const QSqlDatabase &db, const QSqlError &error)
{
    // The QPSQL driver name tells DbError to look for the server's known messages.
    return DbError::fromDriver(error, db.driverName() == QLatin1String("QPSQL"));
}

QSqlQuery prepared(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    // Forward-only: query reads the rows once, in order.
    q.setForwardOnly(true);
    // A statement without values runs as it is: PostgreSQL cannot prepare table changes.
    if (values.isEmpty()) {
        if (!q.exec(sql))
            throw failureOf(db, q.lastError());
        return q;
    }
    if (!q.prepare(sql))
        throw failureOf(db, q.lastError());
    // Values bind to the positional placeholders in the order given.
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw failureOf(db, q.lastError());
    return q;
}

// The records and the draw log are the user's alone: others lose any access, the owner keeps
// what it had (a file made read-only stays so). SQLite gives its -wal and -shm files the
// database file's mode.
void keepPrivate(const QString &path)
{
    constexpr QFileDevice::Permissions ownerBits =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const QString &file :
         {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
        const QFileDevice::Permissions now = QFile::permissions(file);
        // Only existing files that grant group or others any access are changed. Mode 0644 becomes
        // 0600, and 0444 becomes 0400.
        if (QFileInfo::exists(file) && (now & others))
            QFile::setPermissions(file, now & ownerBits);
    }
}

} // namespace

QString Database::filePathOf(const QString &connectionText)
{
    // The key is matched ignoring case. "Provider=QSQLITE;data source=C:\d\Data.db;Mode=x" gives
    // "C:\d\Data.db"; text without the key is taken whole as the path.
    const int at = connectionText.indexOf(dataSourceKey, 0, Qt::CaseInsensitive);
    if (at < 0)
        return connectionText;
    QString path = connectionText.mid(at + dataSourceKey.size());
    const int end = path.indexOf(QLatin1Char(';'));
    return end < 0 ? path : path.left(end);
}

QString Database::connectionTextFor(const QString &filePath)
{
    // The reverse of filePathOf for a path without ';'.
    return QStringLiteral("Provider=QSQLITE;data source=") + filePath;
}

Database Database::open(const QString &connectionText)
{
    const QString path = filePathOf(connectionText);
    const QFileInfo info(path);
    // A folder with this name is refused as well.
    if (!info.exists() || !info.isFile())
        throw DbError(QStringLiteral("找不到数据库文件 \"%1\"").arg(path));

    keepPrivate(path);
    Database db;
    db.m_name = QStringLiteral("tamsu-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    QSqlDatabase handle = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), db.m_name);
    handle.setDatabaseName(path);
    // SQLite waits this many milliseconds on a locked file before failing as busy.
    handle.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    if (!handle.open()) {
        // The error is taken before close, because close removes the connection that holds it.
        const DbError error = DbError::fromDriver(handle.lastError(), false);
        db.close();
        throw error;
    }
    // SQLite opens any file lazily; reading the schema tells a database from a broken file.
    try {
        db.query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const DbError &e) {
        db.close();
        throw DbError(QStringLiteral("数据库文件 \"%1\" 无法读取: %2").arg(path, e.description()));
    }
    return db;
}

Database Database::adopt(const QString &connectionName)
{
    Database db;
    db.m_name = connectionName;
    return db;
}

Database::~Database()
{
    close();
}

// The source is left with an empty name, so its destructor closes nothing.
Database::Database(Database &&other) noexcept : m_name(std::exchange(other.m_name, QString())) {}

Database &Database::operator=(Database &&other) noexcept
{
    // Without this guard, a self-move would close the connection and then take the empty name.
    if (this != &other) {
        close();
        m_name = std::exchange(other.m_name, QString());
    }
    return *this;
}

void Database::close()
{
    if (m_name.isEmpty())
        return;
    {
        // This handle copy must go out of scope before removeDatabase, which Qt warns about while
        // a copy of the connection is still in use.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
}

QSqlDatabase Database::handle() const
{
    // A closed or moved-from object has no name.
    if (m_name.isEmpty())
        throw DbError(QStringLiteral("数据库连接未打开"));
    return QSqlDatabase::database(m_name, false);
}

int Database::exec(const QString &sql, const QVariantList &values) const
{
    return prepared(handle(), sql, values).numRowsAffected();
}

RecordSet Database::query(const QString &sql, const QVariantList &values) const
{
    QSqlQuery q = prepared(handle(), sql, values);
    QStringList columns;
    const QSqlRecord record = q.record();
    const int count = record.count();
    columns.reserve(count);
    for (int i = 0; i < count; ++i)
        columns << record.fieldName(i);
    QList<QVariantList> rows;
    // next() returns false both at the end and on an error; the lastError test after the loop
    // tells the two apart.
    while (q.next()) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row << q.value(i);
        rows << std::move(row);
    }
    if (q.lastError().isValid())
        throw failureOf(handle(), q.lastError());
    return RecordSet(std::move(columns), std::move(rows));
}

Transaction::Transaction(const Database &db) : m_db(db)
{
    if (!m_db.handle().transaction())
        throw failureOf(m_db.handle(), m_db.handle().lastError());
}

Transaction::~Transaction()
{
    // The destructor cannot throw, so a failed rollback goes unreported.
    if (!m_done)
        m_db.handle().rollback();
}

void Transaction::commit()
{
    if (!m_db.handle().commit())
        throw failureOf(m_db.handle(), m_db.handle().lastError());
    // m_done is set only after a successful commit, so after a failed commit the destructor still
    // rolls back.
    m_done = true;
}
