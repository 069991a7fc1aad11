#include "app/commandline.h"

#include "app/version.h"

namespace CommandLine {

std::optional<QString> immediateAnswer(const QStringList &arguments)
{
    // The first argument is the program itself; Qt's own options pass through untouched.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return helpText();
        if (argument == QLatin1String("--version"))
            return versionText();
    }
    return std::nullopt;
}

QString versionText()
{
    return QStringLiteral("tamsu-draw %1\n").arg(QLatin1String(tamsuVersion));
}

QString helpText()
{
    return versionText() + QStringLiteral(
        "Tamsu商场抽奖：奖品清单、全屏抽奖、中奖记录与设置。\n"
        "Tamsu Lucky Draw: prize list, full-screen draw, winner records and settings.\n"
        "\n"
        "数据：可执行文件旁的程序文件夹（db、Skin、Photos、Music、sys）；安装版本使用\n"
        "用户数据文件夹 $XDG_DATA_HOME/tamsu-draw（通常为 ~/.local/share/tamsu-draw）。\n"
        "Data: the program folder next to the executable (db, Skin, Photos, Music, sys); an\n"
        "installed copy uses $XDG_DATA_HOME/tamsu-draw (usually ~/.local/share/tamsu-draw).\n"
        "\n"
        "  -h, --help     本说明 / this text\n"
        "  --version      版本 / the version\n");
}

} // namespace CommandLine
