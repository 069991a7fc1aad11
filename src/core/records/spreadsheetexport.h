#pragma once

#include "core/records/exporttable.h"

// Why a workbook could not be written: the writer's error number and a description.
struct SpreadsheetError {
    int number = 0;
    QString description;

    bool failed() const { return number != 0; }
};

// Writes an xlsx workbook at `path` with one worksheet named `sheetName`: the header in
// row 1 (bold, filled, underlined and frozen) and one row per table row below it, every cell
// a text, each column as wide as its texts need (see ColumnWidths).
SpreadsheetError ExportToSpreadsheet(const ExportTable &table, const QString &path,
                                     const QString &sheetName, const ExportProgress &progress = {});
