#pragma once

#include "core/backup/backuparchive.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class QTemporaryDir;

// Restoring a backup into a program folder. First the whole archive is read, checked,
// unpacked into a folder beside the data and proven usable there; only then are the current
// files moved aside into a folder of their own and the restored ones moved in, and any failure,
// up to the caller's first use of the restored data, puts the old ones back. The caller closes
// its connections to both databases before `apply`.
class DataRestore
{
public:
    explicit DataRestore(const QString &appPath);
    ~DataRestore();
    DataRestore(const DataRestore &) = delete;
    DataRestore &operator=(const DataRestore &) = delete;

    // Reads the archive and checks it: its own checks, only members a backup of the program
    // holds, none replacing a folder, within the limits; then unpacks it and proves the data
    // usable (see RestoredData). Touches no file of the program folder.
    // "" when the archive can be restored, otherwise why not.
    QString prepare(const QString &archivePath, const BackupArchive::Progress &progress = {});
    const BackupArchive::Manifest &manifest() const { return m_manifest; }

    // "<AppPath>backup-before-restore-YYYYMMDD-HHMMSS", numbered when that exists already.
    QString keptFolderFor(const QDateTime &now) const;

    // The caller's first use of the restored data once it is in place, such as opening the
    // session's database: "" when it worked, otherwise why not, with every connection to the
    // restored files closed again.
    using FirstUse = std::function<QString()>;

    // Moves the files being replaced into `keptFolder` and the restored ones into place, then
    // runs `firstUse`. "" on success; otherwise every file is back where it was, or the
    // message says which are not and where they were kept.
    QString apply(const QString &keptFolder, const FirstUse &firstUse = {});

    // How a file is moved; tests put a failing one in its place.
    using Move = std::function<bool(const QString &from, const QString &to)>;
    void setMove(Move move) { m_move = std::move(move); }

private:
    struct Step {
        QString from;
        QString to;
    };
    bool moveFile(const QString &from, const QString &to, QList<Step> *done);
    QStringList undo(const QList<Step> &done);
    QString putBack(const QList<Step> &done, const QString &keptFolder, const QString &cause);

    QString m_appPath;
    std::unique_ptr<QTemporaryDir> m_incoming;
    BackupArchive::Manifest m_manifest;
    Move m_move;
};
