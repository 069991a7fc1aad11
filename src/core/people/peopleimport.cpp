/*
 * Plans an import of participants from a sheet. A mapping says which column holds each field;
 * guessMapping fills it from header words and assign changes one column at a time. plan walks the
 * rows after the header and splits them into tidied values for ParticipantStore and rejected row
 * numbers with reasons. It takes the stored codes, so rows already on the list are rejected before
 * any write.
 */
#include "core/people/peopleimport.h"

#include "core/people/participantstore.h"

#include <QHash>

namespace PeopleImport
{

namespace
{

// The largest count taken; more is surely a typing error.
constexpr qint64 maximumEntries = 1000000;

int columnOf(const QList<PeopleField> &mapping, PeopleField field)
{
    // -1 when no column carries the field.
    return int(mapping.indexOf(field));
}

QString cellOf(const QStringList &cells, int column)
{
    // An unmapped column or a short row both read as empty.
    return column < 0 ? QString() : cells.value(column).trimmed();
}

} // namespace

QList<PeopleField> fields()
{
    return {PeopleField::None, PeopleField::Code, PeopleField::Name, PeopleField::Group,
            PeopleField::Entries};
}

QString fieldName(PeopleField field)
{
    switch (field) {
    case PeopleField::None:
        return QStringLiteral("不导入");
    case PeopleField::Code:
        return QStringLiteral("编号");
    case PeopleField::Name:
        return QStringLiteral("姓名");
    case PeopleField::Group:
        return QStringLiteral("分组");
    case PeopleField::Entries:
        return QStringLiteral("可抽次数");
    }
    return {};
}

PeopleField guessField(const QString &header)
{
    static const struct {
        const char *word;
        PeopleField field;
    } words[] = {
        {"编号", PeopleField::Code},  {"工号", PeopleField::Code},    {"券号", PeopleField::Code},
        {"手机", PeopleField::Code},  {"姓名", PeopleField::Name},    {"部门", PeopleField::Group},
        {"分组", PeopleField::Group}, {"次数", PeopleField::Entries},
    };
    // simplified collapses inner whitespace; the first table word the header contains wins, so a
    // header holding words of two fields takes the earlier one.
    const QString text = header.simplified();
    for (const auto &w : words) {
        if (text.contains(QString::fromUtf8(w.word)))
            return w.field;
    }
    return PeopleField::None;
}

QList<PeopleField> guessMapping(const QStringList &header)
{
    QList<PeopleField> mapping;
    for (const QString &cell : header) {
        const PeopleField field = guessField(cell);
        // A field already given to an earlier column leaves this one at None, so each field maps
        // to at most one column.
        mapping << (mapping.contains(field) ? PeopleField::None : field);
    }
    return mapping;
}

void assign(QList<PeopleField> &mapping, int column, PeopleField field)
{
    if (column < 0 || column >= mapping.size())
        return;
    // Clears the field from any other column first; None may stand in many columns. An
    // out-of-range column changes nothing.
    if (field != PeopleField::None)
        std::replace(mapping.begin(), mapping.end(), field, PeopleField::None);
    mapping[column] = field;
}

std::optional<qint64> entriesOf(const QString &text)
{
    const QString t = text.trimmed();
    // An empty or unmapped count means one draw.
    if (t.isEmpty())
        return 1;
    for (const QChar c : t) {
        // Only ASCII digits pass, so signs, decimals and inner spaces are refused; 0 is allowed.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // ok fails for a digit string beyond qint64; the cap keeps 1000000 and refuses 1000001.
    if (!ok || n > maximumEntries)
        return std::nullopt;
    return n;
}

Plan plan(const Sheet &sheet, const QList<PeopleField> &mapping, const QSet<QString> &stored)
{
    Plan result;
    // Row 0 is the header, so at least one more row is needed.
    if (sheet.rows.size() < 2) {
        result.error = QStringLiteral("文件中没有可导入的行：第一行是列名，名单从第二行开始。");
        return result;
    }
    const int code = columnOf(mapping, PeopleField::Code);
    if (code < 0) {
        result.error = QStringLiteral("请指定哪一列是编号。");
        return result;
    }
    const int name = columnOf(mapping, PeopleField::Name);
    const int group = columnOf(mapping, PeopleField::Group);
    const int entries = columnOf(mapping, PeopleField::Entries);
    QHash<QString, int> seen;
    for (qsizetype i = 1; i < sheet.rows.size(); ++i) {
        const SheetRow &row = sheet.rows.at(i);
        const QString c = cellOf(row.cells, code);
        const QString count = cellOf(row.cells, entries);
        const std::optional<qint64> n = entriesOf(count);
        QString reason;
        // One reason per row, taken in this order: empty code, code repeated in the file, code
        // already stored, bad count.
        if (c.isEmpty())
            reason = QStringLiteral("编号为空");
        else if (const auto first = seen.constFind(c); first != seen.cend())
            reason = QStringLiteral("编号“%1”与第 %2 行重复").arg(c).arg(*first);
        else if (stored.contains(c))
            reason = QStringLiteral("编号“%1”已在名单中").arg(c);
        else if (!n)
            reason = QStringLiteral("可抽次数“%1”不是 0 或正整数").arg(count);
        // Records each code's first row number even when that row is rejected, so later repeats
        // name it.
        if (!c.isEmpty() && !seen.contains(c))
            seen.insert(c, row.number);
        if (!reason.isEmpty()) {
            result.bad.append({row.number, reason});
            continue;
        }
        result.rows.append(
            ParticipantStore::tidy({c, cellOf(row.cells, name), cellOf(row.cells, group), *n, 0}));
    }
    return result;
}

} // namespace PeopleImport
