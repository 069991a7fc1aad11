/*
 * ProgramFolder's choice of the folder a run works in is tested against an installed layout that
 * is built afresh for each test in a temporary root: a bin folder beside a read-only template
 * written by ProgramFolder::layOut. The Home guard points HOME at a per-user folder under that
 * root and clears XDG_DATA_HOME, so QStandardPaths resolves the data location there, and it puts
 * both back when it goes out of scope. Tests call choose and check whether it copies the template
 * to a writable per-user folder, keeps that folder on later runs, or returns the given folder
 * untouched. The last test checks where shippedPage finds the help pages.
 */
#include "core/files/programfolder.h"
#include "data/database.h"
#include "support/filebytes.h"

#include <QDirIterator>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace
{

// Makes QStandardPaths answer for another user's home while alive.
class Home
{
public:
    // Saves both variables before changing them; qgetenv gives an empty array for a variable that
    // is unset.
    explicit Home(const QString &path)
        : m_home(qgetenv("HOME")), m_dataHome(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("HOME", path.toLocal8Bit());
        // With XDG_DATA_HOME unset, the data location is derived from HOME, which is why the tests
        // expect the user folder under <home>/.local/share.
        qunsetenv("XDG_DATA_HOME");
    }
    ~Home()
    {
        qputenv("HOME", m_home);
        // Only a non-empty saved XDG_DATA_HOME is put back, so one that was unset stays unset
        // after the guard.
        if (!m_dataHome.isEmpty())
            qputenv("XDG_DATA_HOME", m_dataHome);
    }

private:
    QByteArray m_home;
    QByteArray m_dataHome;
};

// Clears write permission from every file in the tree, subfolders included, so a copy made by
// choose is writable only if choose sets that itself; folders keep their permissions, so tests can
// still remove and add template files.
void makeReadOnly(const QString &folder)
{
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        QFile::setPermissions(it.next(), QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                             QFileDevice::ReadOther);
}

} // namespace

class ProgramFolderTest : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so init can replace it before each test; the old QTemporaryDir is destroyed
    // and, with its default auto-removal, its folder goes with it.
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_bin;
    QString m_template;

