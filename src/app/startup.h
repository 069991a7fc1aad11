#pragma once

#include "core/store/storesettings.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QString>

#include <memory>

class frmMain;

namespace Startup
{

inline QString missingSkinMessage()
{
    return QCoreApplication::translate("Startup", "缺少动态控件,请重新安装程序解决问题!");
}
inline QString failurePrefix()
{
    return QCoreApplication::translate("Startup", "程序加载异常，");
}
// Offered with the reason when the chosen server cannot be reached at start. Enter tries
// again: the local file holds a stock other stations may already have drawn from.
inline QString serverChoicesMessage()
{
    return QCoreApplication::translate(
        "Startup", "服务器恢复后请选择“重试”。\n"
                   "只有在确实不与其他抽奖台共享奖品时，才在本次运行中改用本机数据。");
}
inline QString useLocalFileChoice()
{
    return QCoreApplication::translate("Startup", "仅本次使用本机数据（不与其他抽奖台共享奖品）");
}
inline QString quitChoice()
{
    return QCoreApplication::translate("Startup", "退出程序");
}
inline constexpr int mainWidth = 800;
inline constexpr int mainHeight = 518;

// The lock held while this instance runs, or nullptr when another instance holds it.
// A lock left by a crashed instance is taken over. When `lockFolder` cannot hold a lock the
// result is a lock that is not held: the program runs unguarded rather than not at all.
std::unique_ptr<QLockFile> claimSingleInstance(const QString &lockFolder);

// Fixes the program folder, reads the store chosen in `storeFile`, checks and opens MainDb
// there (the folder's file or the server), applies the skin, lays out, sizes and centres the
// main window and reads the password state. Shows the failure's message and returns false
// when the program must end.
bool run(frmMain &window, const QString &executableFolder,
         const QString &storeFile = StoreSettings::defaultFile());

// Reads LuckPass into the context; throws DbError.
void readPasswordState();

} // namespace Startup
