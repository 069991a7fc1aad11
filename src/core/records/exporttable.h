#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What an export writes: a header row and rows of texts, read cell by cell so that a large
// list is not copied first.
struct ExportTable {
    QStringList header;
    int rowCount = 0;
    std::function<QString(int row, int column)> cell;
};

// Told every few hundred rows how many rows are written.
using ExportProgress = std::function<void(int rowsDone)>;

// How often an export reports progress, in rows.
inline constexpr int exportProgressStep = 500;
