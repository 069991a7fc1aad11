#pragma once

#include <QString>
#include <stdexcept>

// A failed statement or query; carries the store's own description for the user.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &description);
    QString description() const { return m_description; }

private:
    QString m_description;
};
