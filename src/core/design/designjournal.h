#pragma once

#include <QString>
#include <QStringList>

// The file lists of a designer session kept on disk beside the working copy, so that a killed
// session leaves them for the next opening. The file is written whole with every change and
// takes its name in one step, so it is never read half written.
namespace DesignJournal
{

struct Lists {
    QString backgroundBackup;
    QStringList deleteOnSave;
    QStringList deleteOnDiscard;
    // The working copy was being put over the design.
    bool saving = false;

    bool isEmpty() const;
};

// Skin/sdb.tmp.files of the program folder `appPath` (ending in "/").
QString path(const QString &appPath);

// Writes the lists, or removes the file when they hold nothing. Gives "" or what went wrong.
QString write(const QString &file, const Lists &lists);

// The lists the journal of the program folder `appPath` holds; none when there is none. The
// file comes from an earlier run: an entry the stored-path rule refuses for Skin\Src (a link
// included), or a backup whose file name does not start with "bak_", is left out, and a file
// that is no journal gives no lists at all; each adds what to tell to `problems`.
Lists read(const QString &appPath, QStringList &problems);

} // namespace DesignJournal
