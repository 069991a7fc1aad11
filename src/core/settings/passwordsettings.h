#pragma once

#include <QString>

class Database;

// The program's password in LuckPass: a switch and the digest the password is kept as.
namespace PasswordSettings
{

enum class Problem { None, EmptyPassword, Mismatch };

// Whether the settings may be saved: a password switched on needs a non-blank password
// typed the same way twice (blanks around it do not count).
Problem check(bool enabled, const QString &password, const QString &confirmation);

// The 16-digit digest a password is kept as; blanks around the typed text do not count.
QString digest(const QString &typed);
// Whether a typed password matches the digest (exact comparison).
bool matches(const QString &typed, const QString &digest);

struct State {
    bool enabled = false;
    QString digest;
};
// The first row's switch (any value but 0 is on) and digest; off without a row.
// Throws DbError.
State read(const Database &db);
// Writes the switch and, when on, the password's digest; the stored digest stays when the
// password is switched off. A missing row is added, so the change is not lost. Throws DbError.
void save(const Database &db, bool enabled, const QString &password);

} // namespace PasswordSettings
