#include "core/store/storeimport.h"
#include "core/files/programfolder.h"

#include "core/files/storedpath.h"
#include "core/prizes/prizephotos.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/schema.h"
#include "data/sqldialect.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <list>

namespace StoreImport
{

namespace
{

struct Table {
    const char *name;
    // How its rows are counted in words; none for the password, which is one setting.
    const char *count;
};

// In this order the ids a row refers to are already there.
const Table tables[] = {
    {"JPList", "%1 个奖项"},          {"UserList", "%1 条参与者名单"},
    {"LuckList", "%1 条中奖记录"},    {"LuckPass", nullptr},
    {"DrawSession", "%1 个抽奖场次"}, {"DrawLog", "%1 条抽奖日志"},
    {"DrawEvent", "%1 条抽奖事件"},   {"DrawMode", nullptr},
};

const QString unchanged = QStringLiteral("服务器上的数据没有任何改动。");

QString nameOf(const Table &table)
{
    return QString::fromLatin1(table.name);
}

// Names cannot be bound; every name put into a statement is quoted as one identifier.
QString quoted(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

struct Column {
    QString local;
    QString server;
    QString serverType;
};

bool localTableExists(const Database &local, const QString &table)
{
    return Schema::missingTables(local, {table}).isEmpty();
}

bool localHasColumn(const Database &local, const QString &table, const QString &column)
{
    if (!localTableExists(local, table))
        return false;
    const RecordSet columns =
        local.query(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)));
    for (const QVariantList &row : columns.rows()) {
        if (row.value(1).toString().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The local table's columns paired with the server's; a column the server lacks would be lost,
// so it stops the import.
QList<Column> columnsOf(const Database &local, const Database &server, const QString &table)
{
    const RecordSet serverColumns =
        server.query(QStringLiteral("SELECT column_name, data_type FROM information_schema.columns"
                                    " WHERE table_schema = current_schema() AND table_name = ?"),
                     {table.toLower()});
    RecordSet localColumns =
        local.query(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)));
    QList<Column> columns;
    for (; !localColumns.eof(); localColumns.moveNext()) {
        Column column{localColumns.text(QStringLiteral("name")), {}, {}};
        for (const QVariantList &row : serverColumns.rows()) {
            if (row.at(0).toString().compare(column.local, Qt::CaseInsensitive) == 0) {
                column.server = row.at(0).toString();
                column.serverType = row.at(1).toString();
            }
        }
        if (column.server.isEmpty())
            throw DbError(QStringLiteral("服务器上的表 %1 没有列 %2。").arg(table, column.local));
        columns << column;
    }
    return columns;
}

// SQLite keeps whatever it was given; the server takes only values of the column's own type.
// A value that is not what its column holds stops the import rather than being changed.
QVariant serverValue(const QVariant &value, const Column &column, const QString &table)
{
    if (value.isNull())
        return value;
    const auto refuse = [&]() {
        return DbError(QStringLiteral("表 %1 的列 %2 中的值 \"%3\" 不是服务器可以保存的类型 (%4)。")
                           .arg(table, column.local, value.toString(), column.serverType));
    };
    const QString &type = column.serverType;
    if (type == QLatin1String("integer") || type == QLatin1String("bigint") ||
        type == QLatin1String("smallint")) {
        if (value.typeId() == QMetaType::Double) {
            const double number = value.toDouble();
            if (number != std::trunc(number))
                throw refuse();
            return qint64(number);
        }
        bool ok = false;
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw refuse();
        return number;
    }
    if (type == QLatin1String("text") || type == QLatin1String("character varying"))
        return value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray())
                                                       : value.toString();
    if (type == QLatin1String("boolean"))
        return value.toBool();
    if (type == QLatin1String("bytea"))
        return value.toByteArray();
    return value;
}

// The insert statements of one import; see copy() for why they outlive its transaction.
using Statements = std::list<QSqlQuery>;

int copyRows(const Database &local, const Database &server, const QString &table,
             Statements &statements)
{
    const QList<Column> columns = columnsOf(local, server, table);
    QStringList localNames, serverNames, marks;
    for (const Column &column : columns) {
        localNames << quoted(column.local);
        serverNames << quoted(column.server);
        marks << QStringLiteral("?");
    }
    const RecordSet rows =
        local.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                        .arg(localNames.join(QStringLiteral(", ")), quoted(table)));
    // One statement prepared once: a table of records may hold many thousands of rows.
    QSqlQuery &insert = statements.emplace_back(server.handle());
    if (!insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoted(table.toLower()), serverNames.join(QStringLiteral(", ")),
                                 marks.join(QStringLiteral(", ")))))
        throw DbError(insert.lastError().text());
    for (const QVariantList &row : rows.rows()) {
        for (int i = 0; i < columns.size(); ++i)
            insert.bindValue(i, serverValue(row.at(i), columns.at(i), table));
        if (!insert.exec()) {
            const QSqlError error = insert.lastError();
            throw DbError(QStringLiteral("服务器拒绝了表 %1 中的一行: %2")
                              .arg(table, error.databaseText().isEmpty() ? error.text()
                                                                         : error.databaseText()));
        }
    }
    return int(rows.recordCount());
}

