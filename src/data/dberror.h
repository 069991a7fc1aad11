#pragma once

#include <QString>
#include <stdexcept>

class QSqlError;

// A failed statement or query: what happened in the operator's words, and the store's own
// technical text, if any, for those who ask for details.
class DbError : public std::runtime_error
{
public:
    // Busy: a lock held elsewhere (another station's claim, another program on the file) or a
    // statement the server gave up on was not waited for any longer. Nothing was changed and
    // the same work may simply be tried again.
    enum class Kind { Other, Busy };

    explicit DbError(const QString &description, const QString &details = {},
                     Kind kind = Kind::Other);
    QString description() const { return m_description; }
    QString details() const { return m_details; }
    bool isBusy() const { return m_kind == Kind::Busy; }

    // A driver's error. A server's lost connection and timeouts are told in Chinese with
    // libpq's lines behind them; anything else keeps the store's own text, tidied.
    static DbError fromDriver(const QSqlError &error, bool onServer);
    // libpq's text with its tab-indented hint lines and blank lines made plain.
    static QString tidy(const QString &storeText);

private:
    QString m_description;
    QString m_details;
    Kind m_kind;
};
