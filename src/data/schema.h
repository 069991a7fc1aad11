#pragma once

#include <QString>

class Database;

// Creates the two kinds of database file with every table, column default and first row.
// The build, the tests and the program's repair path all use it.
namespace Schema {

// Both refuse to touch an existing file and throw DbError on failure.
void createMainDb(const QString &filePath);
void createSkinDb(const QString &filePath);

void createMainTables(const Database &db);
void createSkinTables(const Database &db);
void insertDefaultSkinRows(const Database &db);

} // namespace Schema
