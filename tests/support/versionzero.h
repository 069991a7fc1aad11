#pragma once

#include "data/database.h"

// Turns a freshly made Data.db into one as made before the draw log, the stations, the stored
// prize pictures, the shown mark and planned places existed: the same older tables, no version.
inline void makeVersionZero(const Database &db)
{
    db.exec("DROP TABLE PrizePhoto");
    db.exec("DROP TABLE DrawEvent");
    db.exec("DROP TABLE DrawLog");
    db.exec("DROP TABLE DrawSession");
    db.exec("ALTER TABLE LuckList DROP COLUMN Station");
    db.exec("ALTER TABLE LuckList DROP COLUMN Shown");
    db.exec("ALTER TABLE JPList DROP COLUMN JXNumPlan");
    db.exec("PRAGMA user_version = 0");
}
