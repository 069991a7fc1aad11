#pragma once

#include "data/serverstore.h"

#include <QString>

// Where this user's program keeps its prizes and records: the program folder's own database
// file, or a PostgreSQL server shared by several draw stations. Kept per user, outside the
// program folder; the server password is never part of it.
namespace StoreSettings
{

enum class Kind { LocalFile, Server };

inline const QString localCaption = QStringLiteral("本机数据文件");
inline const QString serverCaption = QStringLiteral("PostgreSQL 服务器");
// The station name is shown with every record, so it stays short.
constexpr int stationMaxLength = 20;

struct Choice {
    Kind kind = Kind::LocalFile;
    ServerAddress server;
    QString station;
    // The name of the screen the draw stage opens on; "" for the automatic choice.
    QString stageScreen;
};

enum class Problem { None, NoHost, BadPort, NoStation, LongStation };

// What is stored when nothing was chosen yet: the local file, the station named after the
// computer.
Choice defaults();
// Only the server's fields matter for the local file; the station name always does.
Problem check(const Choice &choice);
QString describe(Problem problem);

// The per-user settings file in the user's configuration folder.
QString defaultFile();
// The stored choice, with defaults for whatever is missing.
Choice read(const QString &file = defaultFile());
// False when the file could not be written.
bool write(const Choice &choice, const QString &file = defaultFile());

} // namespace StoreSettings
