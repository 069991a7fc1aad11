#include "core/designfiles.h"
#include "support/filebytes.h"

#include <QtTest>

namespace {



// A Skin/Src folder with a deleted element's picture, an added copy and a replaced
// background ("bg.jpg" new, "bak_bg.jpg" the old one).
struct Session
{
    QTemporaryDir dir;
    QString src = dir.path() + "/Skin/Src/";
    QString deleted = src + "deleted.png";
    QString added = src + "added.png";
    QString background = src + "bg.jpg";
    QString backup = src + "bak_bg.jpg";
    DesignFiles files;

    Session()
    {
        QDir().mkpath(src);
        for (const QString &path : {deleted, added, background})
            writeFile(path, "new");
        writeFile(backup, "old");
        files.addDeleteOnSave(deleted);
        files.addDeleteOnDiscard(added);
        files.setBackgroundBackup(backup);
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

    // Only the file name loses its "bak_"; a folder of that name keeps it.
    void backupInAFolderNamedBak()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/bak_x/";
        QDir().mkpath(folder);
        writeFile(folder + "bak_bg.jpg", "old");
        QCOMPARE(DesignFiles::originalOfBackup(folder + "bak_bg.jpg"), folder + "bg.jpg");
        DesignFiles files;
        files.setBackgroundBackup(folder + "bak_bg.jpg");
        QVERIFY(files.discard().isEmpty());
        QCOMPARE(bytesOf(folder + "bg.jpg"), QByteArray("old"));
        QVERIFY(!QDir(dir.path() + "/x").exists());
        QVERIFY(!QFile::exists(folder + "bak_bg.jpg"));
    }

    // Entries without "." and entries already gone are passed over, folders too; a missing
    // backup restores nothing.
    void onlyExistingFilesAreDeleted()
    {
        QTemporaryDir dir;
        const QString noDot = dir.path() + "/picture";
        const QString folder = dir.path() + "/pictures.d";
        const QStringList entries = {noDot, folder, dir.path() + "/gone.png"};
        writeFile(noDot, "x");
        QDir().mkpath(folder);
        for (bool save : {true, false}) {
            DesignFiles files;
            for (const QString &path : entries) {
                files.addDeleteOnSave(path);
                files.addDeleteOnDiscard(path);
            }
            files.setBackgroundBackup(dir.path() + "/bak_gone.jpg");
            QVERIFY((save ? files.commitSave() : files.discard()).isEmpty());
            QVERIFY(QFile::exists(noDot));
            QVERIFY(QDir(folder).exists());
            QVERIFY(!QFile::exists(dir.path() + "/gone.jpg"));
        }
    }
};

QTEST_GUILESS_MAIN(DesignFilesTest)
#include "tst_designfiles.moc"