private slots:
    // An installed copy: <prefix>/bin beside a read-only template in <prefix>/share/tamsu-draw.
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        m_bin = m_root->path() + "/prefix/bin";
        m_template = m_root->path() + "/prefix/share/tamsu-draw";
        QVERIFY(QDir().mkpath(m_bin));
        // layOut is taken as succeeding when it returns an empty string.
        QCOMPARE(ProgramFolder::layOut(m_template), QString());
        // A marker only the template has, so finding it in a user folder shows that folder was
        // copied from the template.
        writeFile(m_template + "/Photos/Extra.jpg", "template picture");
        makeReadOnly(m_template);
    }

    void installedCopyMakesWritableUserFolder()
    {
        Home home(m_root->path() + "/alice");
        QString error;
        const QString chosen = ProgramFolder::choose(m_bin, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(chosen, m_root->path() + "/alice/.local/share/tamsu-draw");
        QCOMPARE(bytesOf(chosen + "/Photos/Extra.jpg"), QByteArray("template picture"));
        // Compared byte for byte, so copying must leave the database unchanged.
        QCOMPARE(bytesOf(chosen + "/db/Data.db"), bytesOf(m_template + "/db/Data.db"));
        // Every copied file must be owner-writable, although init made each template file
        // read-only.
        QDirIterator it(chosen, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QVERIFY2(QFile::permissions(file) & QFileDevice::WriteOwner, qPrintable(file));
        }
    }

    // A newer template leaves one user's data alone; another user starts from the new one.
    void userDataIsKeptAndSeparate()
    {
        QString error;
        // Each Home lives in its own block, so HOME is put back before the database is touched and
        // before the next guard.
        QString alice;
        {
            Home home(m_root->path() + "/alice");
            alice = ProgramFolder::choose(m_bin, &error);
        }
        {
            // In a block of its own, so db is gone before the file's bytes are read.
            Database db = Database::open(alice + "/db/Data.db");
            db.exec("INSERT INTO LuckPass (isPassWord, PassStr) VALUES (?, ?)", {1, "alice"});
        }
        const QByteArray aliceData = bytesOf(alice + "/db/Data.db");

        // The template changes as a newer one would: one file removed, one added.
        QFile::remove(m_template + "/Photos/Extra.jpg");
        writeFile(m_template + "/Photos/Newer.jpg", {});
        {
            Home home(m_root->path() + "/alice");
            // A second run for the same home returns the existing folder, and the checks below
            // show it copies nothing over it.
            QCOMPARE(ProgramFolder::choose(m_bin, &error), alice);
        }
        QCOMPARE(bytesOf(alice + "/db/Data.db"), aliceData);
        QVERIFY(QFile::exists(alice + "/Photos/Extra.jpg"));
        QVERIFY(!QFile::exists(alice + "/Photos/Newer.jpg"));

        Home home(m_root->path() + "/bob");
        const QString bob = ProgramFolder::choose(m_bin, &error);
        QVERIFY(bob != alice);
        QVERIFY(QFile::exists(bob + "/Photos/Newer.jpg"));
        QCOMPARE(bytesOf(bob + "/db/Data.db"), bytesOf(m_template + "/db/Data.db"));
        // Shows the insert changed the first user's database, so the equal bytes checked earlier
        // are not just two fresh copies.
        QVERIFY(bytesOf(bob + "/db/Data.db") != aliceData);
    }

    // Anywhere else the executable's folder is the program folder, whatever it holds.
    void otherFoldersAreUsedAsTheyAre_data()
    {
        QTest::addColumn<QString>("executable");
        // The template folder itself, already holding files from init, stands in for a build
        // folder.
        QTest::newRow("build folder") << "prefix/share/tamsu-draw";
        QTest::newRow("bin without template") << "other/bin";
        QTest::newRow("empty folder") << "empty";
    }
    void otherFoldersAreUsedAsTheyAre()
    {
        QFETCH(QString, executable);
        const QString folder = m_root->path() + '/' + executable;
        QVERIFY(QDir().mkpath(folder));
        Home home(m_root->path() + "/carol");
        QString error;
        QCOMPARE(ProgramFolder::choose(folder, &error), folder);
        QVERIFY(error.isEmpty());
        // No user folder was made under the fake home.
        QVERIFY(!QFileInfo::exists(m_root->path() + "/carol"));
        // Folders that started empty are still empty; only the template folder holds anything.
        QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty(),
                 executable != "prefix/share/tamsu-draw");
    }

    // The help and the page it links to are read from the program folder: the build's own,
    // an installed copy's user folder, or, should the files be gone, the program itself.
    void shippedPagesAreFound_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("build tree") << "build";
        QTest::newRow("installed") << "installed";
        QTest::newRow("files removed") << "removed";
    }
    void shippedPagesAreFound()
    {
        // "build" and "removed" lay out a fresh folder with layOut; "installed" uses the user
        // folder that choose makes; "removed" then deletes each page before asking for it.
        QFETCH(QString, where);
        Home home(m_root->path() + "/dave");
        QString folder = m_root->path() + "/build/out";
        if (where == "installed") {
            QString error;
            folder = ProgramFolder::choose(m_bin, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        } else {
            QCOMPARE(ProgramFolder::layOut(folder), QString());
        }
        for (const QString &page : {ProgramFolder::helpFile, ProgramFolder::proofFormatFile}) {
            if (where == "removed")
                QVERIFY(QFile::remove(folder + '/' + page));
            const QUrl url = ProgramFolder::shippedPage(folder + '/', page);
            // A URL that is not a local file is opened as a Qt resource, by putting ':' before its
            // path.
            QFile file(url.isLocalFile() ? url.toLocalFile() : ':' + url.path());
            // The page must come from the resources only when the file on disk is gone.
            QCOMPARE(url.isLocalFile(), where != "removed");
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(url.toString()));
            const QByteArray text = file.readAll();
            QVERIFY(text.contains("<title>Tamsu商场抽奖"));
            // The help page must link to the format page by a relative name.
            if (page == ProgramFolder::helpFile)
                QVERIFY(text.contains("href=\"proof-format.html\""));
        }
    }
};

QTEST_GUILESS_MAIN(ProgramFolderTest)
#include "tst_programfolder.moc"
