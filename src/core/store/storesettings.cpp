/*
 * Reads and writes the per-user store choice as an INI file through QSettings. read starts from
 * defaults() and lets each stored key override it, while write trims the text fields and reports
 * whether the file could be written. read does not call check, so a choice read back can still
 * fail it. check returns the first problem found, and describe turns that into the message shown
 * to the user.
 */
#include "core/store/storesettings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>

namespace StoreSettings
{

namespace
{

// Each key names a group and an entry: "server/host" is the entry host under [server]. read and
// write share these constants, so they always address the same entries.
const QString kindKey = QStringLiteral("store/kind");
const QString hostKey = QStringLiteral("server/host");
const QString portKey = QStringLiteral("server/port");
const QString databaseKey = QStringLiteral("server/database");
const QString userKey = QStringLiteral("server/user");
const QString stationKey = QStringLiteral("station/name");
const QString stageScreenKey = QStringLiteral("station/stageScreen");
// On reading, only the exact text "server" selects the server kind; any other text, or a missing
// key, reads as the local file.
const QString serverKind = QStringLiteral("server");
const QString localKind = QStringLiteral("local");

} // namespace

Choice defaults()
{
    Choice choice;
    choice.server.host = QStringLiteral("localhost");
    choice.server.database = QStringLiteral("tamsu");
    // left() cuts a longer computer name to the limit, so the default passes check's length test.
    // An empty host name still gives an empty station, which check reports as NoStation.
    choice.station = QSysInfo::machineHostName().left(stationMaxLength);
    return choice;
}

Problem check(const Choice &choice)
{
    // Host and port are judged only for the server kind. The tests run in order, so a server
    // choice with no host reports NoHost even when the station is empty too.
    if (choice.kind == Kind::Server) {
        if (choice.server.host.trimmed().isEmpty())
            return Problem::NoHost;
        if (choice.server.port < 1 || choice.server.port > 65535)
            return Problem::BadPort;
    }
    // Trimmed before measuring: "  A  " counts as one character, and a name of only blanks is
    // NoStation.
    const QString station = choice.station.trimmed();
    if (station.isEmpty())
        return Problem::NoStation;
    if (station.size() > stationMaxLength)
        return Problem::LongStation;
    return Problem::None;
}

QString describe(Problem problem)
{
    switch (problem) {
    // None breaks out to the empty text at the end.
    case Problem::None:
        break;
    case Problem::NoHost:
        return QStringLiteral("请填写数据库服务器的地址!");
    case Problem::BadPort:
        return QStringLiteral("端口应为 1 到 65535 之间的数字!");
    case Problem::NoStation:
        return QStringLiteral("请填写本机的抽奖台名称!");
    case Problem::LongStation:
        return QStringLiteral("抽奖台名称不能超过 %1 个字!").arg(stationMaxLength);
    }
    return {};
}

QString defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/store.ini");
}

Choice read(const QString &file)
{
    const QSettings settings(file, QSettings::IniFormat);
    Choice choice = defaults();
    // A missing kind key compares "" with "server", giving the local file.
    choice.kind = settings.value(kindKey).toString() == serverKind ? Kind::Server : Kind::LocalFile;
    choice.server.host = settings.value(hostKey, choice.server.host).toString();
    // A port that is not a number reads as 0, which the check refuses, rather than a guess.
    choice.server.port = settings.value(portKey, choice.server.port).toInt();
    choice.server.database = settings.value(databaseKey, choice.server.database).toString();
    choice.server.user = settings.value(userKey, choice.server.user).toString();
    choice.station = settings.value(stationKey, choice.station).toString();
    // The stage screen has no default, so a missing key reads as "", the automatic choice.
    choice.stageScreen = settings.value(stageScreenKey).toString();
    return choice;
}

bool write(const Choice &choice, const QString &file)
{
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(kindKey, choice.kind == Kind::Server ? serverKind : localKind);
    settings.setValue(hostKey, choice.server.host.trimmed());
    settings.setValue(portKey, choice.server.port);
    settings.setValue(databaseKey, choice.server.database.trimmed());
    settings.setValue(userKey, choice.server.user.trimmed());
    settings.setValue(stationKey, choice.station.trimmed());
    settings.setValue(stageScreenKey, choice.stageScreen);
    // sync writes the file now, so status() reports this write's failure instead of leaving it to
    // the object's destruction.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace StoreSettings
