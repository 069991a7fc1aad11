#include "core/storedpath.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using StoredPath::Folder;

// Every form a stored path can take, hostile or not: only a plain file directly inside its
// data folder is ever followed.
class StoredPathTest : public QObject
{
    Q_OBJECT

private slots:
    void acceptsOnlyPlainFilesInTheirFolder_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("folder");
        QTest::addColumn<QString>("name");
        const int photos = int(Folder::Photos), skin = int(Folder::SkinSrc),
                  music = int(Folder::Music);
        QTest::newRow("backslash") << "Photos\\JP4.jpg" << photos << "JP4.jpg";
        QTest::newRow("slash") << "Photos/JP4.jpg" << photos << "JP4.jpg";
        QTest::newRow("blanks around") << "  Photos\\JP4.jpg " << photos << "JP4.jpg";
        QTest::newRow("two levels") << "Skin\\Src\\img_a.png" << skin << "img_a.png";
        QTest::newRow("two levels mixed") << "Skin/Src\\img_a.png" << skin << "img_a.png";
        QTest::newRow("music") << "Music\\1.wav" << music << "1.wav";
        QTest::newRow("chinese name") << "Photos\\奖品 一.jpg" << photos << "奖品 一.jpg";

        QTest::newRow("empty") << "" << photos << "";
        QTest::newRow("blank") << "   " << photos << "";
        QTest::newRow("folder only") << "Photos\\" << photos << "";
        QTest::newRow("bare name") << "JP4.jpg" << photos << "";
        QTest::newRow("dotdot as name") << "Photos\\.." << photos << "";
        QTest::newRow("dot as name") << "Photos\\." << photos << "";
        QTest::newRow("dotdot after folder") << "Photos\\..\\x.txt" << photos << "";
        QTest::newRow("dotdot repeated") << "Photos\\..\\..\\outside\\victim.txt" << photos << "";
        QTest::newRow("dotdot first") << "..\\outside\\x" << skin << "";
        QTest::newRow("dotdot in middle") << "Skin\\..\\Src\\x.png" << skin << "";
        QTest::newRow("dotdot slash") << "Photos/../x" << photos << "";
        QTest::newRow("absolute unix") << "/etc/passwd" << photos << "";
        QTest::newRow("absolute into folder") << "/Photos/x.jpg" << photos << "";
        QTest::newRow("leading backslash") << "\\Photos\\x.jpg" << photos << "";
        QTest::newRow("drive") << "C:\\Photos\\x.jpg" << photos << "";
        QTest::newRow("drive relative") << "Photos\\C:x.jpg" << photos << "";
        QTest::newRow("stream") << "Photos\\x.jpg:evil" << photos << "";
        QTest::newRow("unc") << "\\\\server\\share\\Photos\\x.jpg" << photos << "";
        QTest::newRow("double separator") << "Photos\\\\x.jpg" << photos << "";
        QTest::newRow("folder below") << "Photos\\sub\\x.jpg" << photos << "";
        QTest::newRow("other folder") << "Skin\\Src\\x.png" << photos << "";
        QTest::newRow("half of two levels") << "Skin\\x.png" << skin << "";
        QTest::newRow("other case") << "photos\\x.jpg" << photos << "";
        QTest::newRow("control character") << "Photos\\x\n.jpg" << photos << "";
        QTest::newRow("nul") << QString("Photos\\x") + QChar(0) + ".jpg" << photos << "";
    }
    void acceptsOnlyPlainFilesInTheirFolder()
    {
        QFETCH(QString, stored);
        QFETCH(int, folder);
        QFETCH(QString, name);
        const Folder f = Folder(folder);
        QCOMPARE(StoredPath::fileName(stored, f), name);
        QCOMPARE(StoredPath::canonical(stored, f),
                 name.isEmpty() ? QString() : StoredPath::prefix(f) + "\\" + name);
        const QString host = StoredPath::hostFile("/app/", stored, f);
        QCOMPARE(host.isEmpty(), name.isEmpty());
        if (!name.isEmpty())
            QVERIFY(host.startsWith("/app/") && host.endsWith("/" + name));
    }

    // A link in the folder, or the folder itself made a link, could lead anywhere.
    void refusesLinks()
    {
        QTemporaryDir app, outside;
        QVERIFY(QDir(app.path()).mkpath("Photos"));
        QFile victim(outside.filePath("victim.txt"));
        QVERIFY(victim.open(QIODevice::WriteOnly));
        victim.close();
        QVERIFY(QFile::link(victim.fileName(), app.filePath("Photos/link.jpg")));
        QFile plain(app.filePath("Photos/plain.jpg"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();

        QCOMPARE(StoredPath::hostFile(app.path(), "Photos\\plain.jpg", Folder::Photos),
                 app.filePath("Photos/plain.jpg"));
        QCOMPARE(StoredPath::hostFile(app.path(), "Photos\\link.jpg", Folder::Photos), QString());

        QVERIFY(QDir(app.path()).mkpath("Skin"));
        QVERIFY(QFile::link(outside.path(), app.filePath("Skin/Src")));
        QCOMPARE(StoredPath::hostFile(app.path(), "Skin\\Src\\victim.txt", Folder::SkinSrc),
                 QString());
    }
};

QTEST_GUILESS_MAIN(StoredPathTest)
#include "tst_storedpath.moc"
