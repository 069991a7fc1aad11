#pragma once

#include "core/records/exporttable.h"

// Writes the table as comma-separated text: UTF-8 with a byte-order mark (so spreadsheet
// programs read the Chinese texts), lines ending in CR LF, and a field holding a comma,
// a double quote or a line break put in double quotes with its quotes doubled.
// An existing file is replaced only once the whole text is written.
// Returns "" on success, else why the file could not be written.
QString writeTextExport(const QString &path, const ExportTable &table,
                        const ExportProgress &progress = {});

// One field as written to the file.
QString textExportField(const QString &text);
