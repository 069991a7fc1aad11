#pragma once

#include <QString>
#include <stdexcept>

// A failed statement or query; carries the store's own description for the user.
class DbError : public std::runtime_error
{
public:
    // Busy: a lock held elsewhere (another station's claim, another program on the file) or a
    // statement the server gave up on was not waited for any longer. Nothing was changed and
    // the same work may simply be tried again.
    enum class Kind { Other, Busy };

    explicit DbError(const QString &description, Kind kind = Kind::Other);
    QString description() const { return m_description; }
    bool isBusy() const { return m_kind == Kind::Busy; }

private:
    QString m_description;
    Kind m_kind;
};
