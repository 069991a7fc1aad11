/*
 * Tests the schema module and the database wrapper on real files in a temporary folder. It covers
 * the first rows of a new main and skin database, column names in any letter case, ids that keep
 * growing after a delete, and the refusal to overwrite, open or create files that are wrong. It
 * also covers record-set cursor marks, transactions, and upgrading a version-zero main file. Each
 * slot uses its own file name in m_dir, so no slot sees another's data. The static helpers build a
 * version-zero file and dump its shared columns, so an upgrade can be compared row for row.
 */
#include "data/database.h"
#include "data/dberror.h"
#include "data/schema.h"
#include "support/filebytes.h"
#include "support/versionzero.h"

#include <QFile>
#include <QtTest>

class SchemaTest : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole test object; QTemporaryDir removes it with its files when the
    // object is destroyed.
    QTemporaryDir m_dir;
    // QtTest runs every slot on the same object, so the folder persists across slots and each slot
    // must pick a name of its own.
    QString path(const QString &name) const { return m_dir.path() + "/" + name; }

private slots:
    void mainDbTablesAndFirstRows()
    {
        // The file must be created first: a later slot shows that Database::open on a missing file
        // throws instead of creating it.
        Schema::createMainDb(path("Data.db"));
        Database db = Database::open(path("Data.db"));
        // Other windows spell column names in other cases; all must reach the columns.
        db.exec("INSERT INTO jplist (id, jpName, JxName, jxnum, JXGroup, jpphoto, orderNum)"
                " VALUES (?, ?, ?, ?, ?, ?, ?)",
                {1, "电视", "恭喜", 3, 10, "", 1});
        db.exec("INSERT INTO userList (ID, JxID) VALUES (1, 1)");
        // The table is created as JPList and filled as jplist; the row arrives either way.
        RecordSet rs = db.query("SELECT * FROM JPList");
        // The column was written as jpName and is read as JPNAME, so text() finds columns
        // regardless of letter case.
        QCOMPARE(rs.text("JPNAME"), QString("电视"));
        QCOMPARE(rs.integer("jxgroup"), 10);
        // createMainDb seeds LuckPass with exactly one row, with isPassWord at 0.
        RecordSet pass = db.query("SELECT * FROM LuckPass");
        QCOMPARE(pass.recordCount(), 1);
        QCOMPARE(pass.integer("isPassWord"), 0);
    }

    void luckListIdsGrowAndAreNeverReused()
    {
        Schema::createMainDb(path("ids.db"));
        Database db = Database::open(path("ids.db"));
        for (int i = 0; i < 3; ++i)
            db.exec("INSERT INTO LuckList (jpID, jpTime) VALUES (?, ?)",
                    {i, "2026-12-12 10:00:00"});
        // After three inserts the ids are 1, 2 and 3; deleting the highest one and inserting again
        // gives 4, not 3, so the expected list is 1, 2, 4.
        db.exec("DELETE FROM LuckList WHERE ID = ?", {3});
        db.exec("INSERT INTO LuckList (jpID, jpTime) VALUES (?, ?)", {9, "2026-12-12 10:00:01"});
        RecordSet rs = db.query("SELECT ID FROM LuckList ORDER BY ID");
        QList<qint64> ids;
        for (; !rs.eof(); rs.moveNext())
            ids << rs.integer("id");
        QCOMPARE(ids, (QList<qint64>{1, 2, 4}));
    }

    void skinDbFirstRowsAndDefaults()
    {
        Schema::createSkinDb(path("sdb.db"));
        Database db = Database::open(path("sdb.db"));
        QCOMPARE(db.query("SELECT * FROM BasicSet").recordCount(), 1);
        QCOMPARE(db.query("SELECT * FROM LuckSpeed").recordCount(), 1);

        // The length filter keeps the elements a new file starts with; an element added later,
        // like the 20-character name below, falls outside it.
        RecordSet fixed =
            db.query("SELECT ObjName, ObjType FROM LuckSkin WHERE length(ObjName) <= 10");
        QSet<QString> kinds, names;
        for (; !fixed.eof(); fixed.moveNext()) {
            names << fixed.text("ObjName");
            kinds << fixed.text("ObjType");
        }
        QVERIFY(names.contains("txt_jpname"));
        QVERIFY(names.contains("txt_jxname"));
        // The starting elements use these four object types and no others.
        QCOMPARE(kinds, (QSet<QString>{"vbAddTxt", "vbAddImg", "vbAddJpBox", "vbAddToolbar"}));

        // An insert that names only some columns gets 0 for numbers and a visible element.
        db.exec("INSERT INTO LuckSkin (ObjName, ObjType, ImgPath) VALUES (?, ?, ?)",
                {"img_0123456789abcdef", "vbAddImg", "Skin\\Src\\x.png"});
        RecordSet added =
            db.query("SELECT * FROM LuckSkin WHERE ObjName = ?", {"img_0123456789abcdef"});
        // Only ImgPath, ObjName and ObjType were given; every other checked column comes from the
        // table's defaults.
        QCOMPARE(added.integer("isVisible"), 1);
        for (const char *column :
             {"ObjDepth", "ObjX", "ObjW", "ObjAlpha", "bgAlpha", "fSize", "SrcV"})
            QCOMPARE(added.value(column).toInt(), 0);
        // A second row with the same ObjName and no type is refused with DbError rather than
        // stored.
        QVERIFY_THROWS_EXCEPTION(DbError, db.exec("INSERT INTO LuckSkin (ObjName) VALUES (?)",
                                                  {"img_0123456789abcdef"}));
    }

    void existingFileIsNeverOverwritten()
    {
        QFile file(path("keep.db"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("precious");
        file.close();
        // createMainDb throws on a file that already exists, and the next lines show that the
        // bytes are unchanged.
        QVERIFY_THROWS_EXCEPTION(DbError, Schema::createMainDb(path("keep.db")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("precious"));
    }

    void brokenOrMissingFilesGiveClearErrors()
    {
        QFile file(path("corrupt.db"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' are not a database; open must throw a DbError whose text names the
        // file, and must not rewrite it.
        const QByteArray garbage(4096, 'x');
        file.write(garbage);
        file.close();
        try {
            Database::open(path("corrupt.db"));
            QFAIL("a corrupt file opened");
        } catch (const DbError &e) {
            QVERIFY(e.description().contains("corrupt.db"));
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), garbage);

        QVERIFY_THROWS_EXCEPTION(DbError, Database::open(path("missing.db")));
        // A failed open of a missing path must not leave an empty file behind.
        QVERIFY(!QFile::exists(path("missing.db")));
    }

    void recordSetMarks()
    {
        Schema::createMainDb(path("marks.db"));
        Database db = Database::open(path("marks.db"));
        RecordSet empty = db.query("SELECT * FROM JPList");
        // A result with no rows is at eof and bof at once, and reading a value from it throws
        // instead of giving a null.
        QVERIFY(empty.eof() && empty.bof());
        QCOMPARE(empty.recordCount(), 0);
        QVERIFY_THROWS_EXCEPTION(DbError, empty.value("ID"));

        db.exec("INSERT INTO JPList (ID, JPName) VALUES (1, NULL), (2, 'b')");
        RecordSet rs = db.query("SELECT * FROM JPList ORDER BY ID");
        QCOMPARE(rs.recordCount(), 2);
        QVERIFY(!rs.eof() && !rs.bof());
        // A NULL column reports isNull, and text() turns it into an empty QString rather than
        // throwing.
        QVERIFY(rs.isNull("jpname"));
        QCOMPARE(rs.text("jpname"), QString());
        rs.moveNext();
        QCOMPARE(rs.text("JPNAME"), QString("b"));
        rs.moveNext();
        QVERIFY(rs.eof());
        // Here the cursor is past the last row and the column does not exist; either makes value()
        // throw.
        QVERIFY_THROWS_EXCEPTION(DbError, rs.value("NoSuchColumn"));
    }

    void transactionRollsBackUnlessCommitted()
    {
        Schema::createMainDb(path("tx.db"));
        Database db = Database::open(path("tx.db"));
        {
            // The Transaction is destroyed at the closing brace without commit, so the insert is
            // rolled back and the count below is 0.
            Transaction tx(db);
            db.exec("INSERT INTO LuckList (jpID) VALUES (1)");
        }
        QCOMPARE(db.query("SELECT * FROM LuckList").recordCount(), 0);
        {
            Transaction tx(db);
            db.exec("INSERT INTO LuckList (jpID) VALUES (1)");
            // After commit, the end of scope keeps the row.
            tx.commit();
        }
        QCOMPARE(db.query("SELECT * FROM LuckList").recordCount(), 1);
    }

    // A file as made before the draw log existed: the same tables, no version.
    static void makeVersionZero(const QString &file)
    {
        // The current schema is built first and then taken down to version zero by the support
        // helper.
        Schema::createMainDb(file);
        Database db = Database::open(file);
        ::makeVersionZero(db);
        // One prize has a NULL JXName, and the password row is changed from its seed, so the dump
        // holds NULLs and values other than the defaults.
        db.exec("INSERT INTO JPList (ID, JXName, JXNum, JXGroup, JPName, OrderNum)"
                " VALUES (1, '恭喜', 2, 5, '电视', 1), (2, NULL, 0, 3, '冰箱', 2)");
        db.exec("INSERT INTO LuckList (jpID, jpTime) VALUES (1, '2026-01-02 10:00:00'),"
                " (2, '2026-01-02 10:05:00')");
        db.exec("UPDATE LuckPass SET isPassWord = 1, PassStr = 'abc'");
    }

    // A text snapshot of the four tables every version has, with one line per row and the values
    // ended by "|".
    static QString dump(const Database &db)
    {
        QString text;
        for (const char *table : {"JPList", "LuckList", "LuckPass", "UserList"}) {
            // The columns every version has.
            const QString columns = QString(table) == "LuckList" ? "ID, jpID, jpTime"
                                    : QString(table) == "JPList"
                                        ? "ID, JXName, JXNum, JXGroup, JPName, JPPhoto, OrderNum"
                                        : "*";
            // ORDER BY 1 sorts on the first listed column, so two dumps of the same data match
            // line for line.
            RecordSet rs = db.query(QString("SELECT %1 FROM %2 ORDER BY 1").arg(columns, table));
            for (const QVariantList &row : rs.rows()) {
                for (const QVariant &v : row)
                    text += v.toString() + "|";
                text += "\n";
            }
        }
        return text;
    }

    void upgradeKeepsEveryRowAndAddsTheDrawLog()
    {
        makeVersionZero(path("old.db"));
        Database db = Database::open(path("old.db"));
        const QString before = dump(db);
        // The same file reads as version 0 before the upgrade and as mainVersion after it.
        QCOMPARE(Schema::mainDbVersion(db), 0);
        Schema::upgradeMainDb(db);
        QCOMPARE(Schema::mainDbVersion(db), Schema::mainVersion);
        // The dump is unchanged, so no row or shared column was lost, and the new tables start
        // empty.
        QCOMPARE(dump(db), before);
        QCOMPARE(db.query("SELECT count(*) FROM DrawSession").value(0).toInt(), 0);
        QCOMPARE(db.query("SELECT count(*) FROM DrawLog").value(0).toInt(), 0);
        QCOMPARE(db.query("SELECT count(*) FROM PrizePhoto").value(0).toInt(), 0);
        // Opening it again changes nothing.
        Schema::upgradeMainDb(db);
        QCOMPARE(dump(db), before);
    }

    void failedUpgradeLeavesTheFileAsItWas()
    {
        makeVersionZero(path("half.db"));
        Database db = Database::open(path("half.db"));
        // A table in the way makes the second statement of the step fail.
        db.exec("CREATE TABLE DrawLog (x)");
        QVERIFY_THROWS_EXCEPTION(DbError, Schema::upgradeMainDb(db));
        // The version stays 0 and DrawSession is absent, so the statements before the failure were
        // undone as well.
        QCOMPARE(Schema::mainDbVersion(db), 0);
        QCOMPARE(db.query("SELECT count(*) FROM sqlite_master WHERE name = 'DrawSession'")
                     .value(0)
                     .toInt(),
                 0);
    }

    void newerFileIsRefusedUntouched()
    {
        Schema::createMainDb(path("new.db"));
        {
            Database db = Database::open(path("new.db"));
            // The file is marked one version newer; the closing brace closes the connection before
            // its bytes are read.
            db.exec(QString("PRAGMA user_version = %1").arg(Schema::mainVersion + 1));
        }
        const QByteArray bytes = bytesOf(path("new.db"));
        {
            Database db = Database::open(path("new.db"));
            try {
                Schema::upgradeMainDb(db);
                QFAIL("a newer file was accepted");
            } catch (const DbError &e) {
                QVERIFY(e.description().contains("new.db"));
                // The message names the file and carries the fixed Chinese text checked here, and
                // the bytes compared below show that nothing was written.
                QVERIFY(e.description().contains("新版程序"));
            }
        }
        QCOMPARE(bytesOf(path("new.db")), bytes);
    }
};

// No GUI is needed, so the test runs on a core application.
QTEST_GUILESS_MAIN(SchemaTest)
#include "tst_schema.moc"
