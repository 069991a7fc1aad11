/*
 * Tests the designer's working copy. make() copies the design database to a working file, save()
 * writes the working rows back into the design, and hasUnsavedWork() compares the two by content
 * rather than by bytes. Designer gives each test a folder whose copy is made and open,
 * FileSizeLimit imitates a full disk, and failureOf turns a thrown DbError into its text. A failed
 * save must leave both files' bytes untouched, and a failed make must leave no working file;
 * either error names the design path.
 */
#include "core/design/workingcopy.h"
#include "data/database.h"
#include "data/dberror.h"
#include "support/filebytes.h"
#include "support/tempprogramfolder.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace WorkingCopy;

namespace
{

// Returns the description of a DbError thrown by the action, or empty text when none is thrown;
// other exceptions pass through.
template <typename Action> QString failureOf(Action action)
{
    try {
        action();
    } catch (const DbError &e) {
        return e.description();
    }
    return {};
}

// Every row of the design's tables in a fixed order.
QList<QVariantList> allRows(const Database &db)
{
    QList<QVariantList> rows;
    // ORDER BY 1 sorts each table on its first column, so two databases compare row for row.
    for (const char *table : {"BasicSet", "LuckSpeed", "LuckSkin"})
        rows << db.query(QString("SELECT * FROM %1 ORDER BY 1").arg(table)).rows();
    return rows;
}

// A program folder with its working copy made and open.
struct Designer {
    TempProgramFolder folder;
    // These initializers use folder, which is declared first, so its path already exists when they
    // run.
    QString design = designPath(folder.path());
    QString work = workPath(folder.path());
    Database workDb;

    Designer()
    {
        // The copy is made before it is opened, because opening needs the working file.
        make(design, work);
        workDb = Database::open(work);
    }
    QStringList skinFiles() const
    {
        return QDir(folder.file("Skin")).entryList(QDir::Files, QDir::Name);
    }
    void moveTool(int x) const
    {
        workDb.exec("UPDATE LuckSkin SET ObjX = ? WHERE ObjName = ?", {x, "sst_tool"});
    }
};

// Holds every file this process writes to a few kilobytes, as a full disk would.
class FileSizeLimit
{
public:
    // Lowers only the soft limit. SIGXFSZ is ignored because by default a write past the limit
    // kills the process; ignored, the write fails with an error the save must handle.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // Puts back both the limit and the signal handler saved in the constructor.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

class WorkingCopyTest : public QObject
{
    Q_OBJECT

private slots:
    void saveKeepsEveryRow()
    {
        Designer d;
        QCOMPARE(allRows(d.workDb), allRows(d.folder.openSkinDb()));
        d.moveTool(77);
        d.workDb.exec("DELETE FROM LuckSkin WHERE ObjName = ?", {"txt_jxname"});
        // An object name with both quote kinds and text with an emoji must come back unchanged
        // after the save.
        d.workDb.exec("INSERT INTO LuckSkin (ObjName, ObjType, fTxt) VALUES (?, ?, ?)",
                      {"txt_added'\"0000001", "vbAddTxt", "🎉 欢迎"});
        d.workDb.exec("UPDATE BasicSet SET BgColor = ?", {"0x123456"});

        save(d.workDb, d.design);
        QCOMPARE(allRows(d.folder.openSkinDb()), allRows(d.workDb));
        // After a save, the Skin folder holds exactly these two files and nothing left over.
        QCOMPARE(d.skinFiles(), QStringList({"sdb.db", "sdb.tmp"}));

        // The working database stays open for more edits and the next save.
        d.moveTool(78);
        // The same open connection saves a second time with no reopening.
        save(d.workDb, d.design);
        QCOMPARE(allRows(d.folder.openSkinDb()), allRows(d.workDb));
    }

