/*
 * Turns each participant into the six text cells of the list shown in the window and written to
 * the workbook. header, cell and exportTable all follow the PeopleTable::Column order, so a column
 * added to the enum needs its header text and its cell case added with it.
 */
#include "core/people/peopletable.h"

namespace PeopleTable
{

QStringList header()
{
    return {QStringLiteral("编号"),     QStringLiteral("姓名"),     QStringLiteral("分组"),
            QStringLiteral("可抽次数"), QStringLiteral("已抽次数"), QStringLiteral("中奖奖项")};
}

QString cell(const Participant &participant, int column)
{
    const ParticipantValues &v = participant.values;
    switch (column) {
    case Code:
        return v.code;
    case Name:
        return v.name;
    case Group:
        return v.group;
    case Entries:
        return QString::number(v.entries);
    case Used:
        return QString::number(v.used);
    case Prize:
        return participant.prize;
    default:
        // A column outside Code to Prize, ColumnCount included, reads as an empty cell.
        return {};
    }
}

ExportTable exportTable(const QList<Participant> &people)
{
    return {header(), int(people.size()),
            [&people](int row, int column) { return cell(people.at(row), column); }};
}

SpreadsheetError exportWorkbook(const QList<Participant> &people, const QString &path,
                                const ExportProgress &progress)
{
    return ExportToSpreadsheet(exportTable(people), path, QStringLiteral("参与者名单"), progress);
}

} // namespace PeopleTable
