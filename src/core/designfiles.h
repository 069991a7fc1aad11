#pragma once

#include <QString>
#include <QStringList>

// The picture files a designer session leaves for its end: what saving deletes, what
// discarding deletes, and the backup of a replaced background that discarding puts back.
// Each is listed by its stored path in Skin\Src ("Skin\Src\img_x.png") and reached only
// through the stored-path rule when its time comes, so nothing outside that folder is ever
// deleted or renamed.
class DesignFiles
{
public:
    // `appPath` is the program folder the stored paths lie in.
    explicit DesignFiles(const QString &appPath);

    // Pictures of deleted picture elements: kept until the design is saved.
    void addDeleteOnSave(const QString &stored);
    // The picture is in use again (its deletion was undone).
    void removeDeleteOnSave(const QString &stored);
    // Pictures copied into Skin\Src while editing: gone again when the edits are discarded.
    void addDeleteOnDiscard(const QString &stored);
    // The old background under its own name with "bak_" in front of the file name.
    void setBackgroundBackup(const QString &stored);

    // The lists in the one stored form of each path ("Skin\Src\x.png").
    QString backgroundBackup() const { return m_backgroundBackup; }
    QStringList deleteOnSave() const { return m_deleteOnSave; }
    QStringList deleteOnDiscard() const { return m_deleteOnDiscard; }
    bool isEmpty() const;

    // After a successful save: deletes the pictures of deleted elements and the background
    // backup, then empties the lists. Gives what to tell about the files it could not delete
    // or would not follow.
    QStringList commitSave();
    // Deletes the added copies and puts the background backup back under the old name,
    // then empties the lists. Gives what to tell about the files it could not delete or put
    // back or would not follow.
    QStringList discard();
    // Empties the lists without touching any file.
    void clear();

    // The stored path the backup restores: its path without the "bak_" of its file name.
    static QString originalOfBackup(const QString &backup);

private:
    QString hostFile(const QString &stored, QStringList &problems) const;
    void deleteListed(const QStringList &entries, QStringList &problems) const;

    QString m_appPath;
    QStringList m_deleteOnSave;
    QStringList m_deleteOnDiscard;
    QString m_backgroundBackup;
};
