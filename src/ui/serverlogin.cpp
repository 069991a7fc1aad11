/*
 * Opens a server store with the session's kept password, asking the user for another only when the
 * server reports that a password is needed.
 */
#include "ui/serverlogin.h"

#include "ui/dialogservice.h"
#include "ui/session.h"

#include <QCoreApplication>

Database openServerStore(QWidget *parent, const ServerAddress &address)
{
    QString &kept = session().serverPassword;
    try {
        return ServerStore::open(address, kept);
    } catch (const ServerStore::ConnectError &e) {
        if (e.failure() != ServerStore::Failure::PasswordNeeded)
            throw;
        const auto typed = dialogs().secret(
            parent, QCoreApplication::translate("ServerLogin", "数据库密码"),
            QCoreApplication::translate(
                "ServerLogin",
                "请输入用户 \"%1\" 登录数据库服务器的密码\n(只在本次运行中使用，不会保存):")
                .arg(address.user));
        // Rethrowing keeps the original PasswordNeeded error.
        if (!typed)
            throw;
        Database db = ServerStore::open(address, *typed);
        // Kept only once the open succeeded, so a wrong password is never remembered; a failing
        // open throws before this line.
        kept = *typed;
        return db;
    }
}
