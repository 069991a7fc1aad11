#include "core/design/designfiles.h"
#include "core/files/storedpath.h"
#include "support/filebytes.h"

#include <QtTest>

namespace
{

// A Skin/Src folder with a deleted element's picture, an added copy and a replaced
// background ("bg.jpg" new, "bak_bg.jpg" the old one), listed by their stored paths.
struct Session {
    QTemporaryDir dir;
    QString app = dir.path() + "/";
    QString src = app + "Skin/Src/";
    QString deleted = src + "deleted.png";
    QString added = src + "added.png";
    QString background = src + "bg.jpg";
    QString backup = src + "bak_bg.jpg";
    DesignFiles files{app};

    Session()
    {
        QDir().mkpath(src);
        for (const QString &path : {deleted, added, background})
            writeFile(path, "new");
        writeFile(backup, "old");
        files.addDeleteOnSave("Skin\\Src\\deleted.png");
        files.addDeleteOnDiscard("Skin/Src/added.png");
        files.setBackgroundBackup("Skin\\Src\\bak_bg.jpg");
    }
};

// A file outside the program folder that no stored path may reach.
struct Victim {
    QTemporaryDir outside;
    QString path = outside.filePath("victim.txt");
    QString backup = outside.filePath("bak_victim.txt");

    Victim()
    {
        writeFile(path, "precious");
        writeFile(backup, "hostile");
    }
    bool whole() const { return bytesOf(path) == "precious" && bytesOf(backup) == "hostile"; }
    // The victim's path as seen from the program's Skin/Src folder, with "\".
    QString fromSkinSrc(const QString &app, const QString &name) const
    {
        return QDir(app + "Skin/Src").relativeFilePath(outside.filePath(name)).replace('/', '\\');
    }
};

} // namespace

class DesignFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void commitSaveDeletesWhatTheDesignDropped()
    {
        Session s;
        QVERIFY(s.files.commitSave().isEmpty());
        QVERIFY(!QFile::exists(s.deleted));
        QVERIFY(!QFile::exists(s.backup));
        QCOMPARE(bytesOf(s.added), QByteArray("new"));
        QCOMPARE(bytesOf(s.background), QByteArray("new"));
        QVERIFY(s.files.isEmpty());
    }

    void discardPutsTheOldFilesBack()
    {
        Session s;
        QVERIFY(s.files.discard().isEmpty());
        QVERIFY(!QFile::exists(s.added));
        QVERIFY(!QFile::exists(s.backup));
        QCOMPARE(bytesOf(s.deleted), QByteArray("new"));
        QCOMPARE(bytesOf(s.background), QByteArray("old"));
        QVERIFY(s.files.isEmpty());
    }

    void clearTouchesNoFile()
    {
        Session s;
        s.files.clear();
        QVERIFY(s.files.isEmpty());
        QVERIFY(s.files.commitSave().isEmpty());
        QVERIFY(s.files.discard().isEmpty());
        for (const QString &path : {s.deleted, s.added, s.background, s.backup})
            QVERIFY(QFile::exists(path));
    }

    // Every change is in the journal at once: lists taken up from it are the same, and a
    // session's end removes it.
    void journalHoldsEveryChange()
    {
        Session s;
        s.files.beginSave();
        DesignFiles resumed(s.app);
        QCOMPARE(resumed.resume(), QStringList());
        QCOMPARE(resumed.deleteOnSave(), s.files.deleteOnSave());
        QCOMPARE(resumed.deleteOnDiscard(), s.files.deleteOnDiscard());
        QCOMPARE(resumed.backgroundBackup(), s.files.backgroundBackup());
        QVERIFY(resumed.saving());
        s.files.cancelSave();
        s.files.removeDeleteOnSave("Skin\\Src\\deleted.png");
        QCOMPARE(resumed.resume(), QStringList());
        QVERIFY(!resumed.saving());
        QVERIFY(resumed.deleteOnSave().isEmpty());
        QVERIFY(s.files.commitSave().isEmpty());
        QVERIFY(!QFile::exists(DesignJournal::path(s.app)));
    }

    // Both spellings of a path are one entry, so an undone deletion takes it off again.
    void spellingsAreOneEntry()
    {
        Session s;
        s.files.addDeleteOnSave("Skin/Src/deleted.png");
        QCOMPARE(s.files.deleteOnSave(), QStringList{"Skin\\Src\\deleted.png"});
        QCOMPARE(s.files.deleteOnDiscard(), QStringList{"Skin\\Src\\added.png"});
        s.files.removeDeleteOnSave(" Skin/Src\\deleted.png ");
        QVERIFY(s.files.deleteOnSave().isEmpty());
    }

    // Only the file name loses its "bak_"; a folder of that name keeps it.
    void originalOfBackup_data()
    {
        QTest::addColumn<QString>("backup");
        QTest::addColumn<QString>("original");
        QTest::newRow("stored") << "Skin\\Src\\bak_bg.jpg"
                                << "Skin\\Src\\bg.jpg";
        QTest::newRow("slashes") << "Skin/Src/bak_bg.jpg"
                                 << "Skin/Src/bg.jpg";
        QTest::newRow("folder named bak") << "bak_x\\bak_bg.jpg"
                                          << "bak_x\\bg.jpg";
        QTest::newRow("no backup name") << "Skin\\Src\\bg.jpg"
                                        << "";
    }
    void originalOfBackup()
    {
        QFETCH(QString, backup);
        QFETCH(QString, original);
        QCOMPARE(DesignFiles::originalOfBackup(backup), original);
    }

    // Entries without "." and entries already gone are passed over, folders too; a missing
    // backup restores nothing.
    void onlyExistingFilesAreDeleted()
    {
        QTemporaryDir dir;
        const QString app = dir.path() + "/";
        const QString noDot = app + "Skin/Src/picture";
        const QString folder = app + "Skin/Src/pictures.d";
        writeFile(noDot, "x");
        QDir().mkpath(folder);
        for (bool save : {true, false}) {
            DesignFiles files(app);
            for (const QString &stored :
                 {"Skin\\Src\\picture", "Skin\\Src\\pictures.d", "Skin\\Src\\gone.png"}) {
                files.addDeleteOnSave(stored);
                files.addDeleteOnDiscard(stored);
            }
            files.setBackgroundBackup("Skin\\Src\\bak_gone.jpg");
            QVERIFY((save ? files.commitSave() : files.discard()).isEmpty());
            QVERIFY(QFile::exists(noDot));
            QVERIFY(QDir(folder).exists());
            QVERIFY(!QFile::exists(app + "Skin/Src/gone.jpg"));
        }
    }

    // Whatever a row stored, saving or discarding deletes and renames only files directly in
    // Skin/Src: a file outside stays byte for byte, and each refused entry is told about.
    void nothingOutsideSkinSrcIsTouched_data()
    {
        // %1 the victim's name, %2 the way there from Skin/Src, %3 its absolute path
        QTest::addColumn<QString>("form");
        QTest::newRow("dotdot") << "Skin\\Src\\%2";
        QTest::newRow("dotdot slash") << "Skin/Src/%2";
        QTest::newRow("dotdot first") << "%2";
        QTest::newRow("absolute") << "%3";
        QTest::newRow("link in Skin/Src") << "Skin\\Src\\link_%1";
    }
    void nothingOutsideSkinSrcIsTouched()
    {
        QFETCH(QString, form);
        for (bool save : {true, false}) {
            Session s;
            Victim v;
            const auto stored = [&](const QString &name) {
                return QString(form)
                    .replace("%1", name)
                    .replace("%2", v.fromSkinSrc(s.app, name))
                    .replace("%3", v.outside.filePath(name));
            };
            for (const QString &name : {"victim.txt", "bak_victim.txt"})
                QFile::link(v.outside.filePath(name), s.src + "link_" + name);
            s.files.addDeleteOnSave(stored("victim.txt"));
            s.files.addDeleteOnDiscard(stored("victim.txt"));
            s.files.setBackgroundBackup(stored("bak_victim.txt"));
            const QStringList problems = save ? s.files.commitSave() : s.files.discard();
            QVERIFY(v.whole());
            for (const QString &name : {"victim.txt", "bak_victim.txt"}) {
                const QString told =
                    StoredPath::refusedMessage(stored(name), StoredPath::Folder::SkinSrc);
                QVERIFY2(problems.contains(told), qPrintable(problems.join('\n')));
            }
            QVERIFY(s.files.isEmpty());
            // The session's own files were still handled.
            QCOMPARE(QFile::exists(s.deleted), !save);
            QCOMPARE(QFile::exists(s.added), save);
        }
    }
};

QTEST_GUILESS_MAIN(DesignFilesTest)
#include "tst_designfiles.moc"
