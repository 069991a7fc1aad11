/*
 * Unit tests for standalone helpers: file-name extraction, file existence, MD5 digest forms,
 * random names, selecting a line edit's text, and mapping stored paths onto the host file system.
 * Each data-driven test pairs a _data slot, which adds named rows, with a slot of the same name
 * that reads each row through QFETCH. The last test changes the shared session's program folder
 * through setProgramFolder before checking hostPath.
 */
#include "core/files/md5.h"
#include "ui/modfunction.h"
#include "ui/session.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

class HelpersTest : public QObject
{
    Q_OBJECT

private slots:
    void fileNameOf_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("windows path") << "C:\\Music\\a.mp3"
                                      << "a.mp3";
        QTest::newRow("host path") << "/home/op/Music/b.wav"
                                   << "b.wav";
        // A name with no separator counts as having no file name, so the expected result is empty,
        // not the input.
        QTest::newRow("bare name") << "a.mp3"
                                   << "";
        QTest::newRow("ends in separator") << "C:\\Music\\"
                                           << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void fileNameOf()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(FileNameOf(path), expected);
    }

    void fileExists()
    {
        QTemporaryDir dir;
        QVERIFY(!FileExists(QString()));
        // A directory does not count as a file.
        QVERIFY(!FileExists(dir.path()));
        const QString hidden = dir.path() + "/.hidden";
        QFile f(hidden);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(FileExists(hidden));
        // Making the file read-only must not change the result.
        QFile::setPermissions(hidden, QFile::ReadOwner);
        QVERIFY(FileExists(hidden));
        QVERIFY(!FileExists(dir.path() + "/missing"));
    }

    void md5Forms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("full");
        QTest::newRow("empty") << ""
                               << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("abc") << "abc"
                             << "900150983cd24fb0d6963f7d28e17f72";
        QTest::newRow("chinese as utf-8")
            << QString::fromUtf8("密码")
            << QString::fromLatin1(QCryptographicHash::hash(QString::fromUtf8("密码").toUtf8(),
                                                            QCryptographicHash::Md5)
                                       .toHex());
    }
    void md5Forms()
    {
        QFETCH(QString, text);
        QFETCH(QString, full);
        QCOMPARE(Md5Digest(text, 32), full);
        // The 16-character form is characters 8 to 23 of the full hex digest; for "abc" that is
        // "3cd24fb0d6963f7d".
        QCOMPARE(Md5Digest(text, 16), full.mid(8, 16));
        // A length of 0 gives the same result as 16.
        QCOMPARE(Md5Digest(text, 0), full.mid(8, 16));
    }

    void randomName()
    {
        // Exactly 16 characters, all digits or lowercase letters.
        const QRegularExpression allowed("^[0-9a-z]{16}$");
        QSet<QString> seen;
        for (int i = 0; i < 200; ++i) {
            const QString name = RandomName(16);
            QVERIFY2(allowed.match(name).hasMatch(), qPrintable(name));
            seen.insert(name);
        }
        // Two draws in the same instant must still differ.
        QCOMPARE(seen.size(), 200);
        // A length of zero yields an empty string.
        QCOMPARE(RandomName(0), QString());
    }

    void selectAllText()
    {
        QLineEdit box("12345");
        // The cursor sits mid-text, so a selection running only from the cursor would fail.
        box.setCursorPosition(2);
        SelectAllText(&box);
        QCOMPARE(box.selectedText(), QString("12345"));
    }

    // A stored path becomes the file of its data folder; anything else none.
    void hostPathFollowsTheStoredPathRule()
    {
        // A trailing slash is appended to the folder.
        setProgramFolder("/opt/tamsu");
        QCOMPARE(session().AppPath, QString("/opt/tamsu/"));
        // Backslashes in the stored path become slashes under AppPath.
        QCOMPARE(hostPath("Photos\\JP4.png", StoredPath::Folder::Photos),
                 QString("/opt/tamsu/Photos/JP4.png"));
        QCOMPARE(hostPath("", StoredPath::Folder::Photos), QString());
        // A path that leaves its folder through ".." gives an empty result and logs a warning that
        // names the db file; each dot in the pattern matches any character, including the
        // separator.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("db.Data.db"));
        QCOMPARE(hostPath("Photos\\..\\db\\Data.db", StoredPath::Folder::Photos), QString());
        // With the root as the program folder, the result has no doubled slash.
        setProgramFolder("/");
        QCOMPARE(session().AppPath, QString("/"));
        QCOMPARE(hostPath("Music\\1.wav", StoredPath::Folder::Music), QString("/Music/1.wav"));
    }
};

QTEST_MAIN(HelpersTest)
#include "tst_helpers.moc"