// The highest id the local file ever handed out for `table`: a record deleted there keeps its
// id from being given again.
qint64 highestLocalId(const Database &local, const QString &table)
{
    if (!localTableExists(local, QStringLiteral("sqlite_sequence")))
        return 0;
    return local
        .query(QStringLiteral("SELECT MAX(seq) FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"),
               {table})
        .value(0)
        .toLongLong();
}

// New ids on the server continue after the highest one copied, and after any it handed out.
void continueIdsAfterCopied(const Database &local, const Database &server, const QString &table)
{
    const QVariant sequence =
        server.query(QStringLiteral("SELECT pg_get_serial_sequence(?, 'id')"), {table.toLower()})
            .value(0);
    if (sequence.isNull())
        return;
    const qint64 highest =
        std::max(server.query(QStringLiteral("SELECT MAX(id) FROM %1").arg(quoted(table.toLower())))
                     .value(0)
                     .toLongLong(),
                 highestLocalId(local, table));
    if (highest < 1)
        return;
    server.query(QStringLiteral("SELECT setval(CAST(? AS regclass), GREATEST(CAST(? AS bigint),"
                                " COALESCE(pg_sequence_last_value(CAST(? AS regclass)), 0)))"),
                 {sequence, highest, sequence});
}

bool hasIdColumn(const Database &server, const QString &table)
{
    return server
               .query(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns"
                                     " WHERE table_schema = current_schema() AND table_name = ?"
                                     " AND column_name = 'id'"),
                      {table.toLower()})
               .value(0)
               .toLongLong() > 0;
}

// The counts of the tables copied, in words; prizes and records even when there are none.
QString countsInWords(const Outcome &outcome, bool withNone)
{
    QStringList parts;
    for (const Table &table : tables) {
        const int rows = outcome.rowsOf(nameOf(table));
        const bool always = withNone && (nameOf(table) == QLatin1String("JPList") ||
                                         nameOf(table) == QLatin1String("LuckList"));
        if (table.count && (rows > 0 || always))
            parts << QString::fromUtf8(table.count).arg(rows);
    }
    return parts.join(QStringLiteral("、"));
}

// What the server already holds; the password row every new database gets does not count.
Outcome serverContents(const Database &server)
{
    Outcome held;
    for (const Table &table : tables) {
        if (!table.count)
            continue;
        const int rows = int(
            server
                .query(
                    QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(nameOf(table).toLower())))
                .value(0)
                .toLongLong());
        if (rows > 0)
            held.tables << Copied{nameOf(table), rows};
    }
    return held;
}

void refuseUnlessEmpty(const Database &server)
{
    if (const Outcome held = serverContents(server); !held.tables.isEmpty()) {
        throw DbError(QStringLiteral("服务器数据库中已有数据 (%1)，只能导入到空的数据库。\n%2")
                          .arg(countsInWords(held, false), unchanged));
    }
}

Outcome copyTables(const Database &local, const Database &server, Statements &statements)
{
    Outcome copied;
    for (const Table &table : tables) {
        const QString name = nameOf(table);
        if (!localTableExists(local, name))
            continue;
        // The new database's default password row gives way to the station's own.
        if (!table.count)
            server.exec(QStringLiteral("DELETE FROM %1").arg(quoted(name.toLower())));
        copied.tables << Copied{name, copyRows(local, server, name, statements)};
        if (hasIdColumn(server, name))
            continueIdsAfterCopied(local, server, name);
    }
    return copied;
}

// A prize picture path the stored-path rule refuses would reach every station sharing the
// server; the file is put right first, while it is still one station's.
void refuseStrayPicturePaths(const Database &local)
{
    if (!localTableExists(local, QStringLiteral("JPList")))
        return;
    const RecordSet prizes = local.query(QStringLiteral(
        "SELECT ID, JPName, JPPhoto FROM JPList WHERE TRIM(COALESCE(JPPhoto, '')) <> ''"
        " ORDER BY ID"));
    for (const QVariantList &row : prizes.rows()) {
        const QString photo = row.at(2).toString();
        if (photo.trimmed().isEmpty() ||
            !StoredPath::canonical(photo, StoredPath::Folder::Photos).isEmpty())
            continue;
        throw DbError(QStringLiteral("奖项 \"%1\" (编号 %2) 的图片路径 \"%3\" 不是程序 Photos "
                                     "文件夹中的文件。请在奖项设置中重新选择或去掉该奖项的图片"
                                     "后再导入。\n%4")
                          .arg(row.at(1).toString(), row.at(0).toString(), photo, unchanged));
    }
}

