/*
 * Handles the command line before any window opens: it answers help and version requests at once,
 * and it handles a request to copy the program folder's data into a server database.
 * importLocalData reads the store settings and refuses a local store or a failed check. It then
 * opens the server and copies the folder, returning 0 on success and 1 on any failure, with the
 * message written to err.
 */
#include "app/commandline.h"

#include "app/version.h"
#include "core/store/storeimport.h"
#include "core/store/storesettings.h"
#include "data/dberror.h"

#include <QCoreApplication>
#include <QTextStream>

namespace CommandLine
{

namespace
{

// This is the exact argument that asksImport looks for.
const QString importOption = QStringLiteral("--import-local-data");

QString versionText()
{
    // The text ends in a newline, so the help text continues on the next line.
    return QStringLiteral("tamsu-draw %1\n").arg(QLatin1String(tamsuVersion));
}

// One literal line for each printed line.
// clang-format off
QString helpText()
{
    // The "CommandLine" context lets a translation replace the whole bilingual text at once.
    return versionText() + QCoreApplication::translate("CommandLine",
        "Tamsu商场抽奖：奖品清单、全屏抽奖、中奖记录与设置。\n"
        "Tamsu Lucky Draw: prize list, full-screen draw, winner records and settings.\n"
        "\n"
        "数据：可执行文件旁的程序文件夹（db、Skin、Photos、Music、sys）；安装版本使用\n"
        "用户数据文件夹 $XDG_DATA_HOME/tamsu-draw（通常为 ~/.local/share/tamsu-draw）。\n"
        "Data: the program folder next to the executable (db, Skin, Photos, Music, sys); an\n"
        "installed copy uses $XDG_DATA_HOME/tamsu-draw (usually ~/.local/share/tamsu-draw).\n"
        "\n"
        "  -h, --help     本说明 / this text\n"
        "  --version      版本 / the version\n"
        "  --import-local-data\n"
        "                 将程序文件夹中的数据导入数据库设置中选择的空服务器数据库\n"
        "                 (密码取自 ~/.pgpass 或 PGPASSWORD)\n"
        "                 copy the program folder's data into the empty server database\n"
        "                 chosen in 数据库设置 (password from ~/.pgpass or PGPASSWORD)\n");
}
// clang-format on

} // namespace

std::optional<QString> immediateAnswer(const QStringList &arguments)
{
    // The first argument is the program itself; Qt's own options pass through untouched.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // The first match in argument order wins, so "--version --help" prints only the version.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return helpText();
        if (argument == QLatin1String("--version"))
            return versionText();
    }
    return std::nullopt;
}

bool asksImport(const QStringList &arguments)
{
    // Skipping the first argument means the program's own path never counts. Only an argument
    // equal to the whole option matches.
    return arguments.mid(1).contains(importOption);
}

int importLocalData(const QString &programFolder, const QString &settingsFile, QTextStream &out,
                    QTextStream &err)
{
    const StoreSettings::Choice choice = StoreSettings::read(settingsFile);
    // A local data file has no server to import into.
    if (choice.kind != StoreSettings::Kind::Server) {
        err << QCoreApplication::translate(
                   "CommandLine", "数据库设置中选择的是本机数据文件，没有可以导入的服务器。\n"
                                  "The store chosen in %1 is the local file, not a server.\n")
                   .arg(settingsFile);
        return 1;
    }
    // The check runs before connecting, so a bad host or port is reported without any attempt.
    if (const auto problem = StoreSettings::check(choice);
        problem != StoreSettings::Problem::None) {
        err << StoreSettings::describe(problem) << '\n';
        return 1;
    }
    try {
        const Database server = ServerStore::open(choice.server);
        // A DbError from either opening the server or copying the folder ends in the catch below.
        const StoreImport::Outcome outcome = StoreImport::copyFolder(programFolder, server);
        out << StoreImport::describe(outcome) << '\n';
        return 0;
    } catch (const DbError &e) {
        err << e.description() << '\n';
        return 1;
    }
}

} // namespace CommandLine
