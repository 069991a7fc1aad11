/*
 * Reads and writes the UserList participant table through Database, on a file or a server. Each
 * add or update first tidies and checks the values, then opens a transaction, takes the Draws turn
 * and checks the code against stored ones before inserting or updating; new ids come from the
 * current largest. Reads share one select that joins in the won prize's name, and searches bind
 * one escaped LIKE pattern to code, name and group.
 */
#include "core/people/participantstore.h"

#include "data/database.h"
#include "data/dberror.h"
#include "data/sqldialect.h"

#include <QSqlError>
#include <QSqlQuery>

namespace ParticipantStore
{

namespace
{

// Column order here is the order fromRow reads.
const QString selectRows = QStringLiteral(
    "SELECT UserList.ID, UserList.Code, UserList.Name, UserList.GroupName, UserList.Entries,"
    " UserList.Used, UserList.JxID, JPList.JPName FROM UserList"
    " LEFT JOIN JPList ON JPList.ID = UserList.JxID");

// The server's LIKE tells letter case apart; the file's does not, for plain letters.
QString searchCondition(const Database &db)
{
    const QString like =
        SqlDialect::isServer(db) ? QStringLiteral("ILIKE") : QStringLiteral("LIKE");
    // Three placeholders, filled in this order by the three copies of one pattern from
    // searchValues; ESCAPE makes the backslashes added by likePattern literal.
    return QStringLiteral(" WHERE UserList.Code %1 ? ESCAPE '\\' OR UserList.Name %1 ? ESCAPE '\\'"
                          " OR UserList.GroupName %1 ? ESCAPE '\\'")
        .arg(like);
}

QVariantList searchValues(const QString &search)
{
    const QString pattern = likePattern(search.trimmed());
    return {pattern, pattern, pattern};
}

Participant fromRow(const QVariantList &row)
{
    Participant p;
    p.id = row.value(0).toInt();
    p.values.code = row.value(1).toString();
    p.values.name = row.value(2).toString();
    p.values.group = row.value(3).toString();
    p.values.entries = row.value(4).toLongLong();
    p.values.used = row.value(5).toLongLong();
    // JPName is null when the LEFT JOIN finds no prize, which reads as an empty prize text.
    p.prizeId = row.value(6).toInt();
    p.prize = row.value(7).toString();
    return p;
}

// Another participant than `exceptId` holding the code.
bool codeTaken(const Database &db, const QString &code, int exceptId)
{
    // add passes 0, so every row counts; update passes the row's own id, so keeping its own code
    // is allowed.
    return !db.query(QStringLiteral("SELECT ID FROM UserList WHERE Code = ? AND ID <> ? LIMIT 1"),
                     {code, exceptId})
                .isEmpty();
}

void check(const ParticipantValues &values)
{
    if (const QString why = fault(values); !why.isEmpty())
        throw DbError(why);
}

int nextId(const Database &db)
{
    const QVariant largest = db.query(QStringLiteral("SELECT MAX(ID) FROM UserList")).value(0);
    // An empty table gives a null MAX, so the first id is 1; otherwise the largest plus one, e.g.
    // 41 after 40. Ids freed below the largest are not reused.
    return largest.isNull() ? 1 : int(largest.toLongLong() + 1);
}

// A null text would be bound as Null, which the columns refuse.
QString text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

QVariantList bound(const ParticipantValues &v)
{
    // Order matches the INSERT's columns after ID and the UPDATE's SET list.
    return {v.code, text(v.name), text(v.group), v.entries, v.used};
}

} // namespace

QString likePattern(const QString &search)
{
    QString escaped = search;
    // Backslash is escaped first, so the backslashes added for % and _ are not doubled again:
    // "5%_a" becomes "%5\%\_a%".
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QList<Participant> list(const Database &db, const QString &search)
{
    // A blank or whitespace-only search lists everyone, with no WHERE.
    const bool all = search.trimmed().isEmpty();
    const RecordSet rs = db.query(selectRows + (all ? QString() : searchCondition(db)) +
                                      QStringLiteral(" ORDER BY UserList.ID"),
                                  all ? QVariantList() : searchValues(search));
    QList<Participant> people;
    people.reserve(rs.recordCount());
    for (const QVariantList &row : rs.rows())
        people << fromRow(row);
    return people;
}

int count(const Database &db, const QString &search)
{
    const bool all = search.trimmed().isEmpty();
    // Same condition and values as list, so the count matches what list returns.
    return int(db.query(QStringLiteral("SELECT COUNT(*) FROM UserList") +
                            (all ? QString() : searchCondition(db)),
                        all ? QVariantList() : searchValues(search))
                   .value(0)
                   .toLongLong());
}

std::optional<Participant> findByCode(const Database &db, const QString &code)
{
    // The code is trimmed as tidy stores it; only the first row found is used.
    const RecordSet rs =
        db.query(selectRows + QStringLiteral(" WHERE UserList.Code = ?"), {code.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    return fromRow(rs.rows().first());
}

QSet<QString> codes(const Database &db)
{
    const RecordSet rs = db.query(QStringLiteral("SELECT Code FROM UserList"));
    QSet<QString> all;
    all.reserve(rs.recordCount());
    for (const QVariantList &row : rs.rows())
        all.insert(row.value(0).toString());
    return all;
}

ParticipantValues tidy(const ParticipantValues &values)
{
    ParticipantValues v = values;
    v.code = v.code.trimmed();
    v.name = v.name.trimmed();
    v.group = v.group.trimmed();
    return v;
}

QString fault(const ParticipantValues &values)
{
    // Checks the trimmed code, so a code of only spaces is refused even before tidy.
    if (values.code.trimmed().isEmpty())
        return QStringLiteral("编号不能为空。");
    if (values.entries < 0 || values.used < 0)
        return QStringLiteral("可抽次数和已抽次数不能小于 0。");
    return {};
}

QString codeTakenMessage(const QString &code)
{
    return QStringLiteral("编号“%1”已在名单中，请换一个编号。").arg(code);
}

int add(const Database &db, const ParticipantValues &values)
{
    const ParticipantValues v = tidy(values);
    check(v);
    Transaction tx(db);
    // Stations sharing a server hand out ids one at a time.
    SqlDialect::takeTurn(db, SqlDialect::Turn::Draws);
    // The code check and nextId run after the turn is taken and in the same transaction as the
    // insert.
    if (codeTaken(db, v.code, 0))
        throw DbError(codeTakenMessage(v.code));
    const int id = nextId(db);
    // JxID 0 stores the new participant with no prize.
    db.exec(QStringLiteral("INSERT INTO UserList (ID, JxID, Code, Name, GroupName, Entries, Used)"
                           " VALUES (?, 0, ?, ?, ?, ?, ?)"),
            QVariantList{id} + bound(v));
    tx.commit();
    return id;
}

void update(const Database &db, int id, const ParticipantValues &values)
{
    const ParticipantValues v = tidy(values);
    check(v);
    Transaction tx(db);
    SqlDialect::takeTurn(db, SqlDialect::Turn::Draws);
    if (codeTaken(db, v.code, id))
        throw DbError(codeTakenMessage(v.code));
    // bound(v) << id appends the id for the WHERE placeholder after the five SET values.
    db.exec(QStringLiteral("UPDATE UserList SET Code = ?, Name = ?, GroupName = ?, Entries = ?,"
                           " Used = ? WHERE ID = ?"),
            bound(v) << id);
    tx.commit();
}

void remove(const Database &db, const QList<int> &ids)
{
    Transaction tx(db);
    // One DELETE per id inside one transaction; an id with no row deletes nothing.
    for (int id : ids)
        db.exec(QStringLiteral("DELETE FROM UserList WHERE ID = ?"), {id});
    tx.commit();
}

int addAll(const Database &db, const QList<ParticipantValues> &rows)
{
    // Prepared once, as a list may hold many thousands of rows; let go after the transaction
    // ends, as a failed one on a server refuses even to release a statement.
    QSqlQuery insert(db.handle());
    Transaction tx(db);
    SqlDialect::takeTurn(db, SqlDialect::Turn::Draws);
    // Another station may have added some of the codes since the rows were checked.
    QSet<QString> taken = codes(db);
    QList<ParticipantValues> tidied;
    tidied.reserve(rows.size());
    // Every row is tidied and checked before any insert, so a bad row throws with nothing written
    // and the transaction uncommitted.
    for (const ParticipantValues &given : rows) {
        const ParticipantValues &row = tidied.emplace_back(tidy(given));
        check(row);
        if (taken.contains(row.code))
            throw DbError(codeTakenMessage(row.code));
        taken.insert(row.code);
    }
    // Ids run consecutively from the current largest plus one, one per row in the order given.
    int id = nextId(db);
    if (!insert.prepare(QStringLiteral("INSERT INTO UserList (ID, JxID, Code, Name, GroupName,"
                                       " Entries, Used) VALUES (?, 0, ?, ?, ?, ?, ?)")))
        throw DbError::fromDriver(insert.lastError(), SqlDialect::isServer(db));
    for (const ParticipantValues &row : std::as_const(tidied)) {
        insert.bindValue(0, id++);
        const QVariantList values = bound(row);
        for (int i = 0; i < values.size(); ++i)
            insert.bindValue(i + 1, values.at(i));
        if (!insert.exec())
            throw DbError::fromDriver(insert.lastError(), SqlDialect::isServer(db));
    }
    tx.commit();
    // The count of rows given, all of which were inserted once commit is reached.
    return int(rows.size());
}

} // namespace ParticipantStore
