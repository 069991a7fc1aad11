#pragma once

#include "core/people/participant.h"
#include "core/records/exporttable.h"
#include "core/records/spreadsheetexport.h"

#include <QList>
#include <QStringList>

// The participant list as the window shows it and the workbook export writes it.
namespace PeopleTable
{

enum Column { Code, Name, Group, Entries, Used, Prize, ColumnCount };

QStringList header();
QString cell(const Participant &participant, int column);
// Reads `people` cell by cell; the list must outlive the table.
ExportTable exportTable(const QList<Participant> &people);
// The list with its wins as a workbook with one sheet "参与者名单".
SpreadsheetError exportWorkbook(const QList<Participant> &people, const QString &path,
                                const ExportProgress &progress = {});

} // namespace PeopleTable
