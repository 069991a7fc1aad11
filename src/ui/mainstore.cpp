#include "ui/mainstore.h"

#include "core/prizephotofetch.h"
#include "data/dberror.h"
#include "data/serverstore.h"
#include "ui/dialogservice.h"
#include "ui/session.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>

namespace MainStore
{

namespace
{

// Start-up, the prize list and the draw window each ask; a picture is hashed once a run.
PrizePhotos::KnownFiles &knownPictures()
{
    static PrizePhotos::KnownFiles known;
    return known;
}

std::unique_ptr<PrizePhotoFetch> &backgroundFetch()
{
    static std::unique_ptr<PrizePhotoFetch> fetch;
    return fetch;
}

void logProblems(const PrizePhotos::Fetched &fetched)
{
    for (const QString &problem : fetched.problems)
        qWarning("%s", qPrintable(problem));
}

// What the fetch begun at start-up did; it is over when this returns.
void endBackgroundFetch()
{
    if (auto &fetch = backgroundFetch()) {
        logProblems(fetch->wait());
        fetch.reset();
    }
}

} // namespace

bool onServer()
{
    return session().Store.kind == StoreSettings::Kind::Server;
}

bool localInsteadOfServer()
{
    return session().LocalInsteadOfServer;
}

bool confirmLocalDraw(QWidget *parent)
{
    Session &c = session();
    if (!c.LocalInsteadOfServer || c.LocalDrawConfirmed)
        return true;
    MessageRequest request;
    request.icon = QMessageBox::Warning;
    request.title = QStringLiteral("未连接数据库服务器");
    request.text = localInsteadNotice +
                   QStringLiteral("。\n本机数据中的奖品名额可能已在其他抽奖台抽出，"
                                  "在这里抽中的奖品也不会从服务器上的名额中扣除。\n"
                                  "确定要在本机数据上开始抽奖吗？");
    request.buttons = QMessageBox::Yes | QMessageBox::No;
    request.defaultButton = QMessageBox::No;
    request.buttonTexts = {{QMessageBox::Yes, QStringLiteral("在本机数据上抽奖")},
                           {QMessageBox::No, QStringLiteral("不抽奖")}};
    c.LocalDrawConfirmed = dialogs().ask(parent, request) == QMessageBox::Yes;
    return c.LocalDrawConfirmed;
}

QString name()
{
    const Session &c = session();
    if (!onServer())
        return QDir::toNativeSeparators(Database::filePathOf(c.MainDbConnStr));
    const ServerAddress &a = c.Store.server;
    return QStringLiteral("%1 (服务器 %2, 端口 %3)").arg(a.database, a.host).arg(a.port);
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
        c.MainDb = ServerStore::open(c.Store.server, c.ServerPassword);
        return {};
    } catch (const DbError &e) {
        return e.description();
    }
}

void startFetchingPrizePhotos()
{
    backgroundFetch().reset();
    if (!onServer())
        return;
    const Session &c = session();
    backgroundFetch() = std::make_unique<PrizePhotoFetch>(
        [address = c.Store.server, password = c.ServerPassword] {
            return ServerStore::open(address, password);
        },
        c.AppPath, &knownPictures());
    // Leaving the program does not wait for pictures nobody will see.
    static const bool stopsOnQuit = [] {
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { backgroundFetch().reset(); });
        return true;
    }();
    Q_UNUSED(stopsOnQuit);
}

void fetchPrizePhotos()
{
    endBackgroundFetch();
    if (!onServer())
        return;
    logProblems(PrizePhotos::fetchMissing(session().MainDb, session().AppPath, &knownPictures()));
}

} // namespace MainStore
