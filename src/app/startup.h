#pragma once

#include "core/storesettings.h"

#include <QLockFile>
#include <QString>

#include <memory>

class frmMain;

namespace Startup
{

inline const QString missingSkinMessage = QStringLiteral("缺少动态控件,请重新安装程序解决问题!");
inline const QString failurePrefix = QStringLiteral("程序加载异常，");
// Offered with the reason when the chosen server cannot be reached at start.
inline const QString serverChoicesMessage =
    QStringLiteral("“重试”再次连接服务器；“打开”在本次运行中改用本机数据文件 (db/Data.db)；"
                   "“取消”退出程序。");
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
