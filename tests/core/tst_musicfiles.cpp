/*
 * Tests the music-file helpers. MusicFiles::plan decides, for each of the three music slots, the
 * bare name it will be stored under and which chosen file must be copied into the music folder.
 * checkChosen and copyReplacing each check or copy a single file. MusicSettings::shownFor and
 * enablingFor turn a stored name or a ticked box into a label, a path and the enable flags. Each
 * test builds its files in a fresh temporary folder: "Src/" stands for the music folder in plan,
 * and "Skin/Src" sits under the program folder in shownFor.
 */
#include "core/files/storedpath.h"
#include "core/settings/musicfiles.h"
#include "core/settings/musicsettings.h"
#include "support/musicfixture.h"
#include "support/outsidevictim.h"

#include <QTemporaryDir>
#include <QtTest>

using MusicSettings::unsetName;

class MusicFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void plan_data()
    {
        // Files are "relative path=content"; "Src/" is the music folder.
        QTest::addColumn<QStringList>("files");
        // Each row gives the three chosen paths (empty means the slot is not chosen), the names
        // stored before, the expected names, and the expected copy sources (empty means nothing is
        // copied).
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("inUse");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("copies");

        // none holds three empty paths; unset gives unsetName to every slot, which is the name for
        // no music.
        const QStringList none{"", "", ""};
        const QStringList unset{unsetName, unsetName, unsetName};
        QTest::newRow("no files") << QStringList{} << none << unset << unset << none;
        QTest::newRow("already in the music folder")
            << QStringList{"Src/a.mp3=A"} << QStringList{"Src/a.mp3", "", ""} << unset
            << QStringList{"a.mp3", unsetName, unsetName} << none;
        QTest::newRow("from elsewhere")
            << QStringList{"x/a.mp3=A"} << QStringList{"", "x/a.mp3", ""} << unset
            << QStringList{unsetName, "a.mp3", unsetName} << QStringList{"", "x/a.mp3", ""};
        // Two different files both called a.mp3 need distinct stored names, so the second becomes
        // "a(2).mp3" and both are copied.
        QTest::newRow("same name from two folders")
            << QStringList{"x/a.mp3=A", "y/a.mp3=B"} << QStringList{"x/a.mp3", "y/a.mp3", ""}
            << unset << QStringList{"a.mp3", "a(2).mp3", unsetName}
            << QStringList{"x/a.mp3", "y/a.mp3", ""};
        // The same file chosen for two slots gets one name in both, and it is copied only once,
        // through the first slot's placement.
        QTest::newRow("one file for two slots")
            << QStringList{"x/a.mp3=A"} << QStringList{"x/a.mp3", "", "x/a.mp3"} << unset
            << QStringList{"a.mp3", unsetName, "a.mp3"} << QStringList{"x/a.mp3", "", ""};
        // Slot 0 keeps Src/a.mp3 in use, and the new a.mp3 holds different bytes, so slot 1 gets
        // a(2).mp3 instead of overwriting it.
        QTest::newRow("name another slot keeps")
            << QStringList{"Src/a.mp3=OLD", "x/a.mp3=NEW"}
            << QStringList{"Src/a.mp3", "x/a.mp3", ""} << QStringList{"a.mp3", unsetName, unsetName}
            << QStringList{"a.mp3", "a(2).mp3", unsetName} << QStringList{"", "x/a.mp3", ""};
        // Slot 0's stored a.mp3 is being replaced, but it stays in use until the save, so the
        // different new file must go to a(2).mp3.
        QTest::newRow("stored name not overwritten before the save")
            << QStringList{"Src/a.mp3=OLD", "x/a.mp3=NEW"} << QStringList{"x/a.mp3", "", ""}
            << QStringList{"a.mp3", unsetName, unsetName}
            << QStringList{"a(2).mp3", unsetName, unsetName} << QStringList{"x/a.mp3", "", ""};
        // The new file holds the same bytes as the stored Src/a.mp3, so that name is reused and
        // nothing is copied.
        QTest::newRow("same bytes already stored")
            << QStringList{"Src/a.mp3=A", "x/a.mp3=A"} << QStringList{"x/a.mp3", "", ""}
            << QStringList{"a.mp3", unsetName, unsetName}
            << QStringList{"a.mp3", unsetName, unsetName} << none;
        // Src/a.mp3 exists, but no slot uses that name (the slot holds b.mp3), so the copy may
        // take a.mp3 and replace the file.
        QTest::newRow("unused file of that name is replaced")
            << QStringList{"Src/a.mp3=OLD", "x/a.mp3=NEW"} << QStringList{"x/a.mp3", "", ""}
            << QStringList{"b.mp3", unsetName, unsetName}
            << QStringList{"a.mp3", unsetName, unsetName} << QStringList{"x/a.mp3", "", ""};
        // a.mp3 and a(2).mp3 both stay in use in slots 1 and 2, so the numbering goes on to
        // a(3).mp3.
        QTest::newRow("numbered name in use too")
            << QStringList{"Src/a.mp3=1", "Src/a(2).mp3=2", "x/a.mp3=3"}
            << QStringList{"x/a.mp3", "Src/a.mp3", "Src/a(2).mp3"} << unset
            << QStringList{"a(3).mp3", "a.mp3", "a(2).mp3"} << QStringList{"x/a.mp3", "", ""};
        // A file in a subfolder of the music folder is still copied into the folder itself,
        // because slots store only bare names.
        QTest::newRow("folder below the music folder")
            << QStringList{"Src/sub/a.mp3=A"} << QStringList{"Src/sub/a.mp3", "", ""} << unset
            << QStringList{"a.mp3", unsetName, unsetName} << QStringList{"Src/sub/a.mp3", "", ""};
        QTest::newRow("single quote in the name")
            << QStringList{"x/it's.mp3=A"} << QStringList{"", "", "x/it's.mp3"} << unset
            << QStringList{unsetName, unsetName, "it's.mp3"} << QStringList{"", "", "x/it's.mp3"};
    }
    void plan()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, paths);
        QFETCH(QStringList, inUse);
        QFETCH(QStringList, names);
        QFETCH(QStringList, copies);
        QTemporaryDir root;
        const QString base = root.path() + '/';
        QDir().mkpath(base + "Src");
        // Each entry is split at its first '=' into a relative path and the file's contents.
        for (const QString &f : files)
            MusicFixture::writeFile(base + f.section('=', 0, 0), f.section('=', 1).toUtf8());
        // full adds the temporary root to a relative path and leaves an empty one empty, so "no
        // file" stays empty in both the input and the expected copies.
        const auto full = [&](const QString &p) { return p.isEmpty() ? p : base + p; };

        const MusicFiles::Plan result = MusicFiles::plan(
            {full(paths[0]), full(paths[1]), full(paths[2])}, inUse, base + "Src/");
        QCOMPARE(result.error, QString());
        // Every row must hold exactly MusicSlotCount entries in each list, or the indexing below
        // runs past them.
        for (int i = 0; i < BasicSet::MusicSlotCount; ++i) {
            QCOMPARE(result.placements[i].name, names[i]);
            QCOMPARE(result.placements[i].copyFrom, full(copies[i]));
        }
    }

    // Slot 1 names a file that was never written. plan must report an error naming that path,
    // rather than planning around it.
    void planStopsAtVanishedFile()
    {
        QTemporaryDir root;
        const QString kept = MusicFixture::writeFile(root.filePath("x/a.mp3"), "A");
        const MusicFiles::Plan result =
            MusicFiles::plan({kept, root.filePath("x/gone.mp3"), {}}, {}, root.filePath("Src/"));
        QVERIFY(result.error.contains(root.filePath("x/gone.mp3")));
    }

    void checkChosen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("wav") << "a.wav" << MusicFixture::wavBytes(50) << true;
        QTest::newRow("mp3 with tag") << "a.mp3" << MusicFixture::mp3Bytes() << true;
        QTest::newRow("upper-case suffix") << "A.MP3" << MusicFixture::mp3Bytes() << true;
        // These 600 bytes follow no known header, yet a .mp3 file holding them must pass, while
        // text or a picture under a music suffix is refused.
        QByteArray unknown;
        for (int i = 0; i < 600; ++i)
            unknown.append(char(i * 7));
        QTest::newRow("mp3 without known header") << "b.mp3" << unknown << true;
        QTest::newRow("text named mp3") << "notes.mp3" << QByteArray("just some words\n") << false;
        QTest::newRow("picture named wav")
            << "pic.wav" << QByteArray("\x89PNG\r\n\x1a\n", 8) << false;
        QTest::newRow("empty file") << "empty.mp3" << QByteArray() << false;
        // Valid WAV bytes under .ogg are refused, so the suffix is checked as well as the
        // contents.
        QTest::newRow("other suffix") << "a.ogg" << MusicFixture::wavBytes(50) << false;
    }
    void checkChosen()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        QTemporaryDir root;
        const QString path = MusicFixture::writeFile(root.filePath(name), bytes);
        const QString problem = MusicFiles::checkChosen(path);
        QCOMPARE(problem.isEmpty(), accepted);
        if (!accepted)
            QVERIFY(problem.contains(path));
        // A file that does not exist is refused in every row.
        QVERIFY(!MusicFiles::checkChosen(root.filePath("missing.mp3")).isEmpty());
    }

    void copyReplacesOrKeepsTarget()
    {
        QTemporaryDir root;
        const QString source = MusicFixture::writeFile(root.filePath("x/a.mp3"), "NEW");
        const QString target = MusicFixture::writeFile(root.filePath("Src/a.mp3"), "OLD");
        QCOMPARE(MusicFiles::copyReplacing(source, target), QString());
        QCOMPARE(MusicFixture::readFile(target), QByteArray("NEW"));

        // A copy from a missing source fails, names the source, and leaves the existing target
        // unchanged.
        const QString problem = MusicFiles::copyReplacing(root.filePath("x/gone.mp3"), target);
        QVERIFY(problem.contains(root.filePath("x/gone.mp3")));
        QCOMPARE(MusicFixture::readFile(target), QByteArray("NEW"));
        // A target whose folder does not exist also makes the copy fail.
        QVERIFY(!MusicFiles::copyReplacing(source, root.filePath("nofolder/a.mp3")).isEmpty());
    }

    void shownFor()
    {
        QTemporaryDir root;
        // shownFor receives the program folder with a trailing '/', and a name is looked up under
        // Skin/Src inside it.
        const QString app = root.path() + '/';
        MusicFixture::writeFile(app + "Skin/Src/a.mp3", "A");
        const MusicSettings::Shown present = MusicSettings::shownFor("a.mp3", app);
        QCOMPARE(present.label, QString("a.mp3"));
        QCOMPARE(present.path, app + "Skin/Src/a.mp3");
        // An empty name, unsetName and the name of an absent file all show unsetName with no path.
        for (const QString &name : {QString(), unsetName, QString("gone.mp3")}) {
            const MusicSettings::Shown shown = MusicSettings::shownFor(name, app);
            QCOMPARE(shown.label, unsetName);
            QCOMPARE(shown.path, QString());
        }
    }

    // A stored music name that leads out of the music folder is shown as no music and never
    // played or copied from; the refusal is noted.
    void shownForNeverLeavesTheMusicFolder_data() { OutsideVictim::addForms(); }
    void shownForNeverLeavesTheMusicFolder()
    {
        QFETCH(QString, form);
        QTemporaryDir root;
        const QString app = root.path() + '/';
        const OutsideVictim victim;
        // The victim's stored name uses backslashes for separators, matching the "Skin\\Src"
        // prefix stripped below.
        QString name = victim.stored(form, app, "Skin\\Src");
        // The slots store bare names: the folder's own prefix is not part of them.
        if (name.startsWith("Skin\\Src\\"))
            name = name.mid(QString("Skin\\Src\\").size());
        // Builds the same stored form that shownFor refuses, so the expected warning text can be
        // matched exactly.
        const QString stored = StoredPath::inFolder(StoredPath::Folder::SkinSrc, name);
        // If no matching warning is printed, QTest fails the test, so this proves the refusal is
        // noted.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(StoredPath::refusedMessage(
                                               stored, StoredPath::Folder::SkinSrc)));
        const MusicSettings::Shown shown = MusicSettings::shownFor(name, app);
        QCOMPARE(shown.label, unsetName);
        QCOMPARE(shown.path, QString());
        // The file prepared outside the music folder must still be whole after shownFor has run.
        QVERIFY(victim.whole());
    }

    // A chosen file whose name could not be read back from the stored settings is refused.
    void planRefusesNamesNoFileMayBear()
    {
        QTemporaryDir root;
        // "a|b.mp3" can be written to disk here, but plan must refuse it and name it in the error.
        const QString odd = MusicFixture::writeFile(root.filePath("x/a|b.mp3"), "A");
        const MusicFiles::Plan result = MusicFiles::plan({odd, {}, {}}, {}, root.filePath("Src/"));
        QVERIFY(result.error.contains(odd));
    }

    void enabling_data()
    {
        // In the rows, frame and choose follow the tick, listen needs both the tick and an
        // existing file, and stop is given only when the box is cleared.
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("listen");
        QTest::addColumn<bool>("stopTouched");
        QTest::newRow("ticked with file") << true << true << true << true << false;
        QTest::newRow("ticked without file") << true << false << true << false << false;
        QTest::newRow("cleared with file") << false << true << false << false << true;
        QTest::newRow("cleared without file") << false << false << false << false << true;
    }
    void enabling()
    {
        QFETCH(bool, ticked);
        QFETCH(bool, fileExists);
        QFETCH(bool, on);
        QFETCH(bool, listen);
        QFETCH(bool, stopTouched);
        const MusicSettings::Enabling e = MusicSettings::enablingFor(ticked, fileExists);
        QCOMPARE(e.frame, on);
        QCOMPARE(e.choose, on);
        QCOMPARE(e.listen, listen);
        // An empty stop means enablingFor gives no value for it; when the box is cleared the value
        // is given and must be false.
        QCOMPARE(e.stop.has_value(), stopTouched);
        if (e.stop)
            QCOMPARE(*e.stop, false);
    }
};

QTEST_GUILESS_MAIN(MusicFilesTest)
#include "tst_musicfiles.moc"
