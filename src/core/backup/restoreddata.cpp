#include "core/backup/restoreddata.h"

#include "core/backup/backupmembers.h"
#include "core/draw/stagecontent.h"
#include "core/files/programfolder.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/schema.h"
#include "data/sqldialect.h"

#include <QCoreApplication>
#include <QHash>
#include <QPair>
#include <QSize>
#include <QTemporaryDir>

namespace RestoredData
{

namespace
{

// Each table's columns, as this program's schema names them.
using Tables = QList<QPair<QString, QStringList>>;

// The design load sizes its background for a screen; any screen proves the rows readable.
const QSize provingScreen(1920, 1080);

QString databaseFailure(const QString &member, const QString &what)
{
    return QCoreApplication::translate("RestoredData", "备份中的 %1 %2，已拒绝此备份。")
        .arg(member, what);
}

QStringList tableNames(const Database &db)
{
    QStringList names;
    const RecordSet rs = db.query(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE ?"),
        {QStringLiteral("table"), QStringLiteral("sqlite\\_%")});
    for (const QVariantList &row : rs.rows())
        names << row.value(0).toString();
    return names;
}

QStringList columnNames(const Database &db, const QString &table)
{
    QStringList names;
    const RecordSet rs = db.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    for (const QVariantList &row : rs.rows())
        names << row.value(0).toString();
    return names;
}

// Every table and column this program's schema makes in a new file of that kind: what the
// windows read. Throws DbError.
Tables schemaTables(const QString &member)
{
    const QTemporaryDir dir;
    if (!dir.isValid())
        throw DbError(QCoreApplication::translate("RestoredData", "无法创建临时文件夹: %1")
                          .arg(dir.errorString()));
    const QString file = dir.filePath(QStringLiteral("schema.db"));
    if (member == ProgramFolder::mainDbFile)
        Schema::createMainDb(file);
    else
        Schema::createSkinDb(file);
    const Database db = Database::open(file);
    Tables tables;
    for (const QString &table : tableNames(db))
        tables.append({table, columnNames(db, table)});
    return tables;
}

// "" when `db` has every table and column of its kind's schema, otherwise the first lacking.
// Names are matched without regard to case, as the program reads them.
QString lackingColumns(const Database &db, const QString &member)
{
    QHash<QString, QString> present; // lower-case name to the name in `db`
    for (const QString &table : tableNames(db))
        present.insert(table.toLower(), table);
    for (const auto &[table, columns] : schemaTables(member)) {
        const QString have = present.value(table.toLower());
        if (have.isEmpty())
            return databaseFailure(
                member, QCoreApplication::translate("RestoredData", "缺少数据表 %1").arg(table));
        const QStringList haveColumns = columnNames(db, have);
        for (const QString &column : columns) {
            if (!haveColumns.contains(column, Qt::CaseInsensitive))
                return databaseFailure(
                    member, QCoreApplication::translate("RestoredData", "的数据表 %1 缺少列 %2")
                                .arg(table, column));
        }
    }
    return {};
}

// Opens one database, checks it is whole and holds nothing of its own making that runs on the
// program's writes, upgrades a main database and checks its tables. Throws DbError.
QString proveDatabase(const QString &folder, const QString &member)
{
    const Database db = Database::open(folder + member);
    const RecordSet checked = db.query(QStringLiteral("PRAGMA quick_check"));
    const QString check = checked.isEmpty() ? QString() : checked.value(0).toString();
    if (check != QLatin1String("ok"))
        return databaseFailure(
            member, QCoreApplication::translate("RestoredData", "已损坏: %1").arg(check));
    const RecordSet triggers =
        db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ?"),
                 {QStringLiteral("trigger")});
    if (!triggers.isEmpty())
        return databaseFailure(
            member, QCoreApplication::translate("RestoredData", "含有本程序不会建立的触发器 %1")
                        .arg(triggers.rows().first().value(0).toString()));
    if (member == ProgramFolder::mainDbFile) {
        // This program could neither read nor upgrade it; the current data must stay.
        if (const int version = Schema::mainDbVersion(db); version > Schema::mainVersion)
            return databaseFailure(
                member, QCoreApplication::translate("RestoredData",
                                                    "来自新版程序(数据版本 %1),本程序无法使用")
                            .arg(version));
        try {
            Schema::upgradeMainDb(db);
        } catch (const DbError &e) {
            return databaseFailure(member, QCoreApplication::translate(
                                               "RestoredData", "无法升级到本程序的数据版本: %1")
                                               .arg(e.description()));
        }
        if (const int version = Schema::mainDbVersion(db); version != Schema::mainVersion)
            return databaseFailure(
                member,
                QCoreApplication::translate("RestoredData", "的数据版本 %1 无效").arg(version));
    }
    if (QString lacking = lackingColumns(db, member); !lacking.isEmpty())
        return lacking;
    // The file moves in alone: a write-ahead log beside it would be left behind.
    SqlDialect::setJournal(db, SqlDialect::Journal::None);
    return {};
}

} // namespace

QString check(const QString &folder, const BackupArchive::Manifest &manifest)
{
    const QString root = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const QString &member : {ProgramFolder::mainDbFile, ProgramFolder::designDbFile}) {
        const bool present =
            std::any_of(manifest.entries.cbegin(), manifest.entries.cend(),
                        [&](const BackupArchive::Entry &e) { return e.path == member; });
        if (!present)
            return QCoreApplication::translate("RestoredData", "备份文件中没有数据库 %1。")
                .arg(member);
        try {
            if (QString error = proveDatabase(root, member); !error.isEmpty())
                return error;
        } catch (const DbError &e) {
            return databaseFailure(
                member, QCoreApplication::translate("RestoredData", "不是可用的数据库: %1")
                            .arg(e.description()));
        }
    }
    try {
        const Database mainDb = Database::open(root + ProgramFolder::mainDbFile);
        const Database skinDb = Database::open(root + ProgramFolder::designDbFile);
        try {
            StageContent::Sink sink;
            sink.send = [](const QString &, const QString &) {};
            StageContent::load(skinDb, mainDb, root, provingScreen, sink);
        } catch (const DbError &e) {
            return QCoreApplication::translate("RestoredData",
                                               "备份中的界面设计和奖项无法载入，已拒绝此备份: %1")
                .arg(e.description());
        }
        return BackupMembers::checkNamed(manifest, BackupMembers::storedFiles(mainDb, skinDb));
    } catch (const DbError &e) {
        return QCoreApplication::translate("RestoredData", "备份中的数据无法读取，已拒绝此备份: %1")
            .arg(e.description());
    }
}

} // namespace RestoredData
