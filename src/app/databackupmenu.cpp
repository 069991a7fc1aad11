/*
 * Runs the backup and restore entries of the main window's menu. Both entries stop with a warning
 * when the main store is on a server, ask for a file through the dialog service and run the core
 * work inside a Progress guard. Restore has two phases. prepare checks the file while the database
 * is still open, and the user is then asked to confirm. Only after that is the session database
 * closed and apply run. apply gets openSessionDb as its reopen step, and after a failure the
 * database is opened once more on whatever files are left.
 */
#include "app/databackupmenu.h"

#include "app/startup.h"
#include "app/version.h"
#include "core/backup/databackup.h"
#include "core/backup/datarestore.h"
#include "core/records/recordtime.h"
#include "data/dberror.h"
#include "data/schema.h"
#include "ui/dialogservice.h"
#include "ui/mainstore.h"
#include "ui/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QProgressDialog>

namespace DataBackupMenu
{

namespace
{

// The filter is a list of description|pattern pairs: backup files first, then all files.
QString fileFilter()
{
    return QCoreApplication::translate(
        "DataBackupMenu", "抽奖数据备份(*.tamsu-backup)|*.tamsu-backup|所有文件(*.*)|*.*");
}
// Longer lists show their first ten paths, followed by the total count.
constexpr int listedAtMost = 10;

// The hourglass while the work lasts, and a progress dialog once it takes longer than a moment.
class Progress
{
public:
    // The dialog counts in thousandths (0 to 1000). It has no cancel button, so the work cannot be
    // stopped. It appears only after 500 ms, and it is not auto-closed at the maximum, so it stays
    // until the destructor deletes it.
    Progress(QWidget *parent, const QString &text)
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_dialog = new QProgressDialog(text, QString(), 0, 1000, parent);
        m_dialog->setWindowTitle(text);
        m_dialog->setAccessibleName(text);
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setCancelButton(nullptr);
        m_dialog->setMinimumDuration(500);
        m_dialog->setAutoClose(false);
    }
    ~Progress()
    {
        // data() is null if the parent already destroyed the dialog, and deleting null does
        // nothing. The dialog goes before the cursor set in the constructor is restored.
        delete m_dialog.data();
        QGuiApplication::restoreOverrideCursor();
    }
    BackupArchive::Progress callback()
    {
        // The lambda captures a copy of the QPointer, so a callback called after the dialog is
        // gone does nothing. total > 0 avoids dividing by zero. Multiplying in qint64 avoids
        // overflow: done 3 of total 4 gives 3000 / 4 = 750.
        return [dialog = m_dialog](qint64 done, qint64 total) {
            if (dialog && total > 0)
                dialog->setValue(int(done * 1000 / total));
        };
    }

private:
    QPointer<QProgressDialog> m_dialog;
};

// A heading and the paths under it, the first few of a long list.
QString listed(const QString &heading, const QStringList &paths)
{
    // An empty list adds nothing, so its heading is not shown either.
    if (paths.isEmpty())
        return {};
    QString text = QStringLiteral("\n\n") + heading;
    for (const QString &path : paths.mid(0, listedAtMost))
        text += QStringLiteral("\n") + path;
    // For example, 12 paths show the first ten, then the "……等共 12 个" line.
    if (paths.size() > listedAtMost)
        text += QCoreApplication::translate("DataBackupMenu", "\n……等共 %1 个").arg(paths.size());
    return text;
}

QString withExtension(const QString &path)
{
    // The extension is added only when the name has no suffix of its own. "data" becomes data plus
    // fileExtension, while "data.bak" is kept as typed.
    return QFileInfo(path).suffix().isEmpty() ? path + BackupArchive::fileExtension : path;
}

// Backing up or restoring the folder's file would miss the server's data the program uses.
bool refusedOnServer(QWidget *parent)
{
    // Returns true after showing the warning, so the caller just returns.
    if (!MainStore::onServer())
        return false;
    showWarning(parent, MainStore::serverOnlyBackupMessage());
    return true;
}

// Opens the session's database on the folder's file as start-up does: upgraded, with the
// password state read from it. "" when it worked; otherwise why not, with the file closed.
QString openSessionDb(Session &c)
{
    // Opening, upgrading and then reading the password state is the start-up order. Only DbError
    // is caught, and the database is closed on it, so it is never left half open.
    try {
        c.MainDb = Database::open(c.MainDbConnStr);
        Schema::upgradeMainDb(c.MainDb);
        Startup::readPasswordState();
    } catch (const DbError &e) {
        c.MainDb.close();
        return e.description();
    }
    return {};
}

} // namespace

