/*
 * Checks, digests and stores the program's password in LuckPass. The dialog calls check before
 * save, and matches compares a typed password against the digest that read returns.
 */
#include "core/settings/passwordsettings.h"

#include "core/files/md5.h"
#include "data/database.h"

namespace PasswordSettings
{

namespace
{
constexpr int digestLength = 16;
}

Problem check(bool enabled, const QString &password, const QString &confirmation)
{
    if (!enabled)
        return Problem::None;
    if (password.trimmed().isEmpty())
        return Problem::EmptyPassword;
    // Both sides are trimmed, so "abc " confirms "abc".
    if (confirmation.trimmed() != password.trimmed())
        return Problem::Mismatch;
    return Problem::None;
}

QString digest(const QString &typed)
{
    // Trimming here makes save and matches agree: "abc" and " abc " give one digest.
    return Md5Digest(typed.trimmed(), digestLength);
}

bool matches(const QString &typed, const QString &stored)
{
    return digest(typed) == stored;
}

State read(const Database &db)
{
    const RecordSet rs = db.query(QStringLiteral("SELECT * FROM LuckPass LIMIT 1"));
    if (rs.isEmpty())
        return {};
    return {rs.integer(QStringLiteral("isPassWord")) != 0,
            rs.text(QStringLiteral("PassStr")).trimmed()};
}

void save(const Database &db, bool enabled, const QString &password)
{
    Transaction tx(db);
    // A seeded row with the switch off and an empty digest gives the UPDATE below something to
    // change. Each UPDATE changes every row.
    if (db.query(QStringLiteral("SELECT 1 FROM LuckPass LIMIT 1")).isEmpty())
        db.exec(QStringLiteral("INSERT INTO LuckPass (isPassWord, PassStr) VALUES (?, ?)"),
                {0, QStringLiteral("")});
    if (enabled)
        db.exec(QStringLiteral("UPDATE LuckPass SET isPassWord = ?, PassStr = ?"),
                {1, digest(password)});
    else
        db.exec(QStringLiteral("UPDATE LuckPass SET isPassWord = ?"), {0});
    tx.commit();
}

} // namespace PasswordSettings
