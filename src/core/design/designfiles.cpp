#include "core/design/designfiles.h"

#include "core/files/storedpath.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace
{

using StoredPath::Folder;

// One spelling per file, so that an entry is found again however a row spelled it; a path
// the rule refuses is kept as given, to be refused and told about at the end.
QString listed(const QString &stored)
{
    const QString canonical = StoredPath::canonical(stored, Folder::SkinSrc);
    return canonical.isEmpty() ? stored.trimmed() : canonical;
}

void addOnce(QStringList &list, const QString &stored)
{
    const QString entry = listed(stored);
    if (!entry.isEmpty() && !list.contains(entry))
        list << entry;
}

QString cannotDelete(const QString &path)
{
    return QCoreApplication::translate("DesignFiles", "无法删除图片文件 \"%1\"").arg(path);
}

} // namespace

DesignFiles::DesignFiles(const QString &appPath)
    : m_appPath(appPath), m_journal(DesignJournal::path(appPath))
{
}

bool DesignFiles::addDeleteOnSave(const QString &stored)
{
    addOnce(m_deleteOnSave, stored);
    return record();
}

bool DesignFiles::removeDeleteOnSave(const QString &stored)
{
    m_deleteOnSave.removeAll(listed(stored));
    return record();
}

bool DesignFiles::addDeleteOnDiscard(const QString &stored)
{
    addOnce(m_deleteOnDiscard, stored);
    return record();
}

bool DesignFiles::removeDeleteOnDiscard(const QString &stored)
{
    m_deleteOnDiscard.removeAll(listed(stored));
    return record();
}

bool DesignFiles::setBackgroundBackup(const QString &stored)
{
    m_backgroundBackup = listed(stored);
    return record();
}

QStringList DesignFiles::resume()
{
    QStringList problems;
    const DesignJournal::Lists lists = DesignJournal::read(m_appPath, problems);
    m_backgroundBackup = lists.backgroundBackup;
    m_deleteOnSave = lists.deleteOnSave;
    m_deleteOnDiscard = lists.deleteOnDiscard;
    m_saving = lists.saving;
    // What was left out is gone from the journal too.
    record();
    return problems;
}

bool DesignFiles::beginSave()
{
    m_saving = true;
    return record();
}

bool DesignFiles::cancelSave()
{
    m_saving = false;
    return record();
}

// The session goes on without the journal when it cannot be written; only a kill would then
// leave files behind, and the log says so.
bool DesignFiles::record()
{
    m_journalError = DesignJournal::write(
        m_journal, {m_backgroundBackup, m_deleteOnSave, m_deleteOnDiscard, m_saving});
    if (!m_journalError.isEmpty())
        qWarning("%s", qPrintable(m_journalError));
    return m_journalError.isEmpty();
}

bool DesignFiles::isEmpty() const
{
    return m_deleteOnSave.isEmpty() && m_deleteOnDiscard.isEmpty() && m_backgroundBackup.isEmpty();
}

QString DesignFiles::originalOfBackup(const QString &backup)
{
    const qsizetype cut =
        std::max(backup.lastIndexOf(QLatin1Char('\\')), backup.lastIndexOf(QLatin1Char('/'))) + 1;
    if (!backup.mid(cut).startsWith(DesignFiles::backupPrefix))
        return {};
    return backup.left(cut) + backup.mid(cut + DesignFiles::backupPrefix.size());
}

QString DesignFiles::hostFile(const QString &stored, QStringList &problems) const
{
    const QString file = StoredPath::hostFile(m_appPath, stored, Folder::SkinSrc);
    if (file.isEmpty())
        problems << StoredPath::refusedMessage(stored, Folder::SkinSrc);
    return file;
}

// Only names of files are listed; an entry whose file name has no "." or one already gone is
// no error.
void DesignFiles::deleteListed(const QStringList &entries, QStringList &problems) const
{
    for (const QString &stored : entries) {
        const QString path = hostFile(stored, problems);
        if (path.isEmpty())
            continue;
        const QFileInfo file(path);
        if (file.fileName().contains(QLatin1Char('.')) && file.isFile() && !QFile::remove(path))
            problems << cannotDelete(path);
    }
}

QStringList DesignFiles::commitSave()
{
    QStringList problems;
    deleteListed(m_deleteOnSave, problems);
    if (!m_backgroundBackup.isEmpty()) {
        const QString backup = hostFile(m_backgroundBackup, problems);
        if (QFileInfo(backup).isFile() && !QFile::remove(backup))
            problems << cannotDelete(backup);
    }
    clear();
    return problems;
}

QStringList DesignFiles::discard()
{
    QStringList problems;
    deleteListed(m_deleteOnDiscard, problems);
    if (!m_backgroundBackup.isEmpty()) {
        const QString backup = hostFile(m_backgroundBackup, problems);
        if (QFileInfo(backup).isFile()) {
            const QString originalStored = originalOfBackup(m_backgroundBackup);
            const QString original =
                originalStored.isEmpty() ? QString() : hostFile(originalStored, problems);
            // One rename puts the old picture back and removes the backup, with no moment
            // in which neither name holds it.
            std::error_code error;
            if (!original.isEmpty()) {
                std::filesystem::rename(QFile::encodeName(backup).toStdString(),
                                        QFile::encodeName(original).toStdString(), error);
            }
            if (original.isEmpty() || error)
                problems << QCoreApplication::translate("DesignFiles", "无法恢复背景图片 \"%1\"")
                                .arg(backup);
        }
    }
    clear();
    return problems;
}

void DesignFiles::clear()
{
    m_deleteOnSave.clear();
    m_deleteOnDiscard.clear();
    m_backgroundBackup.clear();
    m_saving = false;
    record();
}
