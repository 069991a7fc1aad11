#pragma once

#include "core/people/participant.h"
#include "core/people/sheet.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// What a column of an imported sheet holds.
enum class PeopleField { None, Code, Name, Group, Entries };

// Turns a sheet whose first row names its columns into participants, and says which rows
// cannot be taken and why. Nothing here writes; ParticipantStore::addAll stores the result.
namespace PeopleImport
{

// Every field in the order the operator picks from, None first.
QList<PeopleField> fields();
QString fieldName(PeopleField field);
// The field a column header names by its words (编号, 工号, 券号, 手机 for the code, 姓名, 部门
// or 分组, 次数); None for any other.
PeopleField guessField(const QString &header);
// One field per header cell; a field goes to the first column that names it.
QList<PeopleField> guessMapping(const QStringList &header);
// Gives `column` the field, taking it from any other column that had it.
void assign(QList<PeopleField> &mapping, int column, PeopleField field);

// A whole number of at least 0 as typed ("" is the default 1); nothing for anything else.
std::optional<qint64> entriesOf(const QString &text);

struct BadRow {
    int row = 0;
    QString reason;

    bool operator==(const BadRow &) const = default;
};

struct Plan {
    QList<ParticipantValues> rows;
    QList<BadRow> bad;
    // Why nothing can be imported at all ("" when rows can).
    QString error;
};
// The rows below the header under `mapping`, checked against each other and the codes already
// `stored`.
Plan plan(const Sheet &sheet, const QList<PeopleField> &mapping, const QSet<QString> &stored);

} // namespace PeopleImport
