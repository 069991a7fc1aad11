#include "core/store/databasecheck.h"

#include "data/database.h"
#include "data/dberror.h"
#include "data/sqldialect.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace DatabaseCheck
{

namespace
{

// The nearest folder that exists: a missing db/ folder is made inside its parent.
QString existingFolderOf(const QString &filePath)
{
    QDir folder = QFileInfo(filePath).absoluteDir();
    while (!folder.exists() && folder.cdUp()) {
    }
    return folder.absolutePath();
}

} // namespace

FileState stateOf(const QString &filePath)
{
    const QFileInfo info(filePath);
    FileState state;
    state.exists = info.exists();
    state.readable = state.exists && info.isReadable();
    state.writable = state.exists && info.isWritable();
    // A probe file, since permission bits alone miss read-only mounts.
    QTemporaryFile probe(existingFolderOf(filePath) + QStringLiteral("/.write-probe-XXXXXX"));
    state.folderWritable = probe.open();
    return state;
}

Problem problemOf(const FileState &state)
{
    if (!state.exists)
        return Problem::Missing;
    if (!state.readable)
        return Problem::Unreadable;
    if (!state.writable)
        return Problem::ReadOnly;
    if (!state.folderWritable)
        return Problem::FolderReadOnly;
    return Problem::None;
}

bool canCreate(const FileState &state)
{
    return !state.exists && state.folderWritable;
}

QString describe(Problem problem, const QString &filePath)
{
    const QString file = QDir::toNativeSeparators(QFileInfo(filePath).absoluteFilePath());
    const QString folder = QDir::toNativeSeparators(QFileInfo(filePath).absolutePath());
    switch (problem) {
    case Problem::None:
        return {};
    case Problem::Missing:
        return QStringLiteral("找不到数据库文件 \"%1\"。\n文件夹: \"%2\"").arg(file, folder);
    case Problem::Unreadable:
        return QStringLiteral("无法读取数据库文件 \"%1\"，当前用户没有读取权限。\n文件夹: \"%2\"")
            .arg(file, folder);
    case Problem::ReadOnly:
        return QStringLiteral("数据库文件 \"%1\" 是只读的，中奖记录将无法保存。\n文件夹: \"%2\"")
            .arg(file, folder);
    case Problem::FolderReadOnly:
        return QStringLiteral(
                   "数据库文件 \"%1\" 所在的文件夹 \"%2\" 是只读的，中奖记录将无法保存。")
            .arg(file, folder);
    }
    return {};
}

QString writeProblem(const Database &db)
{
    try {
        Transaction probe(db);
        if (SqlDialect::isServer(db)) {
            // Needs the right to change records and a server that takes changes; the role
            // need not be allowed to make tables. Touches no row.
            db.exec(QStringLiteral("DELETE FROM LuckList WHERE ID IS NULL"));
        } else {
            // Changes the schema page, so the journal must be written too; rolled back unseen.
            db.exec(QStringLiteral("CREATE TABLE tamsu_write_probe (x INTEGER)"));
        }
    } catch (const DbError &e) {
        return e.description();
    }
    return {};
}

} // namespace DatabaseCheck
