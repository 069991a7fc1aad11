#include "core/backup/datarestore.h"

#include "core/backup/backupmembers.h"
#include "core/backup/restoreddata.h"
#include "core/files/programfolder.h"
#include "core/files/storedpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace
{

const QString restoredDatabases[] = {ProgramFolder::mainDbFile, ProgramFolder::designDbFile};

// SQLite's files beside a database: a journal left there would be played into the restored one.
const char *const sqliteSideSuffixes[] = {"-journal", "-wal", "-shm"};

// The old side files are all aside once the restored databases are in: any there after their
// first use were left by it, and would stand in the way of the old ones or be played into them.
void removeSideFiles(const QString &appPath)
{
    for (const QString &db : restoredDatabases) {
        for (const char *suffix : sqliteSideSuffixes)
            QFile::remove(appPath + db + QLatin1String(suffix));
    }
}

bool isRealFolder(const QFileInfo &info)
{
    return info.isDir() && !info.isSymLink();
}

// "" when moving `member` into the program folder replaces at most a file there: never a
// folder, and a data folder's file never through a link.
QString replacementProblem(const QString &appPath, const QString &member)
{
    const QFileInfo target(appPath + member);
    if (isRealFolder(target))
        return QCoreApplication::translate(
                   "DataRestore", "程序文件夹中的 \"%1\" 是文件夹，备份中的同名文件不能替换它，"
                                  "已拒绝此备份。")
            .arg(member);
    const QFileInfo folder(target.absolutePath());
    if (folder.exists() && !folder.isDir())
        return QCoreApplication::translate(
                   "DataRestore", "程序文件夹中的 \"%1\" 不是文件夹，无法放入备份中的 \"%2\"，"
                                  "已拒绝此备份。")
            .arg(QDir(appPath).relativeFilePath(folder.filePath()), member);
    const auto dataFolder = BackupMembers::dataFolderOf(member);
    if (dataFolder && StoredPath::hostFile(appPath, member, *dataFolder).isEmpty())
        return QCoreApplication::translate(
                   "DataRestore", "程序文件夹中的 \"%1\" 或其所在的文件夹是链接，已拒绝此备份。")
            .arg(member);
    return {};
}

// The archive's members judged before any byte of it is written.
QString vetMembers(const QString &appPath, const BackupArchive::Manifest &manifest)
{
    if (QString e = BackupMembers::checkForm(manifest); !e.isEmpty())
        return e;
    for (const BackupArchive::Entry &e : manifest.entries) {
        if (QString problem = replacementProblem(appPath, e.path); !problem.isEmpty())
            return problem;
    }
    return {};
}

} // namespace

DataRestore::DataRestore(const QString &appPath)
    : m_appPath(appPath),
      m_move([](const QString &from, const QString &to) { return QFile::rename(from, to); })
{
}

DataRestore::~DataRestore() = default;

QString DataRestore::prepare(const QString &archivePath, const BackupArchive::Progress &progress)
{
    // Beside the data, so that moving the files in is a rename on the same disk.
    m_incoming = std::make_unique<QTemporaryDir>(m_appPath + QStringLiteral(".restore-XXXXXX"));
    if (!m_incoming->isValid()) {
        const QString error = m_incoming->errorString();
        m_incoming.reset();
        return QCoreApplication::translate("DataRestore", "无法在 \"%1\" 中创建临时文件夹: %2")
            .arg(m_appPath, error);
    }
    const BackupArchive::Extracted read = BackupArchive::extract(
        archivePath, m_incoming->path(), progress,
        [this](const BackupArchive::Manifest &m) { return vetMembers(m_appPath, m); });
    QString error = read.error;
    if (error.isEmpty())
        error = RestoredData::check(m_incoming->path(), read.manifest);
    if (!error.isEmpty()) {
        m_incoming.reset();
        return error;
    }
    m_manifest = read.manifest;
    return {};
}

QString DataRestore::keptFolderFor(const QDateTime &now) const
{
    const QString base = m_appPath + QStringLiteral("backup-before-restore-") +
                         now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString folder = base;
    for (int n = 2; QFileInfo::exists(folder); ++n)
        folder = base + QStringLiteral("-%1").arg(n);
    return folder;
}

bool DataRestore::moveFile(const QString &from, const QString &to, QList<Step> *done)
{
    if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !m_move(from, to))
        return false;
    done->append({from, to});
    return true;
}

QStringList DataRestore::undo(const QList<Step> &done)
{
    QStringList notBack;
    for (auto step = done.crbegin(); step != done.crend(); ++step) {
        if (!QFile::rename(step->to, step->from))
            notBack << step->from;
    }
    return notBack;
}

QString DataRestore::putBack(const QList<Step> &done, const QString &keptFolder,
                             const QString &cause)
{
    const QStringList notBack = undo(done);
    if (notBack.isEmpty()) {
        QDir(keptFolder).removeRecursively();
        return cause +
               QCoreApplication::translate("DataRestore", "\n恢复没有进行，当前数据保持不变。");
    }
    return cause + QCoreApplication::translate("DataRestore",
                                               "\n以下文件未能放回原处：\n%1\n它们保存在 \"%2\"。")
                       .arg(notBack.join(QLatin1Char('\n')), keptFolder);
}

QString DataRestore::apply(const QString &keptFolder, const FirstUse &firstUse)
{
    if (!m_incoming)
        return QCoreApplication::translate("DataRestore", "没有可恢复的备份。");
    const QString kept = keptFolder + QLatin1Char('/');
    QStringList aside;
    for (const QString &db : restoredDatabases) {
        for (const char *suffix : sqliteSideSuffixes)
            aside << db + QLatin1String(suffix);
    }
    // Unsaved designer work on the replaced design would otherwise be offered back over the
    // restored one the next time the designer opens.
    aside << ProgramFolder::designWorkFile << ProgramFolder::designJournalFile;
    for (const char *suffix : sqliteSideSuffixes)
        aside << ProgramFolder::designWorkFile + QLatin1String(suffix);
    QList<Step> done;
    QString failed;
    for (const QString &path : std::as_const(aside)) {
        if (QFileInfo::exists(m_appPath + path) &&
            !moveFile(m_appPath + path, kept + path, &done)) {
            failed = path;
            break;
        }
    }
    for (const BackupArchive::Entry &e : std::as_const(m_manifest.entries)) {
        if (!failed.isEmpty())
            break;
        const QString current = m_appPath + e.path;
        const QFileInfo info(current);
        // A folder made there since the check is never moved aside for a file.
        const bool replaces = info.exists() || info.isSymLink();
        if (isRealFolder(info) || (replaces && !moveFile(current, kept + e.path, &done)) ||
            !moveFile(m_incoming->filePath(e.path), current, &done))
            failed = e.path;
    }
    if (!failed.isEmpty()) {
        return putBack(done, keptFolder,
                       QCoreApplication::translate("DataRestore", "无法替换 \"%1\"。")
                           .arg(m_appPath + failed));
    }
    if (firstUse) {
        if (const QString error = firstUse(); !error.isEmpty()) {
            removeSideFiles(m_appPath);
            return putBack(
                done, keptFolder,
                QCoreApplication::translate("DataRestore", "恢复的数据无法使用：%1").arg(error));
        }
    }
    m_incoming.reset();
    return {};
}
