#include "backupfixture.h"
#include "core/databackup.h"
#include "core/datarestore.h"
#include "core/programfolder.h"
#include "core/workingcopy.h"
#include "data/database.h"
#include "data/schema.h"
#include "support/tempprogramfolder.h"

#include <QtTest>

namespace
{

const QStringList mainTables = {"JPList", "LuckList", "LuckPass", "UserList"};
const QStringList skinTables = {"BasicSet", "LuckSpeed", "LuckSkin"};

QList<QVariantList> rowsOf(const QString &dbFile, const QString &table)
{
    const Database db = Database::open(dbFile);
    return db.query("SELECT * FROM " + table + " ORDER BY rowid").rows();
}

using Rows = QMap<QString, QList<QVariantList>>;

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
// a design picture and music, each file with bytes of its own.
void fill(const TempProgramFolder &f)
{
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
    main.exec("UPDATE LuckPass SET isPassWord = ?, PassStr = ?", {1, "0123456789abcdef"});
    const Database skin = f.openSkinDb();
    skin.exec("INSERT INTO LuckSkin (ObjName, ObjType, ImgPath) VALUES (?, ?, ?)",
              {"img_abcdefghijklmnop", "vbAddImg", "Skin\\Src\\imgabc.png"});
    skin.exec("UPDATE BasicSet SET isBgMusic = ?, BgMusic = ?, StartMusic = ?",
              {1, "bg.mp3", "未设置音乐"});
    writeFile(f.file("Photos/JP1.png"), "P1");
    writeFile(f.file("Photos/JP2.jpg"), "P2");
    writeFile(f.file("Skin/Src/imgabc.png"), "IMG");
    writeFile(f.file("Skin/Src/bg.mp3"), "MP3");
}

// A program folder as a fresh install leaves it.
void emptyOut(const TempProgramFolder &f)
{
    for (const char *folder : {"db", "Photos", "Skin"})
        QDir(f.file(folder)).removeRecursively();
    QCOMPARE(ProgramFolder::layOut(f.path()), QString());
}

QStringList restoreFolders(const TempProgramFolder &f)
{
    return QDir(f.path()).entryList({".restore-*", "backup-before-restore-*"},
                                    QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class DataRestoreTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Refusals change nothing, so they all meet one folder.
    std::unique_ptr<TempProgramFolder> m_refusing;
    QByteArray m_valid;
    QByteArray m_mainDb;
    QByteArray m_skinDb;
    QString archivePath() const { return m_dir.filePath("data.tamsu-backup"); }

private slots:
    void initTestCase()
    {
        TempProgramFolder f;
        fill(f);
        QCOMPARE(DataBackup::create(f.path(), archivePath(), "1.0.0", QDateTime::currentDateTime())
                     .error,
                 QString());
        m_valid = bytesOf(archivePath());
        m_mainDb = bytesOf(f.file("db/Data.db"));
        m_skinDb = bytesOf(f.file("Skin/sdb.db"));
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
            const Database writer = Database::open(f.file("db/Data.db"));
            Transaction uncommitted(writer);
            writer.exec("DELETE FROM LuckList");
            made =
                DataBackup::create(f.path(), archivePath(), "1.0.0", QDateTime::currentDateTime());
        }
        QCOMPARE(made.error, QString());
        QCOMPARE(made.outside, QStringList({"/outside/x.png", "..\\..\\escape.png"}));
        QCOMPARE(made.missing, QStringList({"Photos\\gone.png"}));

        emptyOut(f);
        QVERIFY(allRows(f) != rows);
        const QByteArray emptiedMain = bytesOf(f.file("db/Data.db"));
        // A journal left beside the old database must not be played into the restored one.
        writeFile(f.file("db/Data.db-journal"), "stale");
        // Nor may a designer's unsaved work on the old design come back over the restored one.
        WorkingCopy::make(WorkingCopy::designPath(f.path()), WorkingCopy::workPath(f.path()));
        const QByteArray oldWork = bytesOf(f.file("Skin/sdb.tmp"));

        DataRestore restore(f.path());
        QCOMPARE(restore.prepare(archivePath()), QString());
        const QString kept = restore.keptFolderFor(QDateTime::currentDateTime());
        QCOMPARE(restore.apply(kept), QString());

        QCOMPARE(allRows(f), rows);
        for (const QString &path : {"Photos/JP1.png", "Photos/JP2.jpg", "Skin/Src/imgabc.png",
                                    "Skin/Src/bg.mp3", "Skin/Src/sys_bg.jpg"})
            QCOMPARE(bytesOf(f.file(path)), files.value(path));
        QCOMPARE(bytesOf(kept + "/db/Data.db"), emptiedMain);
        QCOMPARE(bytesOf(kept + "/db/Data.db-journal"), QByteArray("stale"));
        QVERIFY(!QFileInfo::exists(f.file("db/Data.db-journal")));
        QCOMPARE(bytesOf(kept + "/Skin/sdb.tmp"), oldWork);
        QVERIFY(!WorkingCopy::hasUnsavedWork(WorkingCopy::designPath(f.path()),
                                             WorkingCopy::workPath(f.path())));
        QCOMPARE(restoreFolders(f), QStringList({QFileInfo(kept).fileName()}));
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QString>("says");
        const QString foreign = "不是抽奖数据的备份文件";
        const QString damaged = "不完整或已损坏";
        const QString outside = "程序文件夹之外";
        QByteArray badMagic = m_valid;
        badMagic[0] = 'X';
        QByteArray badChecksum = m_valid;
        badChecksum[badChecksum.size() - 1] = char(badChecksum.back() ^ 0x55);
        const QPair<QString, QByteArray> main{"db/Data.db", m_mainDb};
        const QPair<QString, QByteArray> skin{"Skin/sdb.db", m_skinDb};

        QTest::newRow("empty file") << QByteArray() << foreign;
        QTest::newRow("zip file") << QByteArray("PK\x03\x04\x14\x00\x00\x00", 8) << foreign;
        QTest::newRow("bad magic") << badMagic << foreign;
        QTest::newRow("cut in the manifest") << m_valid.left(40) << damaged;
        QTest::newRow("truncated") << m_valid.chopped(1) << damaged;
        QTest::newRow("bytes behind") << m_valid + "x" << damaged;
        QTest::newRow("bad checksum") << badChecksum << "校验值不符";
        QTest::newRow("path escape") << handMadeArchive({main, skin, {"../x", "X"}}) << outside;
        QTest::newRow("absolute path") << handMadeArchive({main, skin, {"/tmp/x", "X"}}) << outside;
        QTest::newRow("backslash escape")
            << handMadeArchive({main, skin, {"..\\x", "X"}}) << outside;
        QTest::newRow("drive") << handMadeArchive({main, skin, {"C:/x", "X"}}) << outside;
        QTest::newRow("twice") << handMadeArchive({main, skin, main}) << "出现了两次";
        QTest::newRow("newer format") << handMadeArchive({main, skin}, 2) << "不受本程序支持";
        QTest::newRow("missing database entry")
            << handMadeArchive({main}) << "没有数据库 Skin/sdb.db";
        QTest::newRow("not a database")
            << handMadeArchive({main, {"Skin/sdb.db", "hello"}}) << "不是可用的数据库";
        QByteArray newer = m_mainDb;
        newer[63] = char(Schema::mainVersion + 1); // the header's user_version, big-endian
        QTest::newRow("database of a newer program")
            << handMadeArchive({{"db/Data.db", newer}, skin}) << "来自新版程序";
        QTest::newRow("database without its tables")
            << handMadeArchive({main, {"Skin/sdb.db", m_mainDb}}) << "缺少数据表 BasicSet";
    }
    // Each refusal names its cause and leaves the program folder exactly as it was.
    void refused()
    {
        QFETCH(QByteArray, archive);
        QFETCH(QString, says);
        const TempProgramFolder &f = *m_refusing;
        const QMap<QString, QByteArray> before = filesBelow(f.path());
        const QString file = m_dir.filePath("refused.tamsu-backup");
        writeFile(file, archive);

        DataRestore restore(f.path());
        const QString error = restore.prepare(file);
        QVERIFY2(error.contains(says), qPrintable(error));
        QVERIFY(!restore.apply(restore.keptFolderFor(QDateTime::currentDateTime())).isEmpty());
        QCOMPARE(filesBelow(f.path()), before);
        QVERIFY(restoreFolders(f).isEmpty());
        QVERIFY(!QFileInfo::exists(f.path() + "../x"));
    }

    void failedMidwayPutsOldBack_data()
    {
        QTest::addColumn<int>("failingMove");
        QTest::newRow("first move") << 1;
        QTest::newRow("old file moved aside, new one not in") << 2;
        QTest::newRow("several files swapped") << 6;
    }
    void failedMidwayPutsOldBack()
    {
        QFETCH(int, failingMove);
        TempProgramFolder f;
        writeFile(f.file("Photos/JP1.png"), "other picture");
        f.addPrize(7, "别的", 1, 1, {}, "Photos\\JP1.png");
        const QMap<QString, QByteArray> before = filesBelow(f.path());

        DataRestore restore(f.path());
        QCOMPARE(restore.prepare(archivePath()), QString());
        int moves = 0;
        restore.setMove([&](const QString &from, const QString &to) {
            return ++moves != failingMove && QFile::rename(from, to);
        });
        const QString kept = restore.keptFolderFor(QDateTime::currentDateTime());
        const QString error = restore.apply(kept);
        QVERIFY2(error.contains("当前数据保持不变"), qPrintable(error));
        QCOMPARE(moves, failingMove);
        QVERIFY(!QFileInfo::exists(kept));
        QCOMPARE(f.mainDb().query("SELECT ID FROM JPList").rows(), QList<QVariantList>({{7}}));
        QMap<QString, QByteArray> after = filesBelow(f.path());
        after.removeIf([](auto it) { return it.key().startsWith(".restore-"); });
        QCOMPARE(after, before);
    }
};

QTEST_GUILESS_MAIN(DataRestoreTest)
#include "tst_datarestore.moc"
