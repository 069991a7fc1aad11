#pragma once

#include <QString>
#include <QStringList>

class Database;

// Creates the two kinds of database file with every table, column default and first row.
// The build, the tests and the program's repair path all use it.
namespace Schema
{

// Both refuse to touch an existing file and throw DbError on failure.
void createMainDb(const QString &filePath);
void createSkinDb(const QString &filePath);

// The version of the main database this build writes.
inline constexpr int mainVersion = 10;

// Makes the tables of the newest version.
void createMainTables(const Database &db);
int mainDbVersion(const Database &db);
// Brings an older main database to the newest version in one transaction, keeping every
// row; an empty server database gets every table. A store of a newer version is refused
// with a DbError that says so and left untouched. Works on a file and on a server.
void upgradeMainDb(const Database &db);
// Sets the planned places of every prize that has none (0) to the best guess at hand: the
// places left plus the prize's winner records. Rows copied from an older store need it.
void fillUnknownPlannedPlaces(const Database &db);
// Gives every participant without a code its id as text, as the upgrade does; rows copied from
// an older store need it.
void fillMissingParticipantCodes(const Database &db);
void createSkinTables(const Database &db);
void insertDefaultSkinRows(const Database &db);
// Those of `tables` a database file lacks, compared without regard to letter case. Throws
// DbError.
QStringList missingTables(const Database &db, const QStringList &tables);

} // namespace Schema
