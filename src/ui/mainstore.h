#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// The session's main database on either store: what to call it in a message, and the server
// connection checked, and made anew when it was lost, before work that must be recorded.
namespace MainStore
{

// Said under "本次抽奖未记录" on the stage.
inline QString lostMessage()
{
    return QCoreApplication::translate("MainStore",
                                       "与数据库服务器的连接已断开，连接恢复后即可再抽。");
}
// A claim that waited its bound for another's to end: nothing changed, the next may succeed.
inline QString busyMessage()
{
    return QCoreApplication::translate("MainStore", "其他抽奖台正在抽奖，请再抽一次。");
}
inline QString fileBusyMessage()
{
    return QCoreApplication::translate("MainStore", "数据文件正被其他程序使用，请再抽一次。");
}
// A claim whose answer was lost with the connection may have been stored after all.
inline QString storedAfterAllMessage()
{
    return QCoreApplication::translate(
        "MainStore", "连接断开时正在保存的抽奖结果其实已经保存在服务器上，中奖记录照常有效:\n");
}
inline QString noDrawMessage()
{
    return QCoreApplication::translate("MainStore",
                                       "与数据库服务器的连接已断开，连接恢复之前不能开始抽奖。\n");
}
inline QString serverOnlyBackupMessage()
{
    return QCoreApplication::translate(
        "MainStore",
        "奖项和中奖记录保存在 PostgreSQL 服务器上，“备份数据”和“恢复数据”只用于本机数据文件。\n"
        "请用服务器的备份工具 (如 pg_dump) 备份数据库。");
}

bool onServer();
// A server station that runs on its own data file this time, by the operator's choice.
bool localInsteadOfServer();
inline QString localInsteadNotice()
{
    return QCoreApplication::translate(
        "MainStore",
        "本次运行未连接数据库服务器，正在使用本机数据：奖品和中奖记录不与其他抽奖台共享");
}
// The same where only a strip of room is left; the whole notice goes in its tooltip.
inline QString localInsteadShort()
{
    return QCoreApplication::translate("MainStore", "未连接服务器：本次仅用本机数据");
}
// Asked once a run, before the first draw of such a station; true to draw on the local file.
bool confirmLocalDraw(QWidget *parent);
// The data file's path, or the server's database and address.
QString name();
// True when the store answers; false only for a server that does not.
bool answers();
// "" when the main database can be used: a file always, a server that answers, or one
// reached again with the same address and this run's password. Else why not, in words.
QString reconnect();
// On a server: writes the prize pictures other stations stored that this station lacks or
// holds in another version. A failure only goes to the log: a missing picture shows as such.
// The first waits for the fetch begun at start-up.
void fetchPrizePhotos();
// The same on a thread of its own with a connection of its own, for start-up: the window shows
// without waiting for pictures.
void startFetchingPrizePhotos();

} // namespace MainStore
