#pragma once

#include "core/backup/backuparchive.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Backing up a program folder's data: both databases, copied by SQLite while they are open,
// and the pictures and music files they name. The archive holds only what a restore accepts
// (see BackupMembers).
namespace DataBackup
{

// "抽奖数据备份-YYYYMMDD-HHMM.tamsu-backup"
QString suggestedFileName(const QDateTime &now);

struct Result {
    QString error; // "" when the archive was written
    // Stored paths the stored-path rule refuses: emptied in the backup's copy of their rows.
    QStringList refused;
    // Stored paths whose file is not there (or is a link): their rows keep them.
    QStringList missing;
};
Result create(const QString &appPath, const QString &archivePath, const QString &programVersion,
              const QDateTime &now, const BackupArchive::Progress &progress = {});

} // namespace DataBackup
