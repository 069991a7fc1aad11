#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The winners of a people draw laid out in a box: as many columns as make the text largest,
// each cell a name and, smaller below it, the group and code. Text stays at or above a
// legible size and whole; only when the box cannot hold every name at that size is a name cut
// short with "…".
namespace NameGrid
{

struct Entry {
    QString name;
    QString group;
    QString code;

    // The line below the name: "group  code", or whichever of them there is.
    QString detail() const;
};

struct Cell {
    QRectF rect;
    // What the cell shows: the entry's texts, or their start and "…"; a detail too wide
    // gives up its group before its code, which tells who won.
    QString name;
    QString detail;
};

struct Layout {
    int columns = 0;
    int rows = 0;
    int namePixelSize = 0;
    // Zero when no entry has a detail line.
    int detailPixelSize = 0;
    bool elided = false;
    QList<Cell> cells;
};

// The detail line's size for a name size: two fifths of it, never below `minimumPixelSize`.
int detailSize(int namePixelSize, int minimumPixelSize);
// The detail line's font: the name's, not bold, at `pixelSize`.
QFont detailFont(QFont font, int pixelSize);

// The largest text in `box` (names in `font`, its pixel size ignored; cells as wide as the
// box divided by the columns, as high as the box divided by the rows) between
// `minimumPixelSize` and `largestPixelSize`, over every number of columns.
Layout layout(const QList<Entry> &entries, const QFont &font, const QSizeF &box,
              int minimumPixelSize, int largestPixelSize);
// The same in a given number of columns.
Layout layoutInColumns(const QList<Entry> &entries, const QFont &font, const QSizeF &box,
                       int columns, int minimumPixelSize, int largestPixelSize);

} // namespace NameGrid
