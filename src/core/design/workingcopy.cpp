#include "core/design/workingcopy.h"
#include "core/files/programfolder.h"

#include "data/database.h"
#include "data/dberror.h"
#include "data/recordset.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <filesystem>
#include <system_error>

namespace WorkingCopy
{

namespace
{

void removeSidecar(const QString &sidecar)
{
    QFile::remove(sidecar);
    QFile::remove(sidecar + QStringLiteral("-journal"));
}

// SQLite writes the whole database into a file beside the target; nothing but that file
// is touched. Gives the file's name.
QString writeBeside(const Database &source, const QString &target)
{
    const QString sidecar = sidecarPath(target);
    // VACUUM INTO refuses an existing file; one may be left by an earlier kill.
    removeSidecar(sidecar);
    if (QFileInfo::exists(sidecar))
        throw DbError(
            QCoreApplication::translate("WorkingCopy", "无法删除临时文件 \"%1\"").arg(sidecar));
    try {
        source.exec(QStringLiteral("VACUUM INTO ?"), {sidecar});
    } catch (const DbError &e) {
        removeSidecar(sidecar);
        throw DbError(QCoreApplication::translate("WorkingCopy", "无法写入文件 \"%1\": %2")
                          .arg(target, e.description()));
    }
    return sidecar;
}

// Renaming replaces the target in one step.
void moveOver(const QString &sidecar, const QString &target)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(sidecar).toStdString(),
                            QFile::encodeName(target).toStdString(), error);
    if (error) {
        removeSidecar(sidecar);
        throw DbError(QCoreApplication::translate("WorkingCopy", "无法替换文件 \"%1\": %2")
                          .arg(target, QString::fromLocal8Bit(error.message())));
    }
}

// Every table and its rows in a fixed order, so that two files with the same content
// compare equal however SQLite laid out their pages.
QList<RecordSet> contentOf(const Database &db)
{
    QList<RecordSet> content;
    const RecordSet schema =
        db.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"
                                " WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name"));
    content << schema;
    for (RecordSet t = schema; !t.eof(); t.moveNext()) {
        if (t.text(QStringLiteral("type")) != QLatin1String("table"))
            continue;
        // A table's name cannot be bound; it comes from the file's own schema, quoted.
        QString table = t.text(QStringLiteral("name"));
        table.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        const RecordSet columns =
            db.query(QStringLiteral("SELECT * FROM \"%1\" LIMIT 0").arg(table));
        QStringList order;
        for (int i = 1; i <= columns.columns().size(); ++i)
            order << QString::number(i);
        content << db.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY %2")
                                .arg(table, order.join(QStringLiteral(", "))));
    }
    return content;
}

bool sameContent(const QList<RecordSet> &a, const QList<RecordSet> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].columns() != b[i].columns() || a[i].rows() != b[i].rows())
            return false;
    }
    return true;
}

} // namespace

QString sidecarPath(const QString &target)
{
    return target + QStringLiteral(".writing");
}

QString designPath(const QString &appPath)
{
    return appPath + ProgramFolder::designDbFile;
}

QString workPath(const QString &appPath)
{
    return appPath + ProgramFolder::designWorkFile;
}

void make(const QString &designPath, const QString &workPath)
{
    if (!QFileInfo(designPath).isFile())
        throw DbError(QCoreApplication::translate("WorkingCopy", "找不到界面设计文件 \"%1\"")
                          .arg(designPath));
    Database design;
    try {
        design = Database::open(designPath);
    } catch (const DbError &e) {
        throw DbError(QCoreApplication::translate("WorkingCopy", "无法打开界面设计文件 \"%1\": %2")
                          .arg(designPath, e.description()));
    }
    const QString written = writeBeside(design, workPath);
    design.close();
    moveOver(written, workPath);
}

void save(const Database &workDb, const QString &designPath)
{
    moveOver(writeBeside(workDb, designPath), designPath);
}

bool hasUnsavedWork(const QString &designPath, const QString &workPath)
{
    if (!QFileInfo(workPath).isFile())
        return false;
    QList<RecordSet> work;
    try {
        work = contentOf(Database::open(workPath));
    } catch (const DbError &) {
        return false; // not a database: nothing there to keep
    }
    try {
        return !sameContent(work, contentOf(Database::open(designPath)));
    } catch (const DbError &) {
        return true; // the copy is all that is left of the design
    }
}

} // namespace WorkingCopy
