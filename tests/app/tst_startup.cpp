/*
 * Tests Startup::run and the single-instance lock on a laid-out program folder. Each startup test
 * prepares a folder and a database state, runs startup into a frmMain with scripted message boxes,
 * and checks four things: the return value, the messages shown, the shared session, and whether
 * files on disk changed. Because the session is shared by all tests, cleanup closes its main
 * database after each one. The lock tests call claimSingleInstance on their own temporary folders
 * and check which claims get the lock.
 */
#include "app/frmmain.h"
#include "app/startup.h"
#include "core/files/programfolder.h"
#include "data/schema.h"
#include "support/filebytes.h"
#include "support/scripteddialogs.h"
#include "support/versionzero.h"
#include "ui/session.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <unistd.h>

class StartupTest : public QObject
{
    Q_OBJECT

private:
    // A laid-out program folder in a fresh temporary directory.
    static QString newFolder(QTemporaryDir &dir)
    {
        // qFatal ends the whole run, since no later check means anything without a laid-out
        // folder.
        const QString error = ProgramFolder::layOut(dir.path());
        if (!error.isEmpty())
            qFatal("%s", qPrintable(error));
        return dir.path();
    }

private slots:
    void cleanup() { session().MainDb.close(); }

    void startsAndFixesTheContext()
    {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        frmMain window;
        // On a fresh folder startup shows no message. It sets AppPath with a trailing slash, puts
        // the stage movie under sys, sizes the window and applies a style sheet.
        QVERIFY(Startup::run(window, newFolder(dir)));
        QVERIFY(dialogs.shown.isEmpty());
        const Session &c = session();
        QCOMPARE(c.AppPath, dir.path() + "/");
        QVERIFY(c.MainDb.isOpen());
        QVERIFY(c.StageMovie.startsWith(c.AppPath + "sys/"));
        QVERIFY(QFile::exists(c.StageMovie));
        QVERIFY(QFile::exists(c.DesignMovie));
        QVERIFY(!c.PasswordEnabled);
        QCOMPARE(window.size(), QSize(Startup::mainWidth, Startup::mainHeight));
        QVERIFY(!qApp->styleSheet().isEmpty());
    }

    void passwordState_data()
    {
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("digest");
        // With no row the password is off and the digest empty. Any nonzero flag turns it on, for
        // example 5. The stored text is trimmed before it becomes the digest, so the padded value
        // becomes its 16 characters alone. With flag 0 the digest is still loaded.
        QTest::newRow("no row") << false << 0 << "" << false << "";
        QTest::newRow("off") << true << 0 << "abc" << false << "abc";
        QTest::newRow("on, trimmed")
            << true << 1 << "  0123456789abcdef " << true << "0123456789abcdef";
        QTest::newRow("any other flag is on") << true << 5 << "x" << true << "x";
    }
    void passwordState()
    {
        QFETCH(bool, hasRow);
        QFETCH(int, flag);
        QFETCH(QString, stored);
        QTemporaryDir dir;
        const QString folder = newFolder(dir);
        {
            // The database is opened in its own scope, so it is closed before startup opens the
            // same file.
            Database db = Database::open(folder + "/db/Data.db");
            db.exec("DELETE FROM LuckPass");
            if (hasRow)
                db.exec("INSERT INTO LuckPass (isPassWord, PassStr) VALUES (?, ?)", {flag, stored});
        }
        ScriptedDialogs dialogs;
        frmMain window;
        QVERIFY(Startup::run(window, folder));
        // QTEST compares these against the enabled and digest columns of the current row.
        QTEST(session().PasswordEnabled, "enabled");
        QTEST(session().PasswordDigest, "digest");
    }

