#pragma once

#include <QString>

class Database;

// Whether the program can keep its records in a database file, told before it runs on one.
namespace DatabaseCheck
{

// What the file system says about a database file and the folder it lies in.
struct FileState {
    bool exists = false;
    bool readable = false;
    bool writable = false;
    // SQLite writes its journal beside the file: a read-only folder refuses every change.
    bool folderWritable = false;
};

enum class Problem { None, Missing, Unreadable, ReadOnly, FolderReadOnly };

FileState stateOf(const QString &filePath);
Problem problemOf(const FileState &state);

// Only a missing file in a folder we may write to can be made anew; nothing is made over a file.
bool canCreate(const FileState &state);

// What the user is told, naming the file and its folder.
QString describe(Problem problem, const QString &filePath);

// Empty when a change can be written to `db` (tried and rolled back), otherwise why not:
// a file and its folder, or a server role and the server.
QString writeProblem(const Database &db);

} // namespace DatabaseCheck
