#pragma once

#include <QString>
#include <QStringList>

// The picture files a designer session leaves for its end: what saving deletes, what
// discarding deletes, and the backup of a replaced background that discarding puts back.
class DesignFiles
{
public:
    // Pictures of deleted picture elements: kept until the design is saved.
    void addDeleteOnSave(const QString &path);
    // The picture is in use again (its deletion was undone).
    void removeDeleteOnSave(const QString &path);
    // Pictures copied into Skin/Src while editing: gone again when the edits are discarded.
    void addDeleteOnDiscard(const QString &path);
    // The old background under its own name with "bak_" in front of the file name.
    void setBackgroundBackup(const QString &path);

    QString backgroundBackup() const { return m_backgroundBackup; }
    QStringList deleteOnSave() const { return m_deleteOnSave; }
    QStringList deleteOnDiscard() const { return m_deleteOnDiscard; }
    bool isEmpty() const;

    // After a successful save: deletes the pictures of deleted elements and the background
    // backup, then empties the lists. Gives the paths it could not delete.
    QStringList commitSave();
    // Deletes the added copies and puts the background backup back under the old name,
    // then empties the lists. Gives the paths it could not delete or put back.
    QStringList discard();
    // Empties the lists without touching any file.
    void clear();

    // The name the backup restores: its path without the "bak_" of its file name.
    static QString originalOfBackup(const QString &backupPath);

private:
    QStringList m_deleteOnSave;
    QStringList m_deleteOnDiscard;
    QString m_backgroundBackup;
};
