/*
 * Keeps a designer session's file lists in a JSON object on disk and reads them back under checks.
 * write() stores the two delete lists, the saving flag and, when set, the background backup, or
 * removes the file when the lists hold nothing. read() accepts only a regular file, not a link, of
 * at most largestJournal bytes, holding a JSON object whose values have the expected types. Every
 * entry goes through accepted(), which drops and reports paths the stored-path rule refuses for
 * Skin\Src and returns the rest in their canonical stored form.
 */
#include "core/design/designjournal.h"

#include "core/files/programfolder.h"
#include "core/files/storedpath.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <optional>

namespace DesignJournal
{

namespace
{

using StoredPath::Folder;

const QString backupKey = QStringLiteral("backgroundBackup");
const QString onSaveKey = QStringLiteral("deleteOnSave");
const QString onDiscardKey = QStringLiteral("deleteOnDiscard");
const QString savingKey = QStringLiteral("saving");
// Same text as the prefix the session gives its backups; read() keeps a background backup only
// when its file name starts with it.
const QString journalBackupPrefix = QStringLiteral("bak_");
// A session lists a few dozen names; anything far larger was not written by one.
constexpr qint64 largestJournal = 1 << 20;

QString unreadable(const QString &file)
{
    return QCoreApplication::translate("DesignJournal",
                                       "设计文件清单 \"%1\" 已损坏，未按它删除或恢复任何图片文件。")
        .arg(file);
}

// The entry in its one stored form, or "" after telling why it is left out.
QString accepted(const QString &appPath, const QString &entry, QStringList &problems)
{
    // An empty host path means the rule refuses the entry; the reason goes to `problems`, and ""
    // tells the caller to skip it.
    if (StoredPath::hostFile(appPath, entry, Folder::SkinSrc).isEmpty()) {
        problems << StoredPath::refusedMessage(entry, Folder::SkinSrc);
        return {};
    }
    return StoredPath::canonical(entry, Folder::SkinSrc);
}

// The accepted entries of a list; none when the value is not a list of texts.
std::optional<QStringList> listOf(const QString &appPath, const QJsonValue &value,
                                  QStringList &problems)
{
    // A missing key counts as an empty list, so the journal still reads; a value of any other
    // type, or a single entry that is not text, rejects the whole journal through nullopt.
    if (value.isUndefined())
        return QStringList();
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue &entry : value.toArray()) {
        if (!entry.isString())
            return std::nullopt;
        const QString stored = accepted(appPath, entry.toString(), problems);
        // Refused entries are skipped without rejecting the list, and two spellings that
        // canonical() gives the same form are kept once.
        if (!stored.isEmpty() && !list.contains(stored))
            list << stored;
    }
    return list;
}

} // namespace

bool Lists::isEmpty() const
{
    // `saving` alone keeps the lists non-empty, so a journal that records only a save in progress
    // is still written rather than removed.
    return backgroundBackup.isEmpty() && deleteOnSave.isEmpty() && deleteOnDiscard.isEmpty() &&
           !saving;
}

QString path(const QString &appPath)
{
    // Plain concatenation, so `appPath` must already end in a separator.
    return appPath + ProgramFolder::designJournalFile;
}

QString write(const QString &file, const Lists &lists)
{
    // A saved file is written through a link to wherever it leads; a session never makes one.
    if (QFileInfo(file).isSymLink() && !QFile::remove(file))
        return QCoreApplication::translate("DesignJournal", "无法删除设计文件清单 \"%1\"")
            .arg(file);
    // No journal on disk thus means nothing left to do; a file that is already gone is no error.
    if (lists.isEmpty()) {
        if (QFileInfo::exists(file) && !QFile::remove(file))
            return QCoreApplication::translate("DesignJournal", "无法删除设计文件清单 \"%1\"")
                .arg(file);
        return {};
    }
    QJsonObject object{{onSaveKey, QJsonArray::fromStringList(lists.deleteOnSave)},
                       {onDiscardKey, QJsonArray::fromStringList(lists.deleteOnDiscard)},
                       {savingKey, lists.saving}};
    // Without a backup the key is left out, and read() takes its absence for no backup.
    if (!lists.backgroundBackup.isEmpty())
        object.insert(backupKey, lists.backgroundBackup);
    const QByteArray bytes = QJsonDocument(object).toJson();
    // QSaveFile writes to a temporary file that commit() moves into place, so a failed write
    // leaves the previous journal whole.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return QCoreApplication::translate("DesignJournal", "无法写入设计文件清单 \"%1\": %2")
            .arg(file, out.errorString());
    return {};
}

Lists read(const QString &appPath, QStringList &problems)
{
    const QString file = path(appPath);
    const QFileInfo info(file);
    // Neither a file nor a link means no journal: empty lists and no problem. A dangling link
    // falls through to be reported below.
    if (!info.exists() && !info.isSymLink())
        return {};
    QFile in(file);
    // A link could lead to any file; a session never writes one.
    if (info.isSymLink() || !info.isFile() || info.size() > largestJournal ||
        !in.open(QIODevice::ReadOnly)) {
        problems << unreadable(file);
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll(), &error);
    const QJsonObject object = document.object();
    const QJsonValue backup = object.value(backupKey);
    const QJsonValue saving = object.value(savingKey);
    // Entry messages are gathered apart and added only at the end, so a journal rejected as a
    // whole reports just that it is unreadable, not each of its entries.
    QStringList refused;
    const std::optional<QStringList> onSave = listOf(appPath, object.value(onSaveKey), refused);
    const std::optional<QStringList> onDiscard =
        listOf(appPath, object.value(onDiscardKey), refused);
    // Any type mismatch, or a parse error, rejects the whole file, so no picture is deleted or put
    // back by a journal only partly understood.
    if (error.error != QJsonParseError::NoError || !document.isObject() || !onSave || !onDiscard ||
        !(backup.isUndefined() || backup.isString()) ||
        !(saving.isUndefined() || saving.isBool())) {
        problems << unreadable(file);
        return {};
    }
    // toBool() gives false when the key is missing.
    Lists lists{{}, *onSave, *onDiscard, saving.toBool()};
    if (!backup.isUndefined()) {
        // A refused backup gives "" here and was already reported by accepted().
        const QString stored = accepted(appPath, backup.toString(), refused);
        // Only a backup is ever put back over another file.
        if (StoredPath::fileName(stored, Folder::SkinSrc).startsWith(journalBackupPrefix))
            lists.backgroundBackup = stored;
        else if (!stored.isEmpty())
            refused << QCoreApplication::translate("DesignJournal",
                                                   "\"%1\" 不是背景图片的备份，未把它放回。")
                           .arg(stored);
    }
    problems << refused;
    return lists;
}

} // namespace DesignJournal
