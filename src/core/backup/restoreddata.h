#pragma once

#include "core/backup/backuparchive.h"

#include <QString>

// Proof that the data unpacked from a backup can replace the program's own, given before
// anything is replaced: both databases open, are whole, upgrade to this program's version,
// hold every table and column this program's schema makes, and load as the draw screen loads
// them; and every other member is a file their rows name.
namespace RestoredData
{

// `folder` is laid out as a program folder (db/Data.db, Skin/sdb.db, Photos/...) and holds the
// members of `manifest`. Upgrades the main database there and leaves both in rollback-journal
// mode, each a whole file of its own. "" when the data can be used, otherwise why not.
QString check(const QString &folder, const BackupArchive::Manifest &manifest);

} // namespace RestoredData
