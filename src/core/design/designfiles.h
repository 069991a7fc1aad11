#pragma once

#include "core/design/designjournal.h"

#include <QString>
#include <QStringList>

// The picture files a designer session leaves for its end: what saving deletes, what
// discarding deletes, and the backup of a replaced background that discarding puts back.
// Each is listed by its stored path in Skin\Src ("Skin\Src\img_x.png") and reached only
// through the stored-path rule when its time comes, so nothing outside that folder is ever
// deleted or renamed. Every change is written to the journal beside the working copy at once,
// so a killed session's lists are there for the next opening.
class DesignFiles
{
public:
    // What the old background's file name gets in front while a new one is on trial.
    static inline const QString backupPrefix = QStringLiteral("bak_");

    // `appPath` is the program folder the stored paths and the journal lie in. The lists start
    // empty; resume() takes up the journal's.
    explicit DesignFiles(const QString &appPath);

    // The changes below give false when the journal could not be written (journalError() says
    // why); the lists in memory change all the same. A change to files that a killed session
    // must still put right is listed before the file is touched.
    // Pictures of deleted picture elements: kept until the design is saved.
    bool addDeleteOnSave(const QString &stored);
    // The picture is in use again (its deletion was undone).
    bool removeDeleteOnSave(const QString &stored);
    // Pictures copied into Skin\Src while editing: gone again when the edits are discarded.
    bool addDeleteOnDiscard(const QString &stored);
    // A listed copy was never made.
    bool removeDeleteOnDiscard(const QString &stored);
    // The old background under its own name with "bak_" in front of the file name.
    bool setBackgroundBackup(const QString &stored);
    QString journalError() const { return m_journalError; }

    // Takes up the lists the journal holds, as a killed session left them. Gives what to tell
    // about entries or a journal it would not follow.
    QStringList resume();
    // The working copy is about to be put over the design: a session killed before
    // commitSave() is finished at the next opening when the design was written.
    bool beginSave();
    // The design could not be written; the lists stay for a later save or discard.
    bool cancelSave();
    bool saving() const { return m_saving; }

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
    // Empties the lists without touching any file; the journal goes.
    void clear();

    // The stored path the backup restores: its path without the prefix of its file name.
    static QString originalOfBackup(const QString &backup);

private:
    QString hostFile(const QString &stored, QStringList &problems) const;
    void deleteListed(const QStringList &entries, QStringList &problems) const;
    bool record();

    QString m_appPath;
    QString m_journal;
    QString m_journalError;
    bool m_saving = false;
    QStringList m_deleteOnSave;
    QStringList m_deleteOnDiscard;
    QString m_backgroundBackup;
};
