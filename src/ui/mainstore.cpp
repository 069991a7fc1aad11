/*
 * Answers questions about the session's main store and keeps a server connection usable. onServer
 * reads the session's store kind, answers probes a server with a trivial query, and reconnect
 * replaces a connection that fails the probe, using the address and password kept for this run.
 * confirmLocalDraw asks at most until the operator agrees, storing the answer in the session. The
 * prize-photo functions run the session's picture fetcher only on a server.
 */
#include "ui/mainstore.h"

#include "data/dberror.h"
#include "data/serverstore.h"
#include "ui/dialogservice.h"
#include "ui/session.h"

#include <QCoreApplication>

#include <QDir>

namespace MainStore
{

namespace
{

void logProblems(const QStringList &problems)
{
    for (const QString &problem : problems)
        qWarning("%s", qPrintable(problem));
}

} // namespace

bool onServer()
{
    return session().store.kind == StoreSettings::Kind::Server;
}

bool localInsteadOfServer()
{
    return session().localInsteadOfServer;
}

bool confirmLocalDraw(QWidget *parent)
{
    Session &c = session();
    // Stations not running locally instead of on the server, and ones already confirmed, skip the
    // question. A No leaves localDrawConfirmed false, so the next draw asks again.
    if (!c.localInsteadOfServer || c.localDrawConfirmed)
        return true;
    MessageRequest request;
    request.icon = QMessageBox::Warning;
    request.title = QCoreApplication::translate("MainStore", "未连接数据库服务器");
    request.text = QCoreApplication::translate("MainStore",
                                               "%1。\n本机数据中的奖品名额可能已在其他抽奖台抽出，"
                                               "在这里抽中的奖品也不会从服务器上的名额中扣除。\n"
                                               "确定要在本机数据上开始抽奖吗？")
                       .arg(localInsteadNotice());
    request.buttons = QMessageBox::Yes | QMessageBox::No;
    // No is the default, so Enter does not start a draw on local data.
    request.defaultButton = QMessageBox::No;
    request.buttonTexts = {
        {QMessageBox::Yes, QCoreApplication::translate("MainStore", "在本机数据上抽奖")},
        {QMessageBox::No, QCoreApplication::translate("MainStore", "不抽奖")}};
    c.localDrawConfirmed = dialogs().ask(parent, request) == QMessageBox::Yes;
    return c.localDrawConfirmed;
}

QString name()
{
    const Session &c = session();
    if (!onServer())
        return QDir::toNativeSeparators(Database::filePathOf(c.MainDbConnStr));
    const ServerAddress &a = c.store.server;
    return QCoreApplication::translate("MainStore", "%1 (服务器 %2, 端口 %3)")
        .arg(a.database, a.host)
        .arg(a.port);
}

bool answers()
{
    if (!onServer())
        return true;
    try {
        session().MainDb.query(QStringLiteral("SELECT 1"));
        return true;
    } catch (const DbError &) {
        return false;
    }
}

QString reconnect()
{
    if (answers())
        return {};
    Session &c = session();
    // The driver never reconnects by itself: the broken connection is replaced.
    c.MainDb.close();
    try {
        c.MainDb = ServerStore::open(c.store.server, c.serverPassword);
        return {};
    } catch (const DbError &e) {
        return e.description();
    }
}

void startFetchingPrizePhotos()
{
    Session &c = session();
    // Any earlier background fetch is stopped first, even when the store is a file.
    c.prizePhotos.stop();
    if (!onServer())
        return;
    c.prizePhotos.startInBackground(
        [address = c.store.server, password = c.serverPassword] {
            return ServerStore::open(address, password);
        },
        c.AppPath);
}

void fetchPrizePhotos()
{
    Session &c = session();
    if (!onServer()) {
        c.prizePhotos.stop();
        return;
    }
    logProblems(c.prizePhotos.fetch(c.MainDb, c.AppPath));
}

} // namespace MainStore
