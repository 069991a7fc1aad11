/*
 * Opens PostgreSQL connections with connect, network, lock, statement and idle-transaction
 * timeouts set up front. When a connection fails, the driver's text is matched against known
 * wordings to classify the failure. It is then thrown as a ConnectError that carries the
 * operator's description from describe and the store's own text as details.
 */
#include "data/serverstore.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>

namespace ServerStore
{

namespace
{

// Gives each connection a distinct Qt connection name; the atomic increment keeps simultaneous
// opens on different threads from drawing the same number.
QAtomicInt connectionCounter;

// libpq's messages follow the client's language and the server's follow its own, so each
// kind is known by its English and its Chinese wording. The first match counts.
struct Sign {
    Failure failure;
    const char *pattern;
};
// The order matters: "no password supplied" is checked before the broader authentication wordings.
// A timeout while connecting counts as the server being down.
const Sign signs[] = {
    {Failure::PasswordNeeded, "no password supplied"},
    {Failure::NoSuchDatabase, "database \".*\" does not exist|数据库 \".*\" 不存在"},
    {Failure::AuthFailed, "authentication failed|认证失败|pg_hba\\.conf|role \".*\" does not exist|"
                          "角色 \".*\" 不存在"},
    {Failure::UnknownHost, "could not translate host name|无法解释主机名"},
    {Failure::ServerDown, "Is the server running|服务器是否在|Connection refused|timeout expired|"
                          "超时满|the database system is|数据库系统.*中"},
};

// Falls back to the whole error text when the driver gave no database text.
QString storeMessage(const QSqlError &error)
{
    const QString text = DbError::tidy(error.databaseText());
    return text.isEmpty() ? DbError::tidy(error.text()) : text;
}

} // namespace

ConnectError::ConnectError(Failure failure, const QString &description, const QString &details)
    : DbError(description, details), m_failure(failure)
{
}

// Compiles each pattern on every call, case-insensitively. Text matching nothing, including empty
// text, is Other.
Failure failureOf(const QString &message)
{
    for (const Sign &sign : signs) {
        const QRegularExpression re(QString::fromUtf8(sign.pattern),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(message).hasMatch())
            return sign.failure;
    }
    return Failure::Other;
}

// Only the host, port, user and database name go into the words; the password never does.
QString describe(Failure failure, const ServerAddress &address)
{
    QString words;
    switch (failure) {
    case Failure::ServerDown:
        words =
            QStringLiteral("无法连接到数据库服务器 %1 (端口 %2)，请确认服务器已启动并可以访问。")
                .arg(address.host)
                .arg(address.port);
        break;
    case Failure::UnknownHost:
        words = QStringLiteral("找不到数据库服务器 \"%1\"，请检查服务器地址。").arg(address.host);
        break;
    case Failure::PasswordNeeded:
        words = QStringLiteral("用户 \"%1\" 连接数据库服务器需要密码。").arg(address.user);
        break;
    case Failure::AuthFailed:
        words = QStringLiteral("用户 \"%1\" 登录数据库服务器失败，请检查用户名和密码。")
                    .arg(address.user);
        break;
    case Failure::NoSuchDatabase:
        words = QStringLiteral("数据库服务器上没有名为 \"%1\" 的数据库。").arg(address.database);
        break;
    case Failure::Other:
        words = QStringLiteral("连接数据库服务器失败。");
        break;
    }
    return words;
}

// The inner block destroys the QSqlDatabase handle before removeDatabase runs, because Qt keeps a
// connection that still has live handles. On success the name passes to Database::adopt and is not
// removed here.
Database open(const ServerAddress &address, const QString &password)
{
    const QString name =
        QStringLiteral("tamsu-server-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    QString message;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        // isValid is false when the QPSQL driver cannot be loaded; that message matches no sign,
        // so it is reported as Other.
        if (db.isValid()) {
            db.setHostName(address.host);
            db.setPort(address.port);
            db.setDatabaseName(address.database);
            db.setUserName(address.user);
            db.setPassword(password);
            // A network that goes quiet (a cable pulled) would otherwise hold a statement for
            // many minutes before the loss is noticed; over the socket these do nothing. An
            // unanswered probe after 2 s of silence ends the connection at the network bound.
            db.setConnectOptions(
                QStringLiteral("connect_timeout=%1;application_name=tamsu-draw;keepalives=1;"
                               "keepalives_idle=2;keepalives_interval=1;keepalives_count=3;"
                               "tcp_user_timeout=%2;options='-c lock_timeout=%3 "
                               "-c statement_timeout=%4 -c idle_in_transaction_session_timeout=%5'")
                    .arg(connectTimeoutSeconds)
                    .arg(networkTimeoutMs)
                    .arg(lockTimeoutMs)
                    .arg(statementTimeoutMs)
                    .arg(idleInTransactionMs));
            if (db.open())
                return Database::adopt(name);
            message = storeMessage(db.lastError());
        } else {
            message = QStringLiteral("缺少 PostgreSQL 数据库驱动 (QPSQL)。");
        }
    }
    // Runs for both failure branches, so a failed open leaves no connection registered under this
    // name.
    QSqlDatabase::removeDatabase(name);
    const Failure failure = failureOf(message);
    throw ConnectError(failure, describe(failure, address), message);
}

// Reads column 0 of the first row; with no row, rs.value throws DbError.
QString serverVersion(const Database &db)
{
    const RecordSet rs = db.query(QStringLiteral("SELECT current_setting('server_version')"));
    return QStringLiteral("PostgreSQL ") + rs.value(0).toString();
}

} // namespace ServerStore
