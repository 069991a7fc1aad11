#include "app/startup.h"

#include "app/frmmain.h"
#include "core/files/programfolder.h"
#include "core/settings/passwordsettings.h"
#include "core/store/databasecheck.h"
#include "core/store/storesettings.h"
#include "data/dberror.h"
#include "data/schema.h"
#include "scene/itemstyle.h"
#include "ui/dialogservice.h"
#include "ui/mainstore.h"
#include "ui/modfunction.h"
#include "ui/serverlogin.h"
#include "ui/session.h"
#include "ui/uifont.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>

namespace Startup
{

namespace
{

class StartupError : public std::runtime_error
{
public:
    explicit StartupError(const QString &d) : std::runtime_error(d.toStdString()), description(d) {}
    QString description;
};

void applySkin(const QString &skinPath)
{
    QFile file(skinPath);
    if (!file.open(QIODevice::ReadOnly))
        throw StartupError(QCoreApplication::translate("Startup", "无法读取界面皮肤 \"%1\": %2")
                               .arg(skinPath, file.errorString()));
    qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
}

void centreOnScreen(QWidget &window)
{
    window.resize(mainWidth, mainHeight);
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    window.move(s.left() + (s.width() - window.width()) / 2,
                s.top() + (s.height() - window.height()) / 2);
}

// True when the folder's main database can be used, made anew if the user so chooses.
bool mainDbReady(const QString &folder)
{
    const QString file = folder + QLatin1Char('/') + ProgramFolder::mainDbFile;
    const DatabaseCheck::FileState state = DatabaseCheck::stateOf(file);
    const DatabaseCheck::Problem problem = DatabaseCheck::problemOf(state);
    if (problem == DatabaseCheck::Problem::None)
        return true;
    const QString text = DatabaseCheck::describe(problem, file);
    if (!DatabaseCheck::canCreate(state)) {
        showError(nullptr, text + QCoreApplication::translate(
                                      "Startup", "\n请检查文件和文件夹的权限后再启动程序。"));
        return false;
    }
    if (!askYesNo(nullptr,
                  text +
                      QCoreApplication::translate(
                          "Startup", "\n是否在此文件夹中新建一个空的数据库？选择“否”将退出程序。"),
                  QCoreApplication::translate("Startup", "警告"), QMessageBox::Warning))
        return false;
    // Makes the database (and any folder or file still missing), never over an existing file.
    if (const QString error = ProgramFolder::layOut(folder); !error.isEmpty())
        throw StartupError(error);
    return true;
}

// The server's connection, or the folder's file for this run when the operator so chooses
// after the server could not be reached; false when the program must end.
bool openMainDb(const QString &folder)
{
    Session &c = session();
    while (c.store.kind == StoreSettings::Kind::Server) {
        try {
            c.MainDb = openServerStore(nullptr, c.store.server);
            return true;
        } catch (const ServerStore::ConnectError &e) {
            MessageRequest question;
            question.icon = QMessageBox::Warning;
            question.title = QCoreApplication::translate("Startup", "数据库服务器");
            question.text = e.description() + QLatin1Char('\n') + serverChoicesMessage();
            question.details = e.details();
            question.buttons = QMessageBox::Retry | QMessageBox::Open | QMessageBox::Cancel;
            question.defaultButton = QMessageBox::Retry;
            question.buttonTexts = {{QMessageBox::Open, useLocalFileChoice()},
                                    {QMessageBox::Cancel, quitChoice()}};
            const auto answer = dialogs().ask(nullptr, question);
            if (answer == QMessageBox::Retry)
                continue;
            if (answer != QMessageBox::Open)
                return false;
            // For this run only: the stored choice stays the server.
            c.store.kind = StoreSettings::Kind::LocalFile;
            c.localInsteadOfServer = true;
            if (!mainDbReady(folder))
                return false;
        }
    }
    c.MainDb = Database::open(c.MainDbConnStr);
    return true;
}

} // namespace

std::unique_ptr<QLockFile> claimSingleInstance(const QString &lockFolder)
{
    QDir().mkpath(lockFolder);
    auto lock = std::make_unique<QLockFile>(lockFolder + QStringLiteral("/tamsu-draw.lock"));
    // No time-based staleness: only a lock whose owner process is gone is taken over.
    lock->setStaleLockTime(0);
    // Only a lock held by a running instance refuses; a folder that cannot hold the lock
    // says nothing about other instances, and must not silently keep the program from starting.
    if (!lock->tryLock(0) && lock->error() == QLockFile::LockFailedError)
        return nullptr;
    return lock;
}

void readPasswordState()
{
    Session &c = session();
    const PasswordSettings::State stored = PasswordSettings::read(c.MainDb);
    c.PasswordEnabled = stored.enabled;
    c.PasswordDigest = stored.digest;
}

bool run(frmMain &window, const QString &executableFolder, const QString &storeFile)
{
    Session &c = session();
    try {
        c.store = StoreSettings::read(storeFile);
        QString error;
        const QString folder = ProgramFolder::choose(executableFolder, &error);
        if (folder.isEmpty())
            throw StartupError(error);
        if (c.store.kind == StoreSettings::Kind::LocalFile && !mainDbReady(folder))
            return false;
        setProgramFolder(folder);

        const QString skinPath = c.AppPath + ProgramFolder::skinFile;
        if (!FileExists(skinPath)) {
            dialogs().message(nullptr, QMessageBox::Critical,
                              QCoreApplication::translate("Startup", "警告"), missingSkinMessage());
            return false;
        }

        if (!openMainDb(folder))
            return false;
        Schema::upgradeMainDb(c.MainDb);
        MainStore::startFetchingPrizePhotos();
        applySkin(skinPath);
        ItemStyle::setChineseFamily(cjkFontFamily());
        window.applyStartupLook();
        centreOnScreen(window);
        readPasswordState();
        return true;
    } catch (const DbError &e) {
        showDbError(nullptr, failurePrefix(), e);
    } catch (const StartupError &e) {
        showError(nullptr, failurePrefix() + e.description);
    }
    c.MainDb.close();
    return false;
}

} // namespace Startup
