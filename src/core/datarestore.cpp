/*
 * Restores a backup archive over a program folder's data in two calls. `prepare` unpacks the
 * archive into a temporary folder beside the program folder, then checks that both databases are
 * listed, open, hold their needed tables and, for the main one, are not newer than this program.
 * `apply` then moves SQLite's side files, the designer's work file and every file the manifest
 * replaces into the kept folder, and moves the unpacked files into place. Every move is recorded,
 * so a failure can reverse them newest first.
 */
#include "core/datarestore.h"
#include "core/programfolder.h"

#include "core/databackup.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/schema.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace
{

// A database the backup must hold: its path inside the program folder and the tables checked with
// `Schema::missingTables`.
struct NeededDatabase {
    QString path;
    QStringList tables;
};

const NeededDatabase neededDatabases[] = {
    {ProgramFolder::mainDbFile,
     {QStringLiteral("JPList"), QStringLiteral("UserList"), QStringLiteral("LuckList"),
      QStringLiteral("LuckPass")}},
    {ProgramFolder::designDbFile,
     {QStringLiteral("BasicSet"), QStringLiteral("LuckSpeed"), QStringLiteral("LuckSkin")}},
};

// SQLite's files beside a database: a journal left there would be played into the restored one.
const char *const sideFileSuffixes[] = {"-journal", "-wal", "-shm"};

// Returns "" when usable, otherwise a message; a DbError from opening or querying becomes the "not
// a usable database" message.
QString checkDatabase(const QString &file, const NeededDatabase &needed)
{
    try {
        const Database db = Database::open(file);
        if (const QStringList missing = Schema::missingTables(db, needed.tables);
            !missing.isEmpty())
            return QStringLiteral("备份中的 %1 缺少数据表 %2。").arg(needed.path, missing.first());
        // The design database is checked for tables only; the version check applies to the main
        // database.
        if (needed.path != ProgramFolder::mainDbFile)
            return {};
        // This program could neither read nor upgrade it; the current data must stay.
        if (const int version = Schema::mainDbVersion(db); version > Schema::mainVersion)
            return QStringLiteral("备份中的 %1 来自新版程序(数据版本 %2),本程序无法使用。")
                .arg(needed.path)
                .arg(version);
    } catch (const DbError &e) {
        return QStringLiteral("备份中的 %1 不是可用的数据库: %2").arg(needed.path, e.description());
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
    // Clearing `m_incoming` on every failure makes a later `apply` refuse with "no backup to
    // restore".
    if (!m_incoming->isValid()) {
        const QString error = m_incoming->errorString();
        m_incoming.reset();
        return QStringLiteral("无法在 \"%1\" 中创建临时文件夹: %2").arg(m_appPath, error);
    }
    BackupArchive::Extracted read =
        BackupArchive::extract(archivePath, m_incoming->path(), progress);
    QString error = read.error;
    // The extraction error comes first; after it, each database is checked in turn, stopping at
    // the first error.
    for (const NeededDatabase &needed : neededDatabases) {
        if (!error.isEmpty())
            break;
        const bool present =
            std::any_of(read.manifest.entries.cbegin(), read.manifest.entries.cend(),
                        [&](const BackupArchive::Entry &e) { return e.path == needed.path; });
        error = present ? checkDatabase(m_incoming->filePath(needed.path), needed)
                        : QStringLiteral("备份文件中没有数据库 %1。").arg(needed.path);
    }
    if (!error.isEmpty()) {
        m_incoming.reset();
        return error;
    }
    m_manifest = read.manifest;
    return {};
}

// For example, if both the base name and base-2 exist, the result is base-3.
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
    // Creates the parent folders of the target, such as Photos/ under the kept folder. A step is
    // recorded only after the move has succeeded.
    if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !m_move(from, to))
        return false;
    done->append({from, to});
    return true;
}

QStringList DataRestore::undo(const QList<Step> &done)
{
    QStringList notBack;
    // Newest first, because a restored file must leave a place before the old file can be moved
    // back into it.
    for (auto step = done.crbegin(); step != done.crend(); ++step) {
        if (!QFile::rename(step->to, step->from))
            notBack << step->from;
    }
    return notBack;
}

QString DataRestore::apply(const QString &keptFolder)
{
    if (!m_incoming)
        return QStringLiteral("没有可恢复的备份。");
    // Manifest paths and side-file names are relative, so they are joined directly onto the kept
    // folder.
    const QString kept = keptFolder + QLatin1Char('/');
    QStringList aside;
    for (const NeededDatabase &db : neededDatabases) {
        for (const char *suffix : sideFileSuffixes)
            aside << db.path + QLatin1String(suffix);
    }
    // Unsaved designer work on the replaced design would otherwise be offered back over the
    // restored one the next time the designer opens.
    aside << ProgramFolder::designWorkFile;
    for (const char *suffix : sideFileSuffixes)
        aside << ProgramFolder::designWorkFile + QLatin1String(suffix);
    QList<Step> done;
    QString failed;
    // Only side files that exist are moved; the first that cannot be moved stops the whole
    // restore.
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
        // `exists` follows links, so a dangling symbolic link is caught by `isSymLink` and still
        // moved aside rather than overwritten.
        const bool replaces = QFileInfo::exists(current) || QFileInfo(current).isSymLink();
        if ((replaces && !moveFile(current, kept + e.path, &done)) ||
            !moveFile(m_incoming->filePath(e.path), current, &done))
            failed = e.path;
    }
    if (failed.isEmpty()) {
        m_incoming.reset();
        return {};
    }
    const QStringList notBack = undo(done);
    if (notBack.isEmpty()) {
        // The kept folder is deleted only when every file went back; otherwise it holds what the
        // message names.
        QDir(keptFolder).removeRecursively();
        return QStringLiteral("无法替换 \"%1\"，恢复没有进行，当前数据保持不变。")
            .arg(m_appPath + failed);
    }
    return QStringLiteral("无法替换 \"%1\"，且以下文件未能放回原处：\n%2\n它们保存在 \"%3\"。")
        .arg(m_appPath + failed, notBack.join(QLatin1Char('\n')), keptFolder);
}
