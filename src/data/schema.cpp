#include "data/schema.h"

#include "data/database.h"
#include "data/dberror.h"
#include "data/defaultdesign.h"
#include "data/recordset.h"
#include "data/sqldialect.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace
{

const char *const mainTables[] = {
    "CREATE TABLE JPList (ID INTEGER PRIMARY KEY, JXName TEXT, JXNum INTEGER NOT NULL DEFAULT 0,"
    " JXGroup INTEGER NOT NULL DEFAULT 0, JPName TEXT, JPPhoto TEXT,"
    " OrderNum INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE UserList (ID INTEGER PRIMARY KEY, JxID INTEGER NOT NULL DEFAULT 0)",
    // AUTOINCREMENT: record ids keep growing and are never handed out twice.
    "CREATE TABLE LuckList (ID INTEGER PRIMARY KEY AUTOINCREMENT, jpID INTEGER NOT NULL DEFAULT 0,"
    " jpTime TEXT)",
    "CREATE INDEX LuckListTime ON LuckList (jpTime)",
    "CREATE TABLE LuckPass (isPassWord INTEGER NOT NULL DEFAULT 0, PassStr TEXT DEFAULT '')",
    "INSERT INTO LuckPass (isPassWord, PassStr) VALUES (0, '')",
};

// Version 1: the draw log that lets anyone check a draw. Plain types only, so the same
// statements serve the server too.
const char *const drawLogTables[] = {
    "CREATE TABLE DrawSession (ID INTEGER PRIMARY KEY, StartTime TEXT NOT NULL, EndTime TEXT,"
    " Seed TEXT NOT NULL, SeedHash TEXT NOT NULL)",
    "CREATE TABLE DrawLog (ID INTEGER PRIMARY KEY, SessionID INTEGER NOT NULL,"
    " Counter INTEGER NOT NULL, Prizes TEXT NOT NULL, ArrayHash TEXT NOT NULL,"
    " PickedIndex INTEGER NOT NULL, PrizeID INTEGER NOT NULL, LuckListID INTEGER NOT NULL,"
    " Time TEXT NOT NULL, UNIQUE (SessionID, Counter))",
};

// Version 2: the station that recorded a win, for several stations sharing one server.
const char *const stationColumn[] = {
    "ALTER TABLE LuckList ADD COLUMN Station TEXT NOT NULL DEFAULT ''",
};

// Version 3: prize pictures kept on the store, so every station sharing a server shows them.
// Keyed by the stored JPPhoto path; Digest is the SHA-256 of Data in hex.
const char *const prizePhotoTable[] = {
    "CREATE TABLE PrizePhoto (Path TEXT NOT NULL PRIMARY KEY, Data BLOB NOT NULL,"
    " Digest TEXT NOT NULL)",
};

// Version 4: whether the audience saw a win. A claim is stored before the stage lands on it;
// a station closed or killed in between leaves a win nobody saw, which the station names at
// its next start. Records from before were shown. The values are ShownWins::Shown's.
const char *const shownColumn[] = {
    "ALTER TABLE LuckList ADD COLUMN Shown INTEGER NOT NULL DEFAULT 1",
};

// Version 5: each prize's planned places, so a used-up list can be put back for the next
// day; the best guess for a prize without them is its places left plus its winner records.
// BIGINT: that sum stays a number on the server too.
constexpr char fillPlannedPlaces[] =
    "UPDATE JPList SET JXNumPlan = (SELECT COUNT(*) FROM LuckList WHERE LuckList.jpID = JPList.ID)"
    " + CASE WHEN JXNum > 0 THEN JXNum ELSE 0 END WHERE JXNumPlan < 1";
const char *const plannedPlacesColumn[] = {
    "ALTER TABLE JPList ADD COLUMN JXNumPlan BIGINT NOT NULL DEFAULT 0",
    fillPlannedPlaces,
};

// Version 6: who takes part. Code is what identifies a person at the draw (ticket, receipt,
// employee number or phone), unique and looked up at every draw; rows from before get their id
// as text, which no other row holds. Null is left to rows written by older programs.
constexpr char fillParticipantCodes[] =
    "UPDATE UserList SET Code = CAST(ID AS TEXT) WHERE Code IS NULL OR Code = ''";
const char *const participantColumns[] = {
    "ALTER TABLE UserList ADD COLUMN Code TEXT",
    "ALTER TABLE UserList ADD COLUMN Name TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE UserList ADD COLUMN GroupName TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE UserList ADD COLUMN Entries INTEGER NOT NULL DEFAULT 1",
    "ALTER TABLE UserList ADD COLUMN Used INTEGER NOT NULL DEFAULT 0",
    fillParticipantCodes,
    "CREATE UNIQUE INDEX UserListCode ON UserList (Code)",
};

// Version 7: the draw log commits the prize list too and chains its entries. A session keeps
// its seed sealed while it runs; Commitment '' marks a session logged before.
// DrawEvent holds the entries between draws (the audience's number, a changed prize list),
// Seq giving their order within the session.
const char *const drawChainColumns[] = {
    "ALTER TABLE DrawSession ADD COLUMN Prizes TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE DrawSession ADD COLUMN Commitment TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE DrawSession ADD COLUMN SealedSeed TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE DrawSession ADD COLUMN KeyID TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE DrawSession ADD COLUMN Audience TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE DrawSession ADD COLUMN Station TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE DrawSession ADD COLUMN DrawCount BIGINT",
    "ALTER TABLE DrawSession ADD COLUMN ChainHash TEXT NOT NULL DEFAULT ''",
    "CREATE TABLE DrawEvent (ID INTEGER PRIMARY KEY, SessionID INTEGER NOT NULL,"
    " Seq INTEGER NOT NULL, Kind TEXT NOT NULL, AfterDraws INTEGER NOT NULL, Time TEXT NOT NULL,"
    " Detail TEXT NOT NULL, Commitment TEXT NOT NULL, UNIQUE (SessionID, Seq))",
};

// Version 8: draws by ticket. A win names the participant it was drawn for (0: none), and
// the store keeps whether draws need a participant's code and whether unknown codes may be
// added at the desk; the stations sharing a server agree on both.
const char *const ticketColumns[] = {
    "ALTER TABLE LuckList ADD COLUMN ParticipantID INTEGER NOT NULL DEFAULT 0",
    "CREATE TABLE DrawMode (TicketMode INTEGER NOT NULL DEFAULT 0,"
    " WalkIn INTEGER NOT NULL DEFAULT 0)",
};

// Version 9: whether the stage masks the winner's code; on unless the operator turns it off.
const char *const maskCodesColumn[] = {
    "ALTER TABLE DrawMode ADD COLUMN MaskCodes INTEGER NOT NULL DEFAULT 1",
};

// Version 10: a draw's log entry names the participant's code, a session keeps the proof
// version it exports (0: as logged before, by its commitment), and a win can be voided when
// its winner is absent; the void is logged as an event with the operator's reason.
const char *const voidColumns[] = {
    "ALTER TABLE DrawSession ADD COLUMN ProofVersion INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE DrawLog ADD COLUMN Participant TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE DrawEvent ADD COLUMN Reason TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE LuckList ADD COLUMN VoidTime TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE LuckList ADD COLUMN VoidReason TEXT NOT NULL DEFAULT ''",
};

struct Step {
    const char *const *statements;
    size_t count;
};

// Step i brings a file of version i to version i + 1.
const Step mainSteps[] = {
    {drawLogTables, std::size(drawLogTables)},
    {stationColumn, std::size(stationColumn)},
    {prizePhotoTable, std::size(prizePhotoTable)},
    {shownColumn, std::size(shownColumn)},
    {plannedPlacesColumn, std::size(plannedPlacesColumn)},
    {participantColumns, std::size(participantColumns)},
    {drawChainColumns, std::size(drawChainColumns)},
    {ticketColumns, std::size(ticketColumns)},
    {maskCodesColumn, std::size(maskCodesColumn)},
    {voidColumns, std::size(voidColumns)},
};
static_assert(std::size(mainSteps) == Schema::mainVersion);

const char *const skinTables[] = {
    "CREATE TABLE BasicSet (ID INTEGER PRIMARY KEY, BgType INTEGER NOT NULL DEFAULT 0,"
    " BgColor TEXT DEFAULT '0x000000', BgW INTEGER NOT NULL DEFAULT 0, BgH INTEGER NOT NULL "
    "DEFAULT 0,"
    " BgImg TEXT DEFAULT '', BgImgPos INTEGER NOT NULL DEFAULT 0,"
    " BgImgView INTEGER NOT NULL DEFAULT 0, isBgMusic INTEGER NOT NULL DEFAULT 0,"
    " isStartMusic INTEGER NOT NULL DEFAULT 0, isLuckMusic INTEGER NOT NULL DEFAULT 0,"
    " BgMusic TEXT, StartMusic TEXT, LuckMusic TEXT, StartKey INTEGER NOT NULL DEFAULT 0,"
    " StopKey INTEGER NOT NULL DEFAULT 0, ClearKey INTEGER NOT NULL DEFAULT 0,"
    " LuckType INTEGER NOT NULL DEFAULT 0, isHideName INTEGER NOT NULL DEFAULT 0,"
    " LeftHideNum INTEGER NOT NULL DEFAULT 0, RightHideNum INTEGER NOT NULL DEFAULT 0, ReStr TEXT)",
    "CREATE TABLE LuckSpeed (Speed INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE LuckSkin (ObjName TEXT NOT NULL UNIQUE, ObjType TEXT,"
    " ObjDepth INTEGER NOT NULL DEFAULT 0, ObjDirection INTEGER NOT NULL DEFAULT 0,"
    " ObjX INTEGER NOT NULL DEFAULT 0, ObjY INTEGER NOT NULL DEFAULT 0,"
    " ObjW INTEGER NOT NULL DEFAULT 0, ObjH INTEGER NOT NULL DEFAULT 0,"
    " ObjAlpha INTEGER NOT NULL DEFAULT 0, bgColor TEXT, bgAlpha INTEGER NOT NULL DEFAULT 0,"
    " borderNum INTEGER NOT NULL DEFAULT 0, borderType TEXT, ImgPath TEXT,"
    " isImgFilter TEXT DEFAULT 'false', fTxt TEXT, fFont TEXT, fColor TEXT,"
    " fSize INTEGER NOT NULL DEFAULT 0, fBold TEXT DEFAULT 'false', fItalic TEXT DEFAULT 'false',"
    " fUnderline TEXT DEFAULT 'false', SrcV INTEGER NOT NULL DEFAULT 0,"
    " isVisible BOOLEAN NOT NULL DEFAULT 1)",
};

void execAll(const Database &db, const char *const *statements, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        db.exec(SqlDialect::adapt(db, QString::fromLatin1(statements[i])));
}

void runAll(const Database &db, const char *const *statements, size_t count)
{
    Transaction tx(db);
    execAll(db, statements, count);
    tx.commit();
}

void runSteps(const Database &db, int fromVersion)
{
    for (int v = fromVersion; v < Schema::mainVersion; ++v)
        execAll(db, mainSteps[v].statements, mainSteps[v].count);
    SqlDialect::setVersion(db, Schema::mainVersion);
}

void createMainTablesInTransaction(const Database &db)
{
    execAll(db, mainTables, std::size(mainTables));
    runSteps(db, 0);
}

// Opens a new, empty file; an existing file is never overwritten.
Database createEmptyFile(const QString &filePath)
{
    if (QFileInfo::exists(filePath))
        throw DbError(QStringLiteral("数据库文件 \"%1\" 已存在").arg(filePath));
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        throw DbError(
            QStringLiteral("无法创建数据库文件 \"%1\": %2").arg(filePath, file.errorString()));
    file.close();
    try {
        return Database::open(filePath);
    } catch (const DbError &) {
        // An empty file left behind would later open as a database without tables.
        QFile::remove(filePath);
        throw;
    }
}

template <typename Fill> void createFile(const QString &filePath, Fill fill)
{
    {
        Database db = createEmptyFile(filePath);
        try {
            fill(db);
            return;
        } catch (const DbError &) {
            db.close();
            QFile::remove(filePath);
            throw;
        }
    }
}

} // namespace