    void failedSaveKeepsTheDesign_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("read-only folder") << true;
        QTest::newRow("disk full while writing") << false;
    }
    void failedSaveKeepsTheDesign()
    {
        QFETCH(bool, readOnlyFolder);
        Designer d;
        d.moveTool(77);
        const QByteArray before = bytesOf(d.design);
        const QByteArray workBefore = bytesOf(d.work);
        const QString skin = d.folder.file("Skin");
        const auto permissions = QFile::permissions(skin);
        QString error;
        if (readOnlyFolder) {
            // Leaves the owner only read and enter rights. The probe write detects users, such as
            // root, whom permissions do not stop, and those runs are skipped.
            QFile::setPermissions(skin, QFile::ReadOwner | QFile::ExeOwner);
            QFile probe(skin + "/probe");
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QFile::setPermissions(skin, permissions);
                QSKIP("folder permissions do not bind this user");
            }
            error = failureOf([&] { save(d.workDb, d.design); });
            // Permissions are restored before any check, since a failed check returns early and
            // would leave the folder unremovable.
            QFile::setPermissions(skin, permissions);
        } else {
            // The limit covers only the save call and lifts when this scope ends.
            const FileSizeLimit limit(4096);
            error = failureOf([&] { save(d.workDb, d.design); });
        }
        QVERIFY2(error.contains(d.design), qPrintable(error));
        QCOMPARE(bytesOf(d.design), before);
        QCOMPARE(bytesOf(d.work), workBefore);
        QCOMPARE(d.skinFiles(), QStringList({"sdb.db", "sdb.tmp"}));
        // The unsaved edit of 77 is still in the working database after the failed save.
        QCOMPARE(d.workDb.query("SELECT ObjX FROM LuckSkin WHERE ObjName = ?", {"sst_tool"})
                     .integer("ObjX"),
                 77);
    }

    void makeNamesTheDesign_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Empty content means the design file is never written, so it is missing.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a database") << QByteArray(5000, 'x');
    }
    void makeNamesTheDesign()
    {
        QFETCH(QByteArray, content);
        TempProgramFolder folder;
        const QString design = folder.file("Skin/other.db");
        if (!content.isEmpty())
            writeFile(design, content);
        const QString work = workPath(folder.path());
        const QString error = failureOf([&] { make(design, work); });
        QVERIFY2(error.contains(design), qPrintable(error));
        // A failed make leaves neither the working file nor its sidecar.
        QVERIFY(!QFile::exists(work));
        QVERIFY(!QFile::exists(sidecarPath(work)));
    }

    // A kill while SQLite was writing leaves a half-written file beside the target.
    void staleSidecarsDoNotStopTheCopies()
    {
        TempProgramFolder folder;
        const QString design = designPath(folder.path());
        const QString work = workPath(folder.path());
        // Stale sidecars beside both files must not stop make or save, and both are gone
        // afterwards.
        writeFile(sidecarPath(design), "half a database");
        writeFile(sidecarPath(work), "half a database");
        make(design, work);
        const Database workDb = Database::open(work);
        workDb.exec("UPDATE LuckSpeed SET Speed = ?", {9});
        save(workDb, design);
        QCOMPARE(folder.openSkinDb().query("SELECT Speed FROM LuckSpeed").integer("Speed"), 9);
        QVERIFY(!QFile::exists(sidecarPath(design)));
        QVERIFY(!QFile::exists(sidecarPath(work)));
    }

    void hasUnsavedWork()
    {
        TempProgramFolder folder;
        const QString design = designPath(folder.path());
        const QString work = workPath(folder.path());
        QVERIFY(!WorkingCopy::hasUnsavedWork(design, work));
        writeFile(work, QByteArray(5000, 'x'));
        // A working file that is not a database counts as no unsaved work.
        QVERIFY(!WorkingCopy::hasUnsavedWork(design, work));

        make(design, work);
        QVERIFY(!WorkingCopy::hasUnsavedWork(design, work));
        const Database workDb = Database::open(work);
        const auto setTitle = [&](const QString &text) {
            workDb.exec("UPDATE LuckSkin SET fTxt = ? WHERE ObjName = ?",
                        {text, "txt_defaulttitle0001"});
        };
        setTitle("新标题");
        QVERIFY(WorkingCopy::hasUnsavedWork(design, work));
        // The same rows again: the files' bytes may differ, their content does not.
        setTitle("幸运大抽奖");
        // Setting the design's own title again reads as no unsaved work.
        QVERIFY(!WorkingCopy::hasUnsavedWork(design, work));
        workDb.exec("INSERT INTO LuckSpeed (Speed) VALUES (?)", {1});
        QVERIFY(WorkingCopy::hasUnsavedWork(design, work));
    }
};

QTEST_GUILESS_MAIN(WorkingCopyTest)
#include "tst_workingcopy.moc"