    void missingSkinEndsWithItsMessage()
    {
        QTemporaryDir dir;
        const QString folder = newFolder(dir);
        QFile::remove(folder + "/" + ProgramFolder::skinFile);
        ScriptedDialogs dialogs;
        frmMain window;
        QVERIFY(!Startup::run(window, folder));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().title, QString("警告"));
        QCOMPARE(dialogs.lastText(), Startup::missingSkinMessage());
    }

    void corruptMainDbIsReportedAndKept()
    {
        QTemporaryDir dir;
        const QString folder = newFolder(dir);
        const QString dbPath = folder + "/db/Data.db";
        QFile::remove(dbPath);
        QFile file(dbPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Filler bytes that do not form a database. The test later reads the file back, so startup
        // must neither replace nor repair a main database it cannot open.
        const QByteArray garbage(2048, '\x5a');
        file.write(garbage);
        file.close();

        ScriptedDialogs dialogs;
        frmMain window;
        QVERIFY(!Startup::run(window, folder));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().title, QString("错误"));
        QVERIFY(dialogs.lastText().startsWith(Startup::failurePrefix()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), garbage);
    }

    // A database from before the draw log is brought up to date as the program starts; one
    // from a newer program is refused with a clear message and left as it is.
    void mainDbVersion_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("starts");
        QTest::newRow("older") << 0 << true;
        // One past the version the program knows, so it stands for a newer program.
        QTest::newRow("newer") << Schema::mainVersion + 1 << false;
    }
    void mainDbVersion()
    {
        QFETCH(int, version);
        QFETCH(bool, starts);
        QTemporaryDir dir;
        const QString folder = newFolder(dir);
        const QString dbPath = folder + "/db/Data.db";
        {
            Database db = Database::open(dbPath);
            if (version == 0)
                makeVersionZero(db);
            db.exec(QString("PRAGMA user_version = %1").arg(version));
            // A draw-log row written before startup shows whether the upgrade keeps existing data;
            // its count must stay 1.
            db.exec("INSERT INTO LuckList (jpID, jpTime) VALUES (1, '2026-01-01 10:00:00')");
        }
        // A byte snapshot, so a refused newer file can be checked as untouched.
        const QByteArray before = bytesOf(dbPath);

        ScriptedDialogs dialogs;
        frmMain window;
        QCOMPARE(Startup::run(window, folder), starts);
        if (starts) {
            QVERIFY(dialogs.shown.isEmpty());
            QCOMPARE(Schema::mainDbVersion(session().MainDb), Schema::mainVersion);
            QCOMPARE(session().MainDb.query("SELECT count(*) FROM LuckList").value(0).toInt(), 1);
            return;
        }
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().title, QString("错误"));
        QVERIFY2(dialogs.lastText().startsWith(Startup::failurePrefix()) &&
                     dialogs.lastText().contains("新版程序"),
                 qPrintable(dialogs.lastText()));
        QCOMPARE(bytesOf(dbPath), before);
    }

    // A missing database is named with its folder; the user makes a new one or quits.
    void missingMainDb_data()
    {
        QTest::addColumn<bool>("emptyFolder");
        QTest::addColumn<int>("answer");
        QTest::newRow("create") << false << int(QMessageBox::Yes);
        QTest::newRow("quit") << false << int(QMessageBox::No);
        QTest::newRow("empty folder, create") << true << int(QMessageBox::Yes);
    }
    void missingMainDb()
    {
        QFETCH(bool, emptyFolder);
        QFETCH(int, answer);
        QTemporaryDir dir;
        // The empty-folder row skips layOut, so startup also meets a folder that has no db
        // subfolder.
        const QString folder = emptyFolder ? dir.path() : newFolder(dir);
        const QString dbPath = folder + "/db/Data.db";
        QFile::remove(dbPath);
        ScriptedDialogs dialogs;
        dialogs.answers.enqueue(QMessageBox::StandardButton(answer));
        frmMain window;
        // Yes creates the database and startup goes on. No quits, and no file is made.
        QCOMPARE(Startup::run(window, folder), answer == QMessageBox::Yes);
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.lastText().contains(QDir::toNativeSeparators(dbPath)));
        QVERIFY(dialogs.lastText().contains(QDir::toNativeSeparators(folder + "/db")));
        QCOMPARE(QFile::exists(dbPath), answer == QMessageBox::Yes);
        if (answer == QMessageBox::Yes) {
            QVERIFY(session().MainDb.isOpen());
            // Writing a row shows that the new database has the LuckPass table and accepts writes.
            session().MainDb.exec("INSERT INTO LuckPass (isPassWord, PassStr) VALUES (?, ?)",
                                  {0, ""});
        }
    }

    // Started on a database it cannot write, the program says so at once and makes nothing.
    void readOnlyMainDb_data()
    {
        QTest::addColumn<QString>("locked");
        QTest::newRow("read-only file") << "db/Data.db";
        QTest::newRow("read-only folder") << "db";
    }
    void readOnlyMainDb()
    {
        if (geteuid() == 0)
            QSKIP("file modes do not stop root from writing");
        QFETCH(QString, locked);
        QTemporaryDir dir;
        const QString folder = newFolder(dir);
        const QString dbPath = folder + "/db/Data.db";
        const QByteArray before = bytesOf(dbPath);
        const QString target = folder + '/' + locked;
        const auto mode = QFile::permissions(target);
        const auto writes = QFileDevice::WriteOwner | QFileDevice::WriteUser |
                            QFileDevice::WriteGroup | QFileDevice::WriteOther;
        // Every write bit is cleared from the file or folder, so that neither the database nor
        // anything beside it can be written.
        QFile::setPermissions(target, mode & ~writes);
        ScriptedDialogs dialogs;
        frmMain window;
        const bool started = Startup::run(window, folder);
        // Permissions are restored before any check, because a failing QVERIFY returns at once and
        // the temporary folder must still be removable.
        QFile::setPermissions(target, mode);
        QVERIFY(!started);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().icon, QMessageBox::Critical);
        QVERIFY(dialogs.lastText().contains(QDir::toNativeSeparators(dbPath)));
        // The refused start leaves the database bytes exactly as they were.
        QCOMPARE(bytesOf(dbPath), before);
    }

    void secondInstanceIsRefused()
    {
        QTemporaryDir dir;
        // The returned lock holds for as long as it lives. A second claim on the same folder
        // fails, and resetting the first claim frees the lock.
        auto first = Startup::claimSingleInstance(dir.path());
        QVERIFY(first);
        QVERIFY(!Startup::claimSingleInstance(dir.path()));
        first.reset();
        QVERIFY(Startup::claimSingleInstance(dir.path()));
    }

    // A lock folder that is missing is made; one that cannot hold a lock lets the program run.
    void lockFolderThatCannotHoldTheLock_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("held");
        QTest::newRow("missing folder") << "missing/runtime" << true;
        // A path below a plain file cannot be made. A lock object is still returned, unlocked, so
        // the program runs anyway.
        QTest::newRow("under a file") << "plain.txt/runtime" << false;
    }
    void lockFolderThatCannotHoldTheLock()
    {
        QFETCH(QString, folder);
        QFETCH(bool, held);
        QTemporaryDir dir;
        QFile plain(dir.path() + "/plain.txt");
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const auto lock = Startup::claimSingleInstance(dir.path() + '/' + folder);
        QVERIFY(lock);
        QCOMPARE(lock->isLocked(), held);
        // Only a held lock blocks a second claim.
        if (held)
            QVERIFY(!Startup::claimSingleInstance(dir.path() + '/' + folder));
    }

    void crashedInstanceDoesNotBlock()
    {
        QTemporaryDir dir;
        // A lock left by a process that no longer exists.
        QFile stale(dir.path() + "/tamsu-draw.lock");
        QVERIFY(stale.open(QIODevice::WriteOnly));
        // The lines give a pid, the program name and this machine's host name, so the pid alone is
        // what makes the lock stale.
        stale.write("999999999\ntamsu-draw\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        stale.close();
        QVERIFY(Startup::claimSingleInstance(dir.path()));
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
