/*
 * Drives StoredPath's checks on stored relative paths with a table of accepted and refused
 * spellings, and with real symbolic links on disk. For each row, fileName, canonical and hostFile
 * must agree: a path yields a name only when it is the folder's prefix, a separator and a plain
 * name. Then canonical rebuilds it with backslashes and hostFile places it under a base folder.
 * The link tests build an app folder whose links reach a second temporary folder and expect
 * hostFile to refuse them, while a plain file beside them is still found. hostFileOrNote and
 * inFolder are checked for their logging and for bare names.
 */
#include "core/files/storedpath.h"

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
        // Folders travel through the data table as int and are cast back to Folder in the test.
        const int photos = int(Folder::Photos), skin = int(Folder::SkinSrc),
                  music = int(Folder::Music);
        QTest::newRow("backslash") << "Photos\\JP4.jpg" << photos << "JP4.jpg";
        QTest::newRow("slash") << "Photos/JP4.jpg" << photos << "JP4.jpg";
        // Surrounding blanks are trimmed before the check, and the name comes back without them.
        QTest::newRow("blanks around") << "  Photos\\JP4.jpg " << photos << "JP4.jpg";
        QTest::newRow("two levels") << "Skin\\Src\\img_a.png" << skin << "img_a.png";
        // Either separator may be used at each level, even mixed within one path.
        QTest::newRow("two levels mixed") << "Skin/Src\\img_a.png" << skin << "img_a.png";
        QTest::newRow("music") << "Music\\1.wav" << music << "1.wav";
        // Names may hold spaces and non-Latin letters.
        QTest::newRow("chinese name") << "Photos\\奖品 一.jpg" << photos << "奖品 一.jpg";

        // From here on every row up to the last two must be refused, which the test reads as an
        // empty name.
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
        // The folder prefix is compared case-sensitively: lower-case photos does not match Photos.
        QTest::newRow("other case") << "photos\\x.jpg" << photos << "";
        QTest::newRow("control character") << "Photos\\x\n.jpg" << photos << "";
        QTest::newRow("nul") << QString("Photos\\x") + QChar(0) + ".jpg" << photos << "";
        QTest::newRow("dotdot after name") << "Photos\\x.jpg\\.." << photos << "";
        QTest::newRow("dotdot as folder") << "..\\x.jpg" << photos << "";
        QTest::newRow("dotdot two levels") << "Skin\\Src\\..\\..\\..\\x" << skin << "";
        QTest::newRow("dotdot slash two levels") << "Skin/Src/../../x.png" << skin << "";
        QTest::newRow("dot first") << ".\\Photos\\x.jpg" << photos << "";
        QTest::newRow("dot in middle") << "Skin\\.\\Src\\x.png" << skin << "";
        QTest::newRow("three dots") << "Photos\\..." << photos << "";
        QTest::newRow("trailing dot") << "Photos\\x.jpg." << photos << "";
        QTest::newRow("dotdot space") << "Photos\\.. \\x.jpg" << photos << "";
        QTest::newRow("drive slash") << "C:/Photos/x.jpg" << photos << "";
        QTest::newRow("drive only") << "C:" << photos << "";
        QTest::newRow("drive as folder") << "Photos\\C:" << photos << "";
        QTest::newRow("unc slash") << "//server/share/Photos/x.jpg" << photos << "";
        QTest::newRow("device prefix") << "\\\\?\\C:\\Photos\\x.jpg" << photos << "";
        // Reserved device names are refused with or without an extension, while a name that only
        // begins like one, console.jpg below, is accepted.
        QTest::newRow("device name") << "Photos\\CON" << photos << "";
        QTest::newRow("device name with extension") << "Photos\\nul.jpg" << photos << "";
        QTest::newRow("wildcard") << "Photos\\*.jpg" << photos << "";
        QTest::newRow("payload separator") << "Skin\\Src\\a|1|2.png" << skin << "";
        // A well-formed path in the wrong folder is refused: Photos does not satisfy Music.
        QTest::newRow("music under photos") << "Photos\\1.wav" << music << "";
        QTest::newRow("home") << "~/x.jpg" << photos << "";
        QTest::newRow("name like device") << "Photos\\console.jpg" << photos << "console.jpg";
        // Dots inside a name are fine; only names that are all dots or end in a dot are refused.
        QTest::newRow("dots inside") << "Photos\\a..b.jpg" << photos << "a..b.jpg";
    }
    void acceptsOnlyPlainFilesInTheirFolder()
    {
        QFETCH(QString, stored);
        QFETCH(int, folder);
        QFETCH(QString, name);
        const Folder f = Folder(folder);
        QCOMPARE(StoredPath::fileName(stored, f), name);
        // canonical is empty on refusal; otherwise it is prefix(f), a backslash and the name, so
        // "Skin/Src\img_a.png" comes back as prefix(SkinSrc) + "\img_a.png".
        QCOMPARE(StoredPath::canonical(stored, f),
                 name.isEmpty() ? QString() : StoredPath::prefix(f) + "\\" + name);
        // hostFile must yield a path under the base ending in the name exactly when fileName
        // accepts the path; the base /app/ need not exist for this.
        const QString host = StoredPath::hostFile("/app/", stored, f);
        QCOMPARE(host.isEmpty(), name.isEmpty());
        if (!name.isEmpty())
            QVERIFY(host.startsWith("/app/") && host.endsWith("/" + name));
    }

    // A link in the folder, or a folder on the way made a link, could lead anywhere.
    void refusesLinks_data()
    {
        QTest::addColumn<QString>("link");   // made a link to the outside folder
        QTest::addColumn<QString>("stored"); // then read through it
        QTest::addColumn<int>("folder");
        QTest::newRow("file") << "Photos/link.jpg"
                              << "Photos\\link.jpg" << int(Folder::Photos);
        QTest::newRow("folder") << "Photos"
                                << "Photos\\victim.txt" << int(Folder::Photos);
        QTest::newRow("inner folder") << "Skin/Src"
                                      << "Skin\\Src\\victim.txt" << int(Folder::SkinSrc);
        QTest::newRow("outer folder") << "Skin"
                                      << "Skin\\Src\\victim.txt" << int(Folder::SkinSrc);
    }
    void refusesLinks()
    {
        QFETCH(QString, link);
        QFETCH(QString, stored);
        QFETCH(int, folder);
        // app stands for the program folder and outside holds the files a link must not reach.
        // With victim.txt at the top and in Src, a link in place of Photos, Skin or Skin/Src lands
        // on an existing file.
        QTemporaryDir app, outside;
        QVERIFY(QDir(outside.path()).mkpath("Src"));
        for (const QString &name : {"victim.txt", "Src/victim.txt"}) {
            QFile victim(outside.filePath(name));
            QVERIFY(victim.open(QIODevice::WriteOnly));
        }
        // Creates the link's parent, Skin for Skin/Src, so only the last part of the path becomes
        // the link.
        QVERIFY(QDir(app.path()).mkpath(QFileInfo(link).path()));
        // A .jpg link points at a file; any other link points at the outside folder.
        const QString target =
            link.endsWith(".jpg") ? outside.filePath("victim.txt") : outside.path();
        QVERIFY(QFile::link(target, app.filePath(link)));
        // The file really opens through the link, so the empty result below can only come from the
        // link check.
        QVERIFY(QFileInfo::exists(app.filePath(QString(stored).replace('\\', '/'))));
        QCOMPARE(StoredPath::hostFile(app.path(), stored, Folder(folder)), QString());

        // mkpath passes over folders that are already links. When Photos itself is the link, the
        // plain file lands in the outside folder, which is why that row skips the check below.
        QVERIFY(QDir(app.path()).mkpath("Photos") && QDir(app.path()).mkpath("Skin/Src"));
        QFile plain(app.filePath("Photos/plain.jpg"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // A plain file in a real folder must still be found beside the links, showing that refusal
        // is not blanket.
        if (link != "Photos") {
            QCOMPARE(StoredPath::hostFile(app.path(), "Photos\\plain.jpg", Folder::Photos),
                     app.filePath("Photos/plain.jpg"));
        }
    }

    // A blank path is no file and no fault; a refused one is noted in the log.
    void hostFileOrNoteNotesRefusals()
    {
        // Blank input returns empty without logging the warning expected below.
        QCOMPARE(StoredPath::hostFileOrNote("/app/", " ", Folder::Photos), QString());
        // The test fails unless the next call logs exactly this refusal text.
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(StoredPath::refusedMessage("..\\x.jpg", Folder::Photos)));
        QCOMPARE(StoredPath::hostFileOrNote("/app/", "..\\x.jpg", Folder::Photos), QString());
        // A base without a trailing slash still gets one before the folder, and the stored
        // backslash becomes a slash.
        QCOMPARE(StoredPath::hostFileOrNote("/app", "Photos\\x.jpg", Folder::Photos),
                 QString("/app/Photos/x.jpg"));
    }

    // Bare names of the music slots are held to the same rule once put in their folder.
    void bareNamesInAFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "bg.mp3" << true;
        // Apostrophes are allowed in names.
        QTest::newRow("quote") << "it's bg.wav" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dotdot") << ".." << false;
        QTest::newRow("dotdot path") << "..\\..\\x.wav" << false;
        QTest::newRow("slash path") << "../x.wav" << false;
        QTest::newRow("absolute") << "/etc/x.wav" << false;
        QTest::newRow("drive") << "C:\\x.wav" << false;
        QTest::newRow("below") << "sub\\x.wav" << false;
    }
    void bareNamesInAFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        // inFolder puts the name in the SkinSrc folder; fileName must then give the same name
        // back, or an empty string when the name is not plain.
        const QString stored = StoredPath::inFolder(Folder::SkinSrc, name);
        QCOMPARE(StoredPath::fileName(stored, Folder::SkinSrc), accepted ? name : QString());
    }
};

QTEST_GUILESS_MAIN(StoredPathTest)
#include "tst_storedpath.moc"
