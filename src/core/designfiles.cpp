#include "core/designfiles.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

const QString backupPrefix = QStringLiteral("bak_");

void addOnce(QStringList &list, const QString &path)
{
    if (!path.isEmpty() && !list.contains(path))
        list << path;
}

// Only names of files are listed; an entry whose file name has no "." or one already gone is
// no error. The folders above may hold a "." of their own (a temporary or hidden folder).
void deleteListed(const QStringList &paths, QStringList &failed)
{
    for (const QString &path : paths) {
        const QFileInfo file(path);
        if (file.fileName().contains(QLatin1Char('.')) && file.isFile() && !QFile::remove(path))
            failed << path;
    }
}

} // namespace

void DesignFiles::addDeleteOnSave(const QString &path)
{
    addOnce(m_deleteOnSave, path);
}

void DesignFiles::removeDeleteOnSave(const QString &path)
{
    m_deleteOnSave.removeAll(path);
}

void DesignFiles::addDeleteOnDiscard(const QString &path)
{
    addOnce(m_deleteOnDiscard, path);
}

void DesignFiles::setBackgroundBackup(const QString &path)
{
    m_backgroundBackup = path;
}

bool DesignFiles::isEmpty() const
{
    return m_deleteOnSave.isEmpty() && m_deleteOnDiscard.isEmpty()
           && m_backgroundBackup.isEmpty();
}

QString DesignFiles::originalOfBackup(const QString &backupPath)
{
    const QString fileName = QFileInfo(backupPath).fileName();
    if (!fileName.startsWith(backupPrefix))
        return {};
    return backupPath.left(backupPath.size() - fileName.size())
           + fileName.mid(backupPrefix.size());
}

QStringList DesignFiles::commitSave()
{
    QStringList failed;
    deleteListed(m_deleteOnSave, failed);
    if (QFileInfo(m_backgroundBackup).isFile() && !QFile::remove(m_backgroundBackup))
        failed << m_backgroundBackup;
    clear();
    return failed;
}

QStringList DesignFiles::discard()
{
    QStringList failed;
    deleteListed(m_deleteOnDiscard, failed);
    if (QFileInfo(m_backgroundBackup).isFile()) {
        const QString original = originalOfBackup(m_backgroundBackup);
        // One rename puts the old picture back and removes the backup, with no moment
        // in which neither name holds it.
        std::error_code error;
        if (!original.isEmpty()) {
            std::filesystem::rename(QFile::encodeName(m_backgroundBackup).toStdString(),
                                    QFile::encodeName(original).toStdString(), error);
        }
        if (original.isEmpty() || error)
            failed << m_backgroundBackup;
    }
    clear();
    return failed;
}

void DesignFiles::clear()
{
    m_deleteOnSave.clear();
    m_deleteOnDiscard.clear();
    m_backgroundBackup.clear();
}
