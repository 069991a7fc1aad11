/*
 * Tests the restore of a data backup into a program folder: an archive is checked, unpacked and
 * swapped in, and the replaced files are moved to a kept folder. A valid archive is made once in
 * initTestCase from a filled folder. Its bytes and its unpacked database copies are kept, and the
 * refusal rows alter or rebuild them. Each DataRestore is driven as prepare(archive), then
 * keptFolderFor(time), then apply(kept). apply may take a first-use callback, and setMove can
 * replace its file mover. Every refusal and every failure must leave the folder's files byte for
 * byte as before, with no staging or kept folder left over.
 */
#include "backupfixture.h"
#include "core/backup/backupmembers.h"
#include "core/backup/databackup.h"
#include "core/backup/datarestore.h"
#include "core/design/workingcopy.h"
#include "core/files/programfolder.h"
#include "data/database.h"
#include "data/schema.h"
#include "support/tempprogramfolder.h"

#include <QtTest>

namespace
{

// Tables compared across a restore: mainTables come from db/Data.db and skinTables from
// Skin/sdb.db (see allRows).
const QStringList mainTables = {"JPList", "LuckList", "LuckPass", "UserList"};
const QStringList skinTables = {"BasicSet", "LuckSpeed", "LuckSkin"};

// Every row of one table as value lists, opened fresh so it sees only what is committed on disk;
// table names come from the constant lists, never from input.
QList<QVariantList> rowsOf(const QString &dbFile, const QString &table)
{
    const Database db = Database::open(dbFile);
    // Ordering by rowid makes two reads of unchanged tables compare equal as lists.
    return db.query("SELECT * FROM " + table + " ORDER BY rowid").rows();
}

using Rows = QMap<QString, QList<QVariantList>>;

// Snapshot of the program's data keyed by table name, so one QCOMPARE covers both databases after
// a restore.
Rows allRows(const TempProgramFolder &f)
{
    Rows rows;
    for (const QString &table : mainTables)
        rows.insert(table, rowsOf(f.file("db/Data.db"), table));
    for (const QString &table : skinTables)
        rows.insert(table, rowsOf(f.file("Skin/sdb.db"), table));
    return rows;
}

// Prizes with pictures (one outside the folder, one gone, one climbing out with ".."), wins,
// design pictures (one climbing out) and music, each file with bytes of its own.
void fill(const TempProgramFolder &f)
{
    // Prize 3 has an absolute path and prize 5 a ".." path, and both are refused at backup. Prize
    // 4 names a picture that is never written, so it is reported missing.
    const Database main = Database::open(f.file("db/Data.db"));
    const QString insertPrize = "INSERT INTO JPList (ID, JPName, JXNum, JXGroup, JXName, JPPhoto, "
                                "OrderNum) VALUES (?, ?, ?, ?, ?, ?, ?)";
    main.exec(insertPrize, {1, "电视", 2, 5, "恭喜", "Photos\\JP1.png", 1});
    main.exec(insertPrize, {2, "冰箱", 1, 3, "好运", "Photos\\JP2.jpg", 2});
    main.exec(insertPrize, {3, "外面", 1, 1, "", "/outside/x.png", 3});
    main.exec(insertPrize, {4, "不见了", 1, 1, "", "Photos\\gone.png", 4});
    main.exec(insertPrize, {5, "逃出", 1, 1, "", "..\\..\\escape.png", 5});
    main.exec("INSERT INTO LuckList (jpID, jpTime) VALUES (?, ?)", {1, "2026-12-13 08:00:00"});
    main.exec("INSERT INTO LuckList (jpID, jpTime) VALUES (?, ?)", {2, "2026-12-13 08:01:00"});
    // PassStr is a plain marker here; the test only needs it to come back unchanged.
    main.exec("UPDATE LuckPass SET isPassWord = ?, PassStr = ?", {1, "0123456789abcdef"});
    const Database skin = f.openSkinDb();
    skin.exec("INSERT INTO LuckSkin (ObjName, ObjType, ImgPath) VALUES (?, ?, ?)",
              {"img_abcdefghijklmnop", "vbAddImg", "Skin\\Src\\imgabc.png"});
    skin.exec("INSERT INTO LuckSkin (ObjName, ObjType, ImgPath) VALUES (?, ?, ?)",
              {"img_escapingpicture", "vbAddImg", "Skin\\Src\\..\\..\\x.png"});
    skin.exec("UPDATE BasicSet SET isBgMusic = ?, BgMusic = ?, StartMusic = ?",
              {1, "bg.mp3", "未设置音乐"});
    // Each file gets distinct bytes so a restore that swaps two files, or keeps an old one, shows
    // up in the comparison.
    writeFile(f.file("Photos/JP1.png"), "P1");
    writeFile(f.file("Photos/JP2.jpg"), "P2");
    writeFile(f.file("Skin/Src/imgabc.png"), "IMG");
    writeFile(f.file("Skin/Src/bg.mp3"), "MP3");
}

// The rows with every cell that holds one of `paths` emptied.
Rows withoutRefusedPaths(Rows rows, const QStringList &paths)
{
    // Works on a copy of the rows. A cell matches only when its whole text equals a refused path;
    // numbers turn into digit strings and never match.
    for (QList<QVariantList> &table : rows) {
        for (QVariantList &row : table) {
            for (QVariant &cell : row) {
                if (paths.contains(cell.toString()))
                    cell = QString();
            }
        }
    }
    return rows;
}

// A program folder as a fresh install leaves it.
void emptyOut(const TempProgramFolder &f)
{
    // Removing these three folders and laying out again gives freshly created databases, so
    // allRows no longer matches the filled state.
    for (const char *folder : {"db", "Photos", "Skin"})
        QDir(f.file(folder)).removeRecursively();
    QCOMPARE(ProgramFolder::layOut(f.path()), QString());
}

// Staging folders start with ".restore-" and kept folders with "backup-before-restore-". After a
// refusal or a rolled-back apply neither may remain in the program folder.
QStringList restoreFolders(const TempProgramFolder &f)
{
    // QDir::Hidden is needed because the staging folder's name starts with a dot.
    return QDir(f.path()).entryList({".restore-*", "backup-before-restore-*"},
                                    QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// Slots that run in order: initTestCase must run first, because every later slot reads
// archivePath() or the byte copies it stores.
class DataRestoreTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Refusals change nothing, so they all meet one folder.
    std::unique_ptr<TempProgramFolder> m_refusing;
    // Bytes of the archive made from a filled folder; refusal rows corrupt copies of it.
    QByteArray m_valid;
    // Database files as a valid archive holds them, with refused paths already emptied;
    // handMadeArchive rows start from these.
    QByteArray m_mainDb;
    QByteArray m_skinDb;
    // All slots share one archive path, so restoredIntoEmptiedFolder overwrites the archive in
    // place with its own backup.
    QString archivePath() const { return m_dir.filePath("data.tamsu-backup"); }

private slots:
    void initTestCase()
    {
        TempProgramFolder f;
        fill(f);
        QCOMPARE(DataBackup::create(f.path(), archivePath(), "1.0.0", QDateTime::currentDateTime())
                     .error,
                 QString());
        // Read before anything else writes to archivePath().
        m_valid = bytesOf(archivePath());
        // The backup's own copies, their refused paths emptied: what a sound archive holds.
        const QString unpacked = m_dir.filePath("unpacked");
        // Unpacking gives the exact database bytes the backup stored, not the live files, whose
        // refused paths still hold text.
        QCOMPARE(BackupArchive::extract(archivePath(), unpacked).error, QString());
        m_mainDb = bytesOf(unpacked + "/db/Data.db");
        m_skinDb = bytesOf(unpacked + "/Skin/sdb.db");
        // Refusals leave the folder untouched, so one filled folder serves every refused() row.
        m_refusing = std::make_unique<TempProgramFolder>();
        fill(*m_refusing);
    }

    // Backed up while another connection holds a change it has not committed, restored into a
    // folder emptied since: the same rows and files as at the backup, the replaced ones kept.
    void restoredIntoEmptiedFolder()
    {
        TempProgramFolder f;
        fill(f);
        const Rows rows = allRows(f);
        const QMap<QString, QByteArray> files = filesBelow(f.path());
        DataBackup::Result made;
        {
            // The writer opens its own connection and deletes LuckList rows inside a transaction
            // that is never committed. The backup made meanwhile must still hold both wins, which
            // the later allRows comparison checks.
            const Database writer = Database::open(f.file("db/Data.db"));
            Transaction uncommitted(writer);
            writer.exec("DELETE FROM LuckList");
            made =
                DataBackup::create(f.path(), archivePath(), "1.0.0", QDateTime::currentDateTime());
        }
        // The scope above has closed, so the transaction was dropped without a commit before these
        // checks.
        QCOMPARE(made.error, QString());
        const QStringList refused = {"/outside/x.png", "..\\..\\escape.png",
                                     "Skin\\Src\\..\\..\\x.png"};
        // Refused paths come back in prize order and then design order; the stored text is kept,
        // backslashes included.
        QCOMPARE(made.refused, refused);
        QCOMPARE(made.missing, QStringList({"Photos\\gone.png"}));

        emptyOut(f);
        // Checks that emptying really changed the data, so the final equality is not trivial.
        QVERIFY(allRows(f) != rows);
        // Kept before the restore replaces it, to prove the emptied database lands in the kept
        // folder.
        const QByteArray emptiedMain = bytesOf(f.file("db/Data.db"));
        // A journal left beside the old database must not be played into the restored one.
        writeFile(f.file("db/Data.db-journal"), "stale");
        // Nor may a designer's unsaved work on the old design come back over the restored one.
        WorkingCopy::make(WorkingCopy::designPath(f.path()), WorkingCopy::workPath(f.path()));
        // The working copy made above is the old design; its bytes must end up in the kept folder
        // and not stay in place.
        const QByteArray oldWork = bytesOf(f.file("Skin/sdb.tmp"));
        // Its file lists would put the old session's pictures over the restored ones.
        writeFile(f.file("Skin/sdb.tmp.files"), "old lists");

        DataRestore restore(f.path());
        QCOMPARE(restore.prepare(archivePath()), QString());
        // The kept folder name is taken from the time given; apply then moves each replaced file
        // under it.
        const QString kept = restore.keptFolderFor(QDateTime::currentDateTime());
        QCOMPARE(restore.apply(kept), QString());

        // The paths the rule refuses come back empty; everything else as it was.
        QCOMPARE(allRows(f), withoutRefusedPaths(rows, refused));
        // sys_bg.jpg is not written by fill; it comes from the folder's own layout and still has
        // to match its bytes from before the backup.
        for (const QString &path : {"Photos/JP1.png", "Photos/JP2.jpg", "Skin/Src/imgabc.png",
                                    "Skin/Src/bg.mp3", "Skin/Src/sys_bg.jpg"})
            QCOMPARE(bytesOf(f.file(path)), files.value(path));
        // The kept folder mirrors the program folder's relative paths.
        QCOMPARE(bytesOf(kept + "/db/Data.db"), emptiedMain);
        QCOMPARE(bytesOf(kept + "/db/Data.db-journal"), QByteArray("stale"));
        QVERIFY(!QFileInfo::exists(f.file("db/Data.db-journal")));
        QCOMPARE(bytesOf(kept + "/Skin/sdb.tmp"), oldWork);
        QCOMPARE(bytesOf(kept + "/Skin/sdb.tmp.files"), QByteArray("old lists"));
        QVERIFY(!QFileInfo::exists(f.file("Skin/sdb.tmp.files")));
        QVERIFY(!WorkingCopy::hasUnsavedWork(WorkingCopy::designPath(f.path()),
                                             WorkingCopy::workPath(f.path())));
        // Exactly one leftover folder: the kept one. The staging folder is gone after a successful
        // apply.
        QCOMPARE(restoreFolders(f), QStringList({QFileInfo(kept).fileName()}));
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QString>("says");
        const QString foreign = "不是抽奖数据的备份文件";
        const QString damaged = "不完整或已损坏";
        const QString outside = "程序文件夹之外";
        const QString notData = "不是抽奖数据的文件";
        const QString unnamed = "不是备份的数据所用的文件";
        // Changing the first byte breaks the format's signature, so the archive is treated as
        // foreign, not as damaged.
        QByteArray badMagic = m_valid;
        badMagic[0] = 'X';
        QByteArray badChecksum = m_valid;
        // XOR with 0x55 always changes the byte, so the last byte differs and the content no
        // longer matches the stored checksum.
        badChecksum[badChecksum.size() - 1] = char(badChecksum.back() ^ 0x55);
        const QPair<QString, QByteArray> main{"db/Data.db", m_mainDb};
        const QPair<QString, QByteArray> skin{"Skin/sdb.db", m_skinDb};
        // withMain and withSkin run SQL on a copy of one database and pair it with the untouched
        // other, so each row tests a single fault.
        const auto withMain = [&](const QStringList &statements) {
            return handMadeArchive({{"db/Data.db", alteredDatabase(m_mainDb, statements)}, skin});
        };
        const auto withSkin = [&](const QStringList &statements) {
            return handMadeArchive({main, {"Skin/sdb.db", alteredDatabase(m_skinDb, statements)}});
        };

        // The expected text in the "says" column may hold several parts joined by '|'; refused()
        // requires each part to appear in the error.
        QTest::newRow("empty file") << QByteArray() << foreign;
        // Eight bytes that begin with the zip signature: a real archive format of another kind,
        // still reported as foreign.
        QTest::newRow("zip file") << QByteArray("PK\x03\x04\x14\x00\x00\x00", 8) << foreign;
        QTest::newRow("bad magic") << badMagic << foreign;
        // The first 40 bytes cut the data inside the manifest. Dropping the last byte, or adding
        // one, makes the length disagree, so all three count as damaged.
        QTest::newRow("cut in the manifest") << m_valid.left(40) << damaged;
        QTest::newRow("truncated") << m_valid.chopped(1) << damaged;
        QTest::newRow("bytes behind") << m_valid + "x" << damaged;
        QTest::newRow("bad checksum") << badChecksum << "校验值不符";
        // Four spellings of a path outside the folder: a forward-slash "..", a leading "/", a
        // backslash "..", and a drive letter. Each must be refused with the same message.
        QTest::newRow("path escape") << handMadeArchive({main, skin, {"../x", "X"}}) << outside;
        QTest::newRow("absolute path") << handMadeArchive({main, skin, {"/tmp/x", "X"}}) << outside;
        QTest::newRow("backslash escape")
            << handMadeArchive({main, skin, {"..\\x", "X"}}) << outside;
        QTest::newRow("drive") << handMadeArchive({main, skin, {"C:/x", "X"}}) << outside;
        QTest::newRow("twice") << handMadeArchive({main, skin, main}) << "出现了两次";
        QTest::newRow("newer format") << handMadeArchive({main, skin}, 2) << "不受本程序支持";

        // Members a backup of the program never holds, each named.
        QTest::newRow("program executable")
            << handMadeArchive({main, skin, {"tamsu-draw", "ELF"}}) << notData + "|tamsu-draw";
        QTest::newRow("plugin folder")
            << handMadeArchive({main, skin, {"imageformats/libqjpeg.so", "ELF"}})
            << notData + "|imageformats/libqjpeg.so";
        QTest::newRow("sys as a file")
            << handMadeArchive({main, skin, {"sys", "x"}}) << notData + "|\"sys\"";
        QTest::newRow("file in sys")
            << handMadeArchive({main, skin, {"sys/skin.qss", "x"}}) << notData + "|sys/skin.qss";
        QTest::newRow("Photos as a file")
            << handMadeArchive({main, skin, {"Photos", "x"}}) << notData + "|\"Photos\"";
        QTest::newRow("folder below Photos")
            << handMadeArchive({main, skin, {"Photos/sub/JP1.png", "x"}})
            << notData + "|Photos/sub/JP1.png";
        QTest::newRow("journal beside the database")
            << handMadeArchive({main, skin, {"db/Data.db-journal", "x"}})
            << notData + "|db/Data.db-journal";
        QTest::newRow("designer's working copy")
            << handMadeArchive({main, skin, {"Skin/sdb.tmp", "x"}}) << notData + "|Skin/sdb.tmp";
        // With two unknown members only the first, "sys", must be named.
        QTest::newRow("first of several named")
            << handMadeArchive({main, skin, {"sys", "x"}, {"tamsu-draw", "y"}})
            << notData + "|\"sys\"";
        // A picture or music file that no database row points to is refused under its own message,
        // apart from the forbidden names.
        QTest::newRow("picture no row names")
            << handMadeArchive({main, skin, {"Photos/extra.png", "x"}})
            << unnamed + "|Photos/extra.png";
        QTest::newRow("music no row names")
            << handMadeArchive({main, skin, {"Music/1.wav", "x"}}) << unnamed + "|Music/1.wav";
        QList<QPair<QString, QByteArray>> many{main, skin};
        // memberLimit extra pictures plus the two databases give memberLimit + 2 members, one more
        // than the limit allows; the expected count 10002 is that total.
        for (int i = 0; i < BackupMembers::memberLimit; ++i)
            many.append({QString("Photos/%1.png").arg(i), {}});
        QTest::newRow("too many members") << handMadeArchive(many) << "10002 个文件，超过了";
        // Sizes are claimed, not stored: 3 GiB for Data.db, then 2 GiB for sdb.db brings the total
        // to 5 GiB. The 4 GB limit is therefore crossed at the second member, which the message
        // must name.
        QTest::newRow("too large")
            << claimingArchive({{"db/Data.db", qint64(3) << 30}, {"Skin/sdb.db", qint64(2) << 30}})
            << "到 \"Skin/sdb.db\" 时超过了 4 GB 的上限";

        // Databases this program cannot use.
        QTest::newRow("missing database entry")
            << handMadeArchive({main}) << "没有数据库 Skin/sdb.db";
        QTest::newRow("not a database")
            << handMadeArchive({main, {"Skin/sdb.db", "hello"}}) << "不是可用的数据库";
        QTest::newRow("database of a newer program")
            << withMain({QString("PRAGMA user_version = %1").arg(Schema::mainVersion + 1)})
            << "来自新版程序";
        // Version 0 is the old layout, which cannot be upgraded while a DrawSession table is
        // present; a negative version cannot be upgraded at all.
        QTest::newRow("version 0 holding the draw log")
            << withMain({"PRAGMA user_version = 0"}) << "无法升级|DrawSession";
        QTest::newRow("negative version") << withMain({"PRAGMA user_version = -1"}) << "无法升级";
        // The main database under the design's name lacks the design tables, and BasicSet is the
        // one the message must name.
        QTest::newRow("database without its tables")
            << handMadeArchive({main, {"Skin/sdb.db", m_mainDb}}) << "缺少数据表 BasicSet";
        QTest::newRow("prizes lacking a column")
            << withMain({"ALTER TABLE JPList DROP COLUMN JPPhoto"})
            << "db/Data.db 的数据表 JPList 缺少列 JPPhoto";
        QTest::newRow("records lacking the station")
            << withMain({"ALTER TABLE LuckList DROP COLUMN Station"})
            << "数据表 LuckList 缺少列 Station";
        QTest::newRow("design lacking a column")
            << withSkin({"ALTER TABLE LuckSkin DROP COLUMN fFont"})
            << "Skin/sdb.db 的数据表 LuckSkin 缺少列 fFont";
        // An empty BasicSet still has the table and its columns, but no settings row to load.
        QTest::newRow("design without its settings")
            << withSkin({"DELETE FROM BasicSet"}) << "无法载入|BasicSet";
        QTest::newRow("trigger")
            << withMain({"CREATE TRIGGER wipe AFTER INSERT ON LuckList BEGIN DELETE FROM JPList; "
                         "END"})
            << "触发器 wipe";
        QByteArray damagedPage = m_mainDb;
        // The page size is the big-endian 16-bit value at bytes 16 and 17 of the SQLite header, so
        // offset pageSize is where the second page starts.
        const int pageSize = uchar(m_mainDb[16]) << 8 | uchar(m_mainDb[17]);
        // Eight 0xff bytes overwrite the start of that page, a corruption only an integrity check
        // finds; the message must say the fault is in the backup's Data.db.
        damagedPage.replace(pageSize, 8, QByteArray(8, '\xff')); // the second page's header
        QTest::newRow("damaged page")
            << handMadeArchive({{"db/Data.db", damagedPage}, skin}) << "备份中的 db/Data.db";

        // Rows whose paths the stored-path rule refuses.
        QTest::newRow("prize picture outside")
            << withMain({"UPDATE JPList SET JPPhoto = 'Photos\\..\\..\\outside\\victim.txt'"
                         " WHERE ID = 1"})
            << "奖项 \"电视\" 的图片的路径 \"Photos\\..\\..\\outside\\victim.txt\"";
        QTest::newRow("design picture outside")
            << withSkin({"UPDATE LuckSkin SET ImgPath = '..\\outside\\x'"
                         " WHERE ObjName = 'img_abcdefghijklmnop'"})
            << "界面元素 img_abcdefghijklmnop 的图片的路径 \"..\\outside\\x\"";
        QTest::newRow("background outside")
            << withSkin({"UPDATE BasicSet SET BgImg = 'C:\\x.jpg'"}) << "背景图片的路径";
        QTest::newRow("music outside") << withSkin({"UPDATE BasicSet SET LuckMusic = '../x.mp3'"})
                                       << "中奖音乐的路径 \"../x.mp3\"";
    }
    // Each refusal names its cause and leaves the program folder exactly as it was.
    void refused()
    {
        // Each row writes its archive to one shared file, which lies outside the program folder
        // that is compared.
        QFETCH(QByteArray, archive);
        QFETCH(QString, says);
        const TempProgramFolder &f = *m_refusing;
        const QMap<QString, QByteArray> before = filesBelow(f.path());
        const QString file = m_dir.filePath("refused.tamsu-backup");
        writeFile(file, archive);

        DataRestore restore(f.path());
        // prepare returns an empty string on success and an error text otherwise.
        const QString error = restore.prepare(file);
        for (const QString &part : says.split('|'))
            QVERIFY2(error.contains(part), qPrintable(error));
        // apply after a failed prepare must refuse too and not swap anything in.
        QVERIFY(!restore.apply(restore.keptFolderFor(QDateTime::currentDateTime())).isEmpty());
        // filesBelow maps relative paths to bytes, so any file added, removed or altered would
        // show here.
        QCOMPARE(filesBelow(f.path()), before);
        QVERIFY(restoreFolders(f).isEmpty());
        QVERIFY(!QFileInfo::exists(f.path() + "../x"));
    }

    // A member never takes the place of a folder, nor goes in through a link: refused before
    // anything is unpacked.
    void replacesNoFolder_data()
    {
        // made is "kind path". The thing at path is first moved away, then a folder, a plain file,
        // or a link to another folder is put in its place.
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("says");
        QTest::newRow("picture's name is a folder") << "folder Photos/JP1.png"
                                                    << "\"Photos/JP1.png\" 是文件夹";
        QTest::newRow("database's name is a folder") << "folder db/Data.db"
                                                     << "\"db/Data.db\" 是文件夹";
        QTest::newRow("Photos is a file") << "file Photos"
                                          << "\"Photos\" 不是文件夹";
        QTest::newRow("Photos is a link") << "link Photos"
                                          << "\"Photos/JP1.png\" 或其所在的文件夹是链接";
        QTest::newRow("picture is a link") << "link Photos/JP1.png"
                                           << "\"Photos/JP1.png\" 或其所在的文件夹是链接";
    }
    void replacesNoFolder()
    {
        QFETCH(QString, made);
        QFETCH(QString, says);
        TempProgramFolder f;
        fill(f);
        QTemporaryDir elsewhere;
        // section(' ', 1) takes everything after the first space as the path.
        const auto [kind, path] = std::pair(made.section(' ', 0, 0), made.section(' ', 1));
        // The original file or folder goes to elsewhere/moved. For a link, elsewhere is also the
        // link's target, so anything written through the link would land beside "moved".
        QVERIFY(QDir().rename(f.file(path), elsewhere.filePath("moved")));
        if (kind == "folder")
            QVERIFY(QDir().mkpath(f.file(path)));
        else if (kind == "file")
            writeFile(f.file(path), "plain");
        else
            QVERIFY(QFile::link(elsewhere.path(), f.file(path)));
        const QMap<QString, QByteArray> before = filesBelow(f.path());

        DataRestore restore(f.path());
        const QString error = restore.prepare(archivePath());
        QVERIFY2(error.contains(says), qPrintable(error));
        QCOMPARE(filesBelow(f.path()), before);
        QVERIFY(restoreFolders(f).isEmpty());
        // Only "moved" remains in the other folder, so nothing was unpacked through a link.
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"moved"}));
    }

    // A folder made where a restored file goes, after the check, stops the swap: it is not
    // moved aside, and everything moved so far goes back.
    void folderMadeSinceTheCheck()
    {
        TempProgramFolder f;
        fill(f);
        DataRestore restore(f.path());
        // prepare has already passed its checks, so the folder made next is only met during apply.
        QCOMPARE(restore.prepare(archivePath()), QString());
        QFile::remove(f.file("Photos/JP2.jpg"));
        // JP2.jpg becomes a folder that holds another folder, so moving it aside would carry the
        // contents away.
        QVERIFY(QDir().mkpath(f.file("Photos/JP2.jpg/inside")));
        QMap<QString, QByteArray> before = filesBelow(f.path());
        // prepare leaves its staging folder in place, so entries under ".restore-" are dropped
        // before comparing.
        before.removeIf([](auto it) { return it.key().startsWith(".restore-"); });
        const QString kept = restore.keptFolderFor(QDateTime::currentDateTime());
        const QString error = restore.apply(kept);
        QVERIFY2(error.contains("Photos/JP2.jpg") && error.contains("当前数据保持不变"),
                 qPrintable(error));
        QVERIFY(QFileInfo(f.file("Photos/JP2.jpg/inside")).isDir());
        QMap<QString, QByteArray> after = filesBelow(f.path());
        after.removeIf([](auto it) { return it.key().startsWith(".restore-"); });
        QCOMPARE(after, before);
        // A rolled-back apply removes its kept folder.
        QVERIFY(!QFileInfo::exists(kept));
    }

    // The caller's first use of the restored data fails: the old data goes back, with a log the
    // restored database left beside it cleared away; when a file cannot go back, the message
    // says where it was kept.
    void failedFirstUsePutsOldBack_data()
    {
        QTest::addColumn<bool>("blockPutBack");
        QTest::newRow("all back") << false;
        QTest::newRow("one file cannot go back") << true;
    }
    void failedFirstUsePutsOldBack()
    {
        QFETCH(bool, blockPutBack);
        TempProgramFolder f;
        // Prize 7 marks the old data; seeing ID 7 again after apply proves the old database came
        // back and not the archive's five prizes.
        f.addPrize(7, "别的", 1, 1);
        WorkingCopy::make(WorkingCopy::designPath(f.path()), WorkingCopy::workPath(f.path()));
        const QMap<QString, QByteArray> before = filesBelow(f.path());

        DataRestore restore(f.path());
        QCOMPARE(restore.prepare(archivePath()), QString());
        const QString kept = restore.keptFolderFor(QDateTime::currentDateTime());
        QList<QVariantList> restoredIds;
        // The callback runs after the swap, against the restored files. The non-empty text it
        // returns is taken as a failed first use and triggers the put-back.
        const QString error = restore.apply(kept, [&] {
            restoredIds =
                Database::open(f.file("db/Data.db")).query("SELECT ID FROM JPList").rows();
            // A write-ahead log for the restored database, left where the old database goes back,
            // must be cleared so it is never replayed into the old data.
            writeFile(f.file("db/Data.db-wal"), "log of the restored database");
            if (blockPutBack)
                writeFile(f.file("Skin/sdb.tmp"), "in the way");
            return QString("无法打开");
        });
        // The archive's five prizes prove the callback saw the restored database.
        QCOMPARE(restoredIds, QList<QVariantList>({{1}, {2}, {3}, {4}, {5}}));
        QVERIFY2(error.contains("恢复的数据无法使用：无法打开"), qPrintable(error));
        // The old database is back either way; only the blocked file stays in the kept folder.
        QCOMPARE(f.mainDb().query("SELECT ID FROM JPList").rows(), QList<QVariantList>({{7}}));
        QMap<QString, QByteArray> after = filesBelow(f.path());
        after.removeIf([](auto it) { return it.key().startsWith(".restore-"); });
        if (!blockPutBack) {
            QVERIFY2(error.contains("当前数据保持不变"), qPrintable(error));
            QCOMPARE(after, before);
            QVERIFY(!QFileInfo::exists(kept));
            return;
        }
        QVERIFY2(error.contains("Skin/sdb.tmp") && error.contains(kept), qPrintable(error));
        QCOMPARE(bytesOf(kept + "/Skin/sdb.tmp"), before.value("Skin/sdb.tmp"));
        // The blocking file, and the old copy still in the kept folder, are the two expected
        // differences; everything else must match before.
        after.remove("Skin/sdb.tmp");
        after.remove(QFileInfo(kept).fileName() + "/Skin/sdb.tmp");
        QMap<QString, QByteArray> rest = before;
        rest.remove("Skin/sdb.tmp");
        QCOMPARE(after, rest);
    }

    void failedMidwayPutsOldBack_data()
    {
        // The value is which call to the mover fails. Later calls are never reached, because apply
        // stops at the first failure and moves back what it moved.
        QTest::addColumn<int>("failingMove");
        QTest::newRow("first move") << 1;
        QTest::newRow("old file moved aside, new one not in") << 2;
        QTest::newRow("several files swapped") << 6;
    }
    void failedMidwayPutsOldBack()
    {
        QFETCH(int, failingMove);
        TempProgramFolder f;
        // Gives the folder its own JP1.png, which the archive also holds, so restoring it means
        // swapping an existing file.
        writeFile(f.file("Photos/JP1.png"), "other picture");
        f.addPrize(7, "别的", 1, 1, {}, "Photos\\JP1.png");
        const QMap<QString, QByteArray> before = filesBelow(f.path());

        DataRestore restore(f.path());
        QCOMPARE(restore.prepare(archivePath()), QString());
        int moves = 0;
        restore.setMove([&](const QString &from, const QString &to) {
            // The mover counts every call and fails the chosen one without renaming. The moves
            // left after the put-back reach the mover too, so moves == failingMove shows the moves
            // back were done some other way.
            return ++moves != failingMove && QFile::rename(from, to);
        });
        const QString kept = restore.keptFolderFor(QDateTime::currentDateTime());
        const QString error = restore.apply(kept);
        QVERIFY2(error.contains("当前数据保持不变"), qPrintable(error));
        QCOMPARE(moves, failingMove);
        QVERIFY(!QFileInfo::exists(kept));
        // Only the old prize 7 remains, so the database was also put back or never replaced.
        QCOMPARE(f.mainDb().query("SELECT ID FROM JPList").rows(), QList<QVariantList>({{7}}));
        QMap<QString, QByteArray> after = filesBelow(f.path());
        after.removeIf([](auto it) { return it.key().startsWith(".restore-"); });
        QCOMPARE(after, before);
    }
};

// No GUI is needed, so the test runs with a core application.
QTEST_GUILESS_MAIN(DataRestoreTest)
#include "tst_datarestore.moc"
