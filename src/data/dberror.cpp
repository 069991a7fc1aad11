#include "data/dberror.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QStringList>

namespace
{

// Known by SQLSTATE where libpq gives one, else by its English or Chinese words: a lost
// connection has no result and so no code.
struct ServerSign {
    const char *codePrefix;
    const char *pattern;
    const char *words;
};
const ServerSign serverSigns[] = {
    {"08",
     "server closed the connection|terminating connection|no connection to the server|"
     "connection to server .* lost|could not receive data|could not send data|"
     "SSL SYSCALL|服务器意外地关闭了联接|终止连接|没有到服务器的联接",
     "与数据库服务器的连接已断开。"},
    {"57P0", "", "与数据库服务器的连接已断开。"},
    {"55P03", "lock timeout|锁超时", "其他抽奖台正在使用数据库，等待超时。"},
    {"57014", "statement timeout|语句超时", "数据库服务器没有在规定时间内答复。"},
};

// A lock that was not waited for any longer: the server's lock or statement timeout, a
// deadlock it broke, or SQLite's busy timeout on a file another connection is writing.
bool heldElsewhere(const QSqlError &error)
{
    static const QStringList serverStates = {
        QStringLiteral("55P03"), // lock_not_available: lock_timeout
        QStringLiteral("57014"), // query_canceled: statement_timeout
        QStringLiteral("40P01"), // deadlock_detected
    };
    const QString code = error.nativeErrorCode();
    if (serverStates.contains(code))
        return true;
    bool number = false;
    // SQLITE_BUSY and SQLITE_LOCKED, also as an extended code; a failed commit comes without
    // its code, only with SQLite's words.
    const int sqliteCode = code.toInt(&number) & 0xff;
    return (number && (sqliteCode == 5 || sqliteCode == 6)) ||
           error.databaseText().contains(QLatin1String("is locked"));
}

} // namespace

DbError::DbError(const QString &description, const QString &details, Kind kind)
    : std::runtime_error(description.toStdString()), m_description(description), m_details(details),
      m_kind(kind)
{
}

QString DbError::tidy(const QString &storeText)
{
    QStringList lines;
    for (const QString &line : storeText.split(QLatin1Char('\n'))) {
        QString plain = line.simplified();
        // Qt adds the driver's part after a blank; when libpq gave no code that part is "()".
        if (plain.endsWith(QLatin1String(" ()")))
            plain.chop(3);
        if (!plain.isEmpty() && plain != QLatin1String("()"))
            lines << plain;
    }
    return lines.join(QLatin1Char('\n'));
}

DbError DbError::fromDriver(const QSqlError &error, bool onServer)
{
    QString text = tidy(error.databaseText());
    if (text.isEmpty())
        text = tidy(error.text());
    if (text.isEmpty())
        return DbError(QStringLiteral("未知的数据库错误"));
    const Kind kind = heldElsewhere(error) ? Kind::Busy : Kind::Other;
    if (onServer) {
        const QString code = error.nativeErrorCode();
        for (const ServerSign &sign : serverSigns) {
            const bool byCode = !code.isEmpty() && code.startsWith(QLatin1String(sign.codePrefix));
            const bool byWords =
                *sign.pattern && QRegularExpression(QString::fromUtf8(sign.pattern),
                                                    QRegularExpression::CaseInsensitiveOption)
                                     .match(text)
                                     .hasMatch();
            if (byCode || byWords)
                return DbError(QString::fromUtf8(sign.words), text, kind);
        }
    }
    return DbError(text, {}, kind);
}