void backup(QWidget *parent)
{
    if (refusedOnServer(parent))
        return;
    // The same moment names the suggested file and is stamped into the archive, so the two agree.
    const QDateTime now = QDateTime::currentDateTime();
    const QString suggested = QDir::home().filePath(DataBackup::suggestedFileName(now));
    const QString chosen = dialogs().saveFileName(
        parent, QCoreApplication::translate("DataBackupMenu", "备份数据"), fileFilter(), suggested);
    // A cancelled or blank answer ends here without touching anything.
    const QString trimmed = chosen.trimmed();
    if (trimmed.isEmpty())
        return;
    const QString file = withExtension(trimmed);
    DataBackup::Result result;
    {
        // The inner block ends the Progress, removing its dialog and wait cursor, before any
        // message box opens.
        Progress progress(parent, QCoreApplication::translate("DataBackupMenu", "正在备份数据…"));
        result = DataBackup::create(session().AppPath, file, QString::fromLatin1(tamsuVersion), now,
                                    progress.callback());
    }
    // A non-empty error means the backup failed. On success, the refused and missing lists are
    // appended only when they hold paths.
    if (!result.error.isEmpty()) {
        showError(parent,
                  QCoreApplication::translate("DataBackupMenu", "备份没有完成：\n") + result.error);
        return;
    }
    showInfo(
        parent,
        QCoreApplication::translate("DataBackupMenu", "数据已备份到：\n") +
            QDir::toNativeSeparators(file) +
            listed(QCoreApplication::translate(
                       "DataBackupMenu", "以下路径不是程序数据文件夹中的文件，备份中已将其清空："),
                   result.refused) +
            listed(QCoreApplication::translate("DataBackupMenu", "以下文件已不存在，没有备份："),
                   result.missing),
        QCoreApplication::translate("DataBackupMenu", "成功"));
}

void restore(QWidget *parent)
{
    if (refusedOnServer(parent))
        return;
    const QString file =
        dialogs()
            .openFileName(parent, QCoreApplication::translate("DataBackupMenu", "恢复数据"),
                          fileFilter(), QDir::homePath())
            .trimmed();
    if (file.isEmpty())
        return;
    Session &c = session();
    DataRestore restoring(c.AppPath);
    QString error;
    {
        Progress progress(parent,
                          QCoreApplication::translate("DataBackupMenu", "正在检查备份文件…"));
        // This only checks the file; the database is still open and nothing has changed yet, as
        // the error message says.
        error = restoring.prepare(file, progress.callback());
    }
    if (!error.isEmpty()) {
        showError(parent, QCoreApplication::translate("DataBackupMenu",
                                                      "无法恢复此备份，当前数据没有改动：\n") +
                              error);
        return;
    }
    // The folder for the current data is chosen before the question, so the user sees the same
    // path that apply receives.
    const QString kept = restoring.keptFolderFor(QDateTime::currentDateTime());
    const QDateTime created = restoring.manifest().created;
    // A manifest without a valid creation time leaves out the "made at" line.
    const QString made = created.isValid()
                             ? QCoreApplication::translate("DataBackupMenu", "此备份制作于 %1。\n")
                                   .arg(shortDateLongTime(created.toLocalTime()))
                             : QString();
    if (!askYesNo(parent,
                  made + QCoreApplication::translate(
                             "DataBackupMenu", "恢复后当前的奖项、中奖记录和界面设计将被替换，"
                                               "当前数据会保存在：\n%1\n是否继续?")
                             .arg(QDir::toNativeSeparators(kept))))
        return;

    // The database must be closed before apply replaces the data. From here on, every path ends
    // with an attempt to reopen it.
    c.MainDb.close();
    // apply calls openSessionDb itself after the swap, and any error it reports comes back in
    // error.
    error = restoring.apply(kept, [&c] { return openSessionDb(c); });
    if (!error.isEmpty()) {
        // Whatever lies there now: the old data put back, or as much of it as could be.
        if (const QString reopen = openSessionDb(c); !reopen.isEmpty())
            error += QStringLiteral("\n") + reopen;
        showError(parent,
                  QCoreApplication::translate("DataBackupMenu", "恢复数据失败：\n") + error);
        return;
    }
    showInfo(parent,
             QCoreApplication::translate("DataBackupMenu", "数据已恢复。原来的数据保存在：\n") +
                 QDir::toNativeSeparators(kept),
             QCoreApplication::translate("DataBackupMenu", "成功"));
}

} // namespace DataBackupMenu
