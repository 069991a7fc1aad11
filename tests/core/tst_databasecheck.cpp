/*
 * Tests how a database file is judged. problemOf maps the exists, readable, writable and
 * folder-writable flags to one problem. canCreate is expected only for a missing file in a
 * writable folder, and describe names both the file and its folder. stateOf reads those flags from
 * real files, and writeProblem reports whether a write can be made now.
 */
#include "core/store/databasecheck.h"
#include "data/database.h"
#include "data/schema.h"

#include <QtTest>

#include <unistd.h>

using DatabaseCheck::FileState;
using DatabaseCheck::Problem;

Q_DECLARE_METATYPE(DatabaseCheck::Problem)

class DatabaseCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void decision_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<bool>("creatable");
        QTest::newRow("usable") << true << true << true << true << Problem::None << false;
        QTest::newRow("missing") << false << false << false << true << Problem::Missing << true;
        QTest::newRow("missing, read-only folder")
            << false << false << false << false << Problem::Missing << false;
        QTest::newRow("unreadable")
            << true << false << true << true << Problem::Unreadable << false;
        QTest::newRow("read-only") << true << true << false << true << Problem::ReadOnly << false;
        QTest::newRow("read-only folder")
            << true << true << true << false << Problem::FolderReadOnly << false;
    }
    void decision()
    {
        QFETCH(bool, exists);
        QFETCH(bool, readable);
        QFETCH(bool, writable);
        QFETCH(bool, folderWritable);
        const FileState state{exists, readable, writable, folderWritable};
        // QTEST compares against the column of that name in the current data row.
        QTEST(DatabaseCheck::problemOf(state), "problem");
        QTEST(DatabaseCheck::canCreate(state), "creatable");
        const QString text =
            DatabaseCheck::describe(DatabaseCheck::problemOf(state), "/data/tamsu/db/Data.db");
        // A description appears exactly when there is a problem, and it quotes both the file and
        // its folder.
        QCOMPARE(text.isEmpty(), DatabaseCheck::problemOf(state) == Problem::None);
        if (!text.isEmpty()) {
            QVERIFY(text.contains("\"/data/tamsu/db/Data.db\""));
            QVERIFY(text.contains("\"/data/tamsu/db\""));
        }
    }

    void stateOfRealFiles()
    {
        QTemporaryDir dir;
        const QString file = dir.path() + "/db/Data.db";
        const FileState missing = DatabaseCheck::stateOf(file);
        // Even before the db folder exists, the missing file counts as creatable.
        QVERIFY(!missing.exists);
        QVERIFY(missing.folderWritable);
        QVERIFY(DatabaseCheck::canCreate(missing));
        QVERIFY(QDir().mkpath(dir.path() + "/db"));
        Schema::createMainDb(file);
        QCOMPARE(DatabaseCheck::problemOf(DatabaseCheck::stateOf(file)), Problem::None);
        // Root ignores file modes, so the permission checks below would not hold and are skipped.
        if (geteuid() == 0)
            QSKIP("file modes do not stop root from writing");
        // An owner-read-only mode must give ReadOnly, and an owner-write-only mode must give
        // Unreadable.
        QFile::setPermissions(file, QFileDevice::ReadOwner);
        QCOMPARE(DatabaseCheck::problemOf(DatabaseCheck::stateOf(file)), Problem::ReadOnly);
        QFile::setPermissions(file, QFileDevice::WriteOwner);
        QCOMPARE(DatabaseCheck::problemOf(DatabaseCheck::stateOf(file)), Problem::Unreadable);
    }

    // The write test leaves nothing behind, and fails while another connection holds the file.
    void writeProblem()
    {
        QTemporaryDir dir;
        const QString file = dir.path() + "/Data.db";
        Schema::createMainDb(file);
        const Database db = Database::open(file);
        const auto tables = [&] {
            // Counting sqlite_master entries shows whether the write test left a table behind.
            return db.query("SELECT count(*) AS n FROM sqlite_master").integer("n");
        };
        const qint64 before = tables();
        QCOMPARE(DatabaseCheck::writeProblem(db), QString());
        QCOMPARE(tables(), before);

        const Database other = Database::open(file);
        // An exclusive transaction on a second connection blocks writes, so the check must report
        // a problem until that transaction is rolled back.
        other.exec("BEGIN EXCLUSIVE");
        QVERIFY(!DatabaseCheck::writeProblem(db).isEmpty());
        other.exec("ROLLBACK");
        QCOMPARE(DatabaseCheck::writeProblem(db), QString());
    }
};

QTEST_GUILESS_MAIN(DatabaseCheckTest)
#include "tst_databasecheck.moc"
