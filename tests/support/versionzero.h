#pragma once

#include "data/database.h"

// Takes the participant columns and their index off a store of the newest version, on a file
// or a server.
inline void dropParticipantColumns(const Database &db)
{
    db.exec("DROP INDEX UserListCode");
    for (const char *column : {"Code", "Name", "GroupName", "Entries", "Used"})
        db.exec(QStringLiteral("ALTER TABLE UserList DROP COLUMN %1").arg(QLatin1String(column)));
}

// Takes the committed prize lists, sealed seeds, session ends and the entries between draws
// off a store of the newest version.
inline void dropDrawChainParts(const Database &db)
{
    db.exec("DROP TABLE DrawEvent");
    for (const char *column : {"Prizes", "Commitment", "SealedSeed", "KeyID", "Audience", "Station",
                               "DrawCount", "ChainHash"})
        db.exec(
            QStringLiteral("ALTER TABLE DrawSession DROP COLUMN %1").arg(QLatin1String(column)));
}

// Takes the draw mode and the records' participant off a store of the newest version.
inline void dropTicketParts(const Database &db)
{
    db.exec("DROP TABLE DrawMode");
    db.exec("ALTER TABLE LuckList DROP COLUMN ParticipantID");
}

// Takes the participant's code in the log, the sessions' proof version and the voids off a
// store of the newest version; done first, while their tables are all there.
inline void dropVoidParts(const Database &db)
{
    db.exec("ALTER TABLE DrawSession DROP COLUMN ProofVersion");
    db.exec("ALTER TABLE DrawLog DROP COLUMN Participant");
    db.exec("ALTER TABLE DrawEvent DROP COLUMN Reason");
    db.exec("ALTER TABLE LuckList DROP COLUMN VoidTime");
    db.exec("ALTER TABLE LuckList DROP COLUMN VoidReason");
}

// Turns a freshly made Data.db into one as made before the draw log, the stations, the stored
// prize pictures, the shown mark, planned places and the participant list existed: the same older
// tables, no version.
inline void makeVersionZero(const Database &db)
{
    dropVoidParts(db);
    db.exec("DROP TABLE PrizePhoto");
    db.exec("DROP TABLE DrawEvent");
    db.exec("DROP TABLE DrawLog");
    db.exec("DROP TABLE DrawSession");
    db.exec("ALTER TABLE LuckList DROP COLUMN Station");
    db.exec("ALTER TABLE LuckList DROP COLUMN Shown");
    db.exec("ALTER TABLE JPList DROP COLUMN JXNumPlan");
    dropParticipantColumns(db);
    dropTicketParts(db);
    db.exec("PRAGMA user_version = 0");
}
