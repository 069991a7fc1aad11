/*
 * Holds the single Session in a function-local static created on first use, and derives its paths
 * and connection texts from one program folder.
 */
#include "ui/session.h"
#include "core/files/programfolder.h"

#include <QDir>

Session &session()
{
    static Session s;
    return s;
}

QString hostPath(const QString &stored, StoredPath::Folder folder)
{
    return StoredPath::hostFileOrNote(session().AppPath, stored, folder);
}

void setProgramFolder(const QString &folder)
{
    Session &c = session();
    // A relative folder is resolved against the current directory; separators become "/" and a
    // trailing "/" is added, so file names can be appended directly.
    QString path = QDir::fromNativeSeparators(QDir(folder).absolutePath());
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    c.AppPath = path;
    c.MainDbConnStr = Database::connectionTextFor(path + ProgramFolder::mainDbFile);
    c.SkinDbConnStr = Database::connectionTextFor(path + ProgramFolder::designDbFile);
    c.SkinWorkDbConnStr = Database::connectionTextFor(path + QStringLiteral("Skin/sdb.tmp"));
    c.StageMovie = path + QStringLiteral("sys/") + MovieFiles::stage;
    c.DesignMovie = path + QStringLiteral("sys/") + MovieFiles::design;
}