// The pictures the copied prizes name go with them, each once whatever its spelling.
void copyPictures(const Database &local, const Database &server, const QString &appPath,
                  Outcome &copied)
{
    if (appPath.isEmpty() || !localTableExists(local, QStringLiteral("JPList")))
        return;
    const RecordSet named = local.query(QStringLiteral(
        "SELECT DISTINCT TRIM(JPPhoto) FROM JPList WHERE TRIM(COALESCE(JPPhoto, '')) <> ''"));
    QSet<QString> seen;
    for (const QVariantList &row : named.rows()) {
        const QString stored = row.at(0).toString();
        const QString key = StoredPath::canonical(stored, StoredPath::Folder::Photos);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        const QFileInfo file(StoredPath::hostFile(appPath, stored, StoredPath::Folder::Photos));
        if (!file.isFile()) {
            ++copied.picturesMissing;
        } else if (file.size() > PrizePhotos::maxBytes) {
            ++copied.picturesTooLarge;
        } else {
            PrizePhotos::upload(server, appPath, stored);
            ++copied.pictures;
        }
    }
}

} // namespace

int Outcome::rowsOf(const QString &table) const
{
    for (const Copied &copied : tables) {
        if (copied.table.compare(table, Qt::CaseInsensitive) == 0)
            return copied.rows;
    }
    return 0;
}

Outcome copy(const Database &local, const Database &server, const QString &appPath)
{
    if (!SqlDialect::isServer(server))
        throw DbError(QStringLiteral("只能导入到数据库服务器。"));
    const int localVersion = Schema::mainDbVersion(local);
    if (localVersion > Schema::mainVersion) {
        throw DbError(QStringLiteral("本机数据文件的版本 (%1) 比本程序支持的版本 (%2) 新，"
                                     "请使用新版程序导入。\n%3")
                          .arg(localVersion)
                          .arg(Schema::mainVersion)
                          .arg(unchanged));
    }
    refuseStrayPicturePaths(local);
    Schema::upgradeMainDb(server);
    // Let go after the transaction ends: a failed one refuses even to release a statement.
    Statements statements;
    Transaction tx(server);
    // Stations drawing meanwhile wait, and a second import waits to find this one's rows.
    SqlDialect::takeTurn(server, SqlDialect::Turn::Draws);
    refuseUnlessEmpty(server);
    try {
        Outcome copied = copyTables(local, server, statements);
        // A file from before planned places copies none; its records give the best guess.
        if (!localHasColumn(local, QStringLiteral("JPList"), QStringLiteral("JXNumPlan")))
            Schema::fillUnknownPlannedPlaces(server);
        if (!localHasColumn(local, QStringLiteral("UserList"), QStringLiteral("Code")))
            Schema::fillMissingParticipantCodes(server);
        copyPictures(local, server, appPath, copied);
        tx.commit();
        return copied;
    } catch (const DbError &e) {
        // Leaving here rolls every copied row back.
        throw DbError(
            QStringLiteral("导入失败，已全部撤销，%1\n%2").arg(unchanged, e.description()));
    }
}

Outcome copyFolder(const QString &appPath, const Database &server)
{
    const Database local = Database::open(QDir(appPath).filePath(ProgramFolder::mainDbFile));
    return copy(local, server, appPath);
}

QString describe(const Outcome &outcome)
{
    QString words = QStringLiteral("已导入 ") + countsInWords(outcome, true);
    if (outcome.pictures > 0)
        words += QStringLiteral("、%1 张奖品图片").arg(outcome.pictures);
    if (outcome.rowsOf(QStringLiteral("LuckPass")) > 0)
        words += QStringLiteral("，以及密码设置");
    words += QStringLiteral("。");
    if (outcome.picturesMissing > 0)
        words += QStringLiteral("另有 %1 张奖品图片在 Photos 文件夹中找不到，未导入。")
                     .arg(outcome.picturesMissing);
    if (outcome.picturesTooLarge > 0)
        words += QStringLiteral("另有 %1 张奖品图片大于 %2 MB，只留在本机，未导入。")
                     .arg(outcome.picturesTooLarge)
                     .arg(PrizePhotos::maxBytes / (1024 * 1024));
    return words;
}

} // namespace StoreImport
