/*
 * Keeps the program-wide paths in one shared context and derives each of them from the program
 * folder. setProgramFolder must run before hostPath or the connection texts are used. AppPath
 * always ends in a slash, so a stored relative path can be appended to it directly.
 */
#include "app/appcontext.h"

#include <QDir>

AppContext &appContext()
{
    static AppContext context;
    return context;
}

QString toHostSeparators(const QString &path)
{
    QString p = path;
    // Stored paths may use backslashes, so "Photos\a.jpg" becomes "Photos/a.jpg".
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString hostPath(const QString &storedRelativePath)
{
    return appContext().AppPath + toHostSeparators(storedRelativePath);
}

void setProgramFolder(const QString &folder)
{
    AppContext &c = appContext();
    QString path = QDir::fromNativeSeparators(QDir(folder).absolutePath());
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    c.AppPath = path;
    c.MainDbConnStr = Database::connectionTextFor(path + QStringLiteral("db/Data.db"));
    c.SkinDbConnStr = Database::connectionTextFor(path + QStringLiteral("Skin/sdb.db"));
    c.SkinWorkDbConnStr = Database::connectionTextFor(path + QStringLiteral("Skin/sdb.tmp"));
    c.StageMovie = path + QStringLiteral("sys/") + MovieFiles::stage;
    c.DesignMovie = path + QStringLiteral("sys/") + MovieFiles::design;
}