namespace Schema
{

void createMainTables(const Database &db)
{
    Transaction tx(db);
    createMainTablesInTransaction(db);
    tx.commit();
}

int mainDbVersion(const Database &db)
{
    return SqlDialect::version(db);
}

void upgradeMainDb(const Database &db)
{
    // All steps or none: a failed upgrade leaves the store as it was.
    Transaction tx(db);
    SqlDialect::takeTurn(db, SqlDialect::Turn::Schema);
    const int version = mainDbVersion(db);
    if (version < 0) {
        // An empty server database gets every table; only the program makes a file's.
        createMainTablesInTransaction(db);
        tx.commit();
        return;
    }
    if (version > mainVersion) {
        throw DbError(QStringLiteral("数据库文件 \"%1\" 的版本 (%2) 比本程序支持的版本 (%3) 新,"
                                     "请使用新版程序打开。文件未作任何改动。")
                          .arg(db.handle().databaseName())
                          .arg(version)
                          .arg(mainVersion));
    }
    if (version == mainVersion)
        return;
    runSteps(db, version);
    tx.commit();
}

void fillUnknownPlannedPlaces(const Database &db)
{
    db.exec(QString::fromLatin1(fillPlannedPlaces));
}

void fillMissingParticipantCodes(const Database &db)
{
    db.exec(QString::fromLatin1(fillParticipantCodes));
}

void createSkinTables(const Database &db)
{
    runAll(db, skinTables, std::size(skinTables));
}

void insertDefaultSkinRows(const Database &db)
{
    Transaction tx(db);
    db.exec(QStringLiteral(
                "INSERT INTO BasicSet (ID, BgType, BgColor, BgW, BgH, BgImg, BgImgPos, BgImgView,"
                " isBgMusic, isStartMusic, isLuckMusic, BgMusic, StartMusic, LuckMusic,"
                " StartKey, StopKey, ClearKey, ReStr) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0,"
                " ?, ?, ?, ?, ?, ?, '')"),
            DefaultDesign::basicSetValues());
    db.exec(QStringLiteral("INSERT INTO LuckSpeed (Speed) VALUES (?)"), {DefaultDesign::speed});
    const QString insert = DefaultDesign::elementInsertSql();
    for (const QVariantList &values : DefaultDesign::elementRows())
        db.exec(insert, values);
    tx.commit();
}

void createMainDb(const QString &filePath)
{
    createFile(filePath, [](const Database &db) { createMainTables(db); });
}

void createSkinDb(const QString &filePath)
{
    createFile(filePath, [](const Database &db) {
        createSkinTables(db);
        insertDefaultSkinRows(db);
    });
}

QStringList missingTables(const Database &db, const QStringList &tables)
{
    QSet<QString> present;
    const RecordSet rs = db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ?"),
                                  {QStringLiteral("table")});
    for (const QVariantList &row : rs.rows())
        present.insert(row.value(0).toString().toLower());
    QStringList missing;
    for (const QString &table : tables) {
        if (!present.contains(table.toLower()))
            missing << table;
    }
    return missing;
}

} // namespace Schema
