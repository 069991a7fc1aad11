/*
 * Exercises frmMusic, which holds three music slots numbered 1 to 3 for background, start and luck
 * music. Each slot has an enable check box, a chosen file, and listen and stop buttons. Tests seed
 * the BasicSet flags and names with storeSlots and place files under Skin/Src/ before building the
 * dialog. ScriptedDialogs then answers file pickers from its fileNames queue and records message
 * boxes. Playback is observed through player(), slotUnderTest() and the tmM watch timer, while
 * SoundOutput::setProbe decides whether a sound device counts as present.
 */
#include "core/settings/musicsettings.h"
#include "data/database.h"
#include "settings/frmmusic.h"
#include "settings/musicslotbox.h"
#include "support/musicfixture.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"
#include "ui/clsmusic.h"
#include "ui/soundoutput.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

using MusicSettings::unsetName;

namespace
{

// Enabled state of a slot's frame and its three buttons, so a test can check the whole enabling
// rule at once.
struct SlotState {
    bool frame, choose, listen, stop;
};

SlotState stateOf(const MusicSlotBox *box)
{
    return {box->frame->isEnabled(), box->choose->isEnabled(), box->listen->isEnabled(),
            box->stop->isEnabled()};
}

} // namespace

class FrmMusicTest : public QObject
{
    Q_OBJECT

private:
    // Stores the three slots as the dialog would find them.
    static void storeSlots(const TestFolder &folder, const QVariantList &values)
    {
        // values holds six entries in column order: flag and name for background, start, then
        // luck. With no WHERE clause every BasicSet row gets them.
        folder.openSkinDb().exec("UPDATE BasicSet SET isBgMusic=?, BgMusic=?, isStartMusic=?,"
                                 " StartMusic=?, isLuckMusic=?, LuckMusic=?",
                                 values);
    }
    // Stored names are resolved against this folder, as the path check in loadsStoredSlots shows;
    // copies made by Save land here too.
    static QString musicFolder(const TestFolder &folder) { return folder.file("Skin/Src/"); }
    static QStringList musicFiles(const TestFolder &folder)
    {
        // Only files, sorted by name, so listings taken before and after an action compare
        // directly.
        return QDir(musicFolder(folder)).entryList(QDir::Files, QDir::Name);
    }
    static QList<QVariantList> basicSetRows(const TestFolder &folder)
    {
        return folder.openSkinDb().query("SELECT * FROM BasicSet").rows();
    }
    static void choose(frmMusic &dialog, ScriptedDialogs &dialogs, int slot, const QString &path)
    {
        // The path is queued before the click because the choose button takes the picker's answer
        // from this queue.
        dialogs.fileNames.enqueue(path);
        QTest::mouseClick(dialog.slot(slot)->choose, Qt::LeftButton);
    }

private slots:
    // Set before any player exists; Qt Multimedia reads QT_MEDIA_BACKEND when it loads its
    // backend.
    void initTestCase() { qputenv("QT_MEDIA_BACKEND", "gstreamer"); }

    void loadsStoredSlots()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        MusicFixture::writeFile(musicFolder(folder) + "bg.mp3", MusicFixture::mp3Bytes());
        MusicFixture::writeFile(musicFolder(folder) + "win's.wav", MusicFixture::wavBytes(50));
        // Background is on with a present file; start has flag 5 but a missing file; luck is off
        // with a file whose name holds an apostrophe.
        storeSlots(folder, {1, "bg.mp3", 5, "gone.mp3", 0, "win's.wav"});
        frmMusic dialog;
        QVERIFY(dialog.isLoaded());
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(dialog.windowTitle(), QString("音乐设置"));

        const MusicSlotBox *bg = dialog.slot(1);
        QVERIFY(bg->check->isChecked());
        QCOMPARE(bg->name->text(), QString("bg.mp3"));
        QCOMPARE(bg->path->text(), musicFolder(folder) + "bg.mp3");
        // The full path lives in a hidden, read-only field, while name shows just the file name.
        QVERIFY(bg->path->isHidden());
        QVERIFY(bg->path->isReadOnly());
        const SlotState s1 = stateOf(bg);
        // An enabled slot with a playable file: frame, choose and listen are on, stop stays off
        // until something plays.
        QVERIFY(s1.frame && s1.choose && s1.listen && !s1.stop);

        // A flag other than 0 is on; a stored file that is gone reads as not set.
        const MusicSlotBox *start = dialog.slot(2);
        QVERIFY(start->check->isChecked());
        QCOMPARE(start->name->text(), unsetName);
        QCOMPARE(start->path->text(), QString());
        const SlotState s2 = stateOf(start);
        QVERIFY(s2.frame && s2.choose && !s2.listen && !s2.stop);

        const MusicSlotBox *luck = dialog.slot(3);
        QVERIFY(!luck->check->isChecked());
        QCOMPARE(luck->name->text(), QString("win's.wav"));
        const SlotState s3 = stateOf(luck);
        QVERIFY(!s3.frame && !s3.choose && !s3.listen && !s3.stop);
        // A cleared slot disables its frame and buttons, but the check box stays usable so the
        // slot can be turned back on.
        QVERIFY(luck->check->isEnabled());
    }

    void emptyOrNullNamesShowUnset()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        // NULL, empty and the unset marker itself must all display as unsetName and leave listen
        // disabled.
        storeSlots(folder, {1, QVariant(), 1, "", 1, unsetName});
        frmMusic dialog;
        for (int slot = 1; slot <= 3; ++slot) {
            QCOMPARE(dialog.slot(slot)->name->text(), unsetName);
            QVERIFY(!dialog.slot(slot)->listen->isEnabled());
        }
    }

    // Without a sound device the music plays unheard: the dialog says so once, quietly. The
    // probe is set, so the machine's own devices do not decide.
    void noSoundDeviceIsSaid_data()
    {
        QTest::addColumn<bool>("device");
        QTest::newRow("no device") << false;
        QTest::newRow("a device") << true;
    }
    void noSoundDeviceIsSaid()
    {
        QFETCH(bool, device);
        TestFolder folder;
        ScriptedDialogs dialogs;
        // The probe replaces real device detection; the scope guard clears it even when a failed
        // check returns early, so later tests use the normal probe.
        SoundOutput::setProbe([device] { return device; });
        const auto restore = qScopeGuard([] { SoundOutput::setProbe({}); });
        frmMusic dialog;
        // Shown first because isVisible() is false for any child of a hidden window.
        dialog.show();
        QCOMPARE(dialog.labNoSound->isVisible(), !device);
        QCOMPARE(dialog.labNoSound->text(), QString("未检测到声音设备, 音乐不会发出声音。"));
        // The accessible name matches the label text, so a screen reader speaks the same warning.
        QCOMPARE(dialog.labNoSound->accessibleName(), dialog.labNoSound->text());
        QVERIFY(dialogs.shown.isEmpty());
    }

    void checkBoxesApplyTheEnablingRule()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        MusicFixture::writeFile(musicFolder(folder) + "bg.mp3", MusicFixture::mp3Bytes());
        // All slots start off and only bg.mp3 exists, so ticking slot 2 leaves its listen button
        // off for lack of a file.
        storeSlots(folder, {0, "bg.mp3", 0, unsetName, 0, unsetName});
        frmMusic dialog;
        MusicSlotBox *bg = dialog.slot(1);
        QTest::mouseClick(bg->check, Qt::LeftButton);
        SlotState s = stateOf(bg);
        QVERIFY(s.frame && s.choose && s.listen && !s.stop);
        QTest::mouseClick(dialog.slot(2)->check, Qt::LeftButton);
        s = stateOf(dialog.slot(2));
        QVERIFY(s.frame && s.choose && !s.listen && !s.stop);

        // Ticking leaves the stop button as it is; clearing turns every button off.
        dialog.listen(1);
        QVERIFY(bg->stop->isEnabled());
        QTest::mouseClick(bg->check, Qt::LeftButton);
        s = stateOf(bg);
        QVERIFY(!s.frame && !s.choose && !s.listen && !s.stop);
        // Clearing the box disabled the buttons, yet the player and the slot under test remain, so
        // the check box does not release playback.
        QVERIFY(dialog.player());
        QCOMPARE(dialog.slotUnderTest(), 1);
        // Stop is forced on before ticking again, to show that ticking leaves it as it is.
        bg->stop->setEnabled(true);
        QTest::mouseClick(bg->check, Qt::LeftButton);
        QVERIFY(bg->stop->isEnabled());
    }

    void choosingAFile()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        QTemporaryDir elsewhere;
        const QString song =
            MusicFixture::writeFile(elsewhere.filePath("song.wav"), MusicFixture::wavBytes(50));
        storeSlots(folder, {1, unsetName, 1, unsetName, 1, unsetName});
        const QStringList filesBefore = musicFiles(folder);
        frmMusic dialog;
        // Spaces around the picked path must be trimmed; the stored path is the bare file path.
        choose(dialog, dialogs, 2, "  " + song + " ");
        QCOMPARE(dialogs.fileDialogTitles, QStringList{"添加音乐"});
        // The filter string is checked verbatim in its description|pattern form.
        QCOMPARE(dialogs.fileDialogFilters,
                 QStringList{"音乐文件(*.mp3,*.wav)|*.mp3;*.wav|"
                             "MP3 Files(*.mp3)|*.mp3|WAV Files(*.wav)|*.wav"});
        QCOMPARE(dialog.slot(2)->name->text(), QString("song.wav"));
        QCOMPARE(dialog.slot(2)->path->text(), song);
        QVERIFY(dialog.slot(2)->listen->isEnabled());

        // Cancelled: nothing changes.
        choose(dialog, dialogs, 2, QString());
        QCOMPARE(dialog.slot(2)->path->text(), song);

        // Not music: a clear message, nothing changes.
        const QString text =
            MusicFixture::writeFile(elsewhere.filePath("readme.mp3"), "plain words\n");
        choose(dialog, dialogs, 2, text);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].icon, QMessageBox::Warning);
        QVERIFY(dialogs.shown[0].text.contains("不是MP3或WAV音乐文件"));
        QCOMPARE(dialog.slot(2)->path->text(), song);
        QCOMPARE(musicFiles(folder), filesBefore);
    }

    void saveCopiesFilesAndStoresNames()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        QTemporaryDir elsewhere;
        const QByteArray bgBytes = MusicFixture::wavBytes(50, 1);
        const QString bg = MusicFixture::writeFile(elsewhere.filePath("it's bg.wav"), bgBytes);
        const QString inFolder =
            MusicFixture::writeFile(musicFolder(folder) + "win.mp3", MusicFixture::mp3Bytes());
        // Background starts off and is ticked; start and luck start on and are cleared before
        // Save.
        storeSlots(folder, {0, unsetName, 1, unsetName, 1, unsetName});
        const QStringList filesBefore = musicFiles(folder);
        frmMusic dialog;
        QTest::mouseClick(dialog.slot(1)->check, Qt::LeftButton);
        choose(dialog, dialogs, 1, bg);
        // win.mp3 is already in the music folder, so only the outside file is expected to be
        // copied, as the file list check below shows.
        choose(dialog, dialogs, 3, inFolder);
        QTest::mouseClick(dialog.slot(2)->check, Qt::LeftButton);
        QTest::mouseClick(dialog.slot(3)->check, Qt::LeftButton);
        QTest::mouseClick(dialog.cmdSave, Qt::LeftButton);

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialogs.texts(), QStringList{"音乐参数已经保存!"});
        QCOMPARE(dialogs.shown[0].title, QString("成功"));
        QCOMPARE(dialogs.shown[0].icon, QMessageBox::Information);
        QStringList expectedFiles = filesBefore + QStringList{"it's bg.wav"};
        expectedFiles.sort();
        // The outside file is copied under its own name, apostrophe included, with its bytes
        // intact.
        QCOMPARE(musicFiles(folder), expectedFiles);
        QCOMPARE(MusicFixture::readFile(musicFolder(folder) + "it's bg.wav"), bgBytes);
        const RecordSet rs = folder.openSkinDb().query("SELECT * FROM BasicSet");
        QCOMPARE(rs.integer("isBgMusic"), 1);
        QCOMPARE(rs.text("BgMusic"), QString("it's bg.wav"));
        QCOMPARE(rs.integer("isStartMusic"), 0);
        // Start was never chosen, so unsetName is stored with flag 0, while luck keeps win.mp3
        // with flag 0.
        QCOMPARE(rs.text("StartMusic"), unsetName);
        QCOMPARE(rs.integer("isLuckMusic"), 0);
        QCOMPARE(rs.text("LuckMusic"), QString("win.mp3"));
        // BgColor keeps its value, showing that Save touches only the music columns.
        QCOMPARE(rs.text("BgColor"), QString("0x8B0000"));
    }

    void sameNameFromTwoFoldersIsKeptApart()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        QTemporaryDir one;
        QTemporaryDir two;
        const QByteArray first = MusicFixture::wavBytes(50, 1);
        const QByteArray second = MusicFixture::wavBytes(50, 2);
        storeSlots(folder, {1, unsetName, 1, unsetName, 1, unsetName});
        frmMusic dialog;
        choose(dialog, dialogs, 1, MusicFixture::writeFile(one.filePath("music.wav"), first));
        // Both files are named music.wav. The second copy must be stored as music(2).wav rather
        // than overwrite the first, and each copy keeps its own bytes.
        choose(dialog, dialogs, 3, MusicFixture::writeFile(two.filePath("music.wav"), second));
        QVERIFY(dialog.save());

        const RecordSet rs = folder.openSkinDb().query("SELECT * FROM BasicSet");
        QCOMPARE(rs.text("BgMusic"), QString("music.wav"));
        QCOMPARE(rs.text("LuckMusic"), QString("music(2).wav"));
        QCOMPARE(MusicFixture::readFile(musicFolder(folder) + "music.wav"), first);
        QCOMPARE(MusicFixture::readFile(musicFolder(folder) + "music(2).wav"), second);
    }

    // The save lets pending events run after copying; a second click waiting there (a
    // double click while a large file is copied) must not save again behind the first.
    void secondClickDuringSaveIsIgnored()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        QTemporaryDir elsewhere;
        storeSlots(folder, {1, unsetName, 1, unsetName, 1, unsetName});
        frmMusic dialog;
        choose(dialog, dialogs, 1,
               MusicFixture::writeFile(elsewhere.filePath("a.wav"), MusicFixture::wavBytes(50)));
        // QueuedConnection parks the click in the event queue, so it only fires when save() lets
        // events run.
        QMetaObject::invokeMethod(dialog.cmdSave, &QPushButton::click, Qt::QueuedConnection);
        QVERIFY(dialog.save());
        // Runs whatever is still queued; a single success text and one BgMusic value show that the
        // parked click did not save again.
        QCoreApplication::processEvents();
        QCOMPARE(dialogs.texts(), QStringList{"音乐参数已经保存!"});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(folder.openSkinDb().query("SELECT BgMusic FROM BasicSet").text("BgMusic"),
                 QString("a.wav"));
    }

    void cancelWritesAndCopiesNothing()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        QTemporaryDir elsewhere;
        // Start is off, so clicking its box turns it on; neither that nor the chosen file may
        // reach the table or the folder.
        storeSlots(folder, {1, unsetName, 0, unsetName, 1, unsetName});
        const QList<QVariantList> before = basicSetRows(folder);
        const QStringList filesBefore = musicFiles(folder);
        frmMusic dialog;
        choose(dialog, dialogs, 1,
               MusicFixture::writeFile(elsewhere.filePath("a.wav"), MusicFixture::wavBytes(50)));
        QTest::mouseClick(dialog.slot(2)->check, Qt::LeftButton);
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(basicSetRows(folder), before);
        QCOMPARE(musicFiles(folder), filesBefore);
        QVERIFY(dialogs.shown.isEmpty());
    }

    void saveProblemsAreReportedAndStoreNothing_data()
    {
        QTest::addColumn<bool>("removeMusicFolder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("chosen file vanished") << false << "音乐文件已不存在";
        QTest::newRow("copy failed") << true << "无法复制音乐文件";
    }
    void saveProblemsAreReportedAndStoreNothing()
    {
        QFETCH(bool, removeMusicFolder);
        QFETCH(QString, expected);
        TestFolder folder;
        ScriptedDialogs dialogs;
        QTemporaryDir elsewhere;
        storeSlots(folder, {1, unsetName, 1, unsetName, 1, unsetName});
        const QList<QVariantList> before = basicSetRows(folder);
        frmMusic dialog;
        const QString song =
            MusicFixture::writeFile(elsewhere.filePath("a.wav"), MusicFixture::wavBytes(50));
        choose(dialog, dialogs, 2, song);
        // Removing the music folder makes the copy fail; removing the chosen file instead makes it
        // vanish before Save.
        if (removeMusicFolder)
            QVERIFY(QDir(musicFolder(folder)).removeRecursively());
        else
            QVERIFY(QFile::remove(song));
        // save() reports failure through its return value, and the row snapshot below shows
        // nothing was partly written.
        QVERIFY(!dialog.save());
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY2(dialogs.shown[0].text.contains(expected), qPrintable(dialogs.shown[0].text));
        QVERIFY(dialogs.shown[0].icon != QMessageBox::Information);
        // result() is still 0, the value it holds before any accept.
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(basicSetRows(folder), before);
    }

    void oneSlotPlaysAtATime()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        MusicFixture::writeFile(musicFolder(folder) + "a.wav", MusicFixture::wavBytes(3000));
        MusicFixture::writeFile(musicFolder(folder) + "b.wav", MusicFixture::wavBytes(3000));
        storeSlots(folder, {1, "a.wav", 1, "b.wav", 1, unsetName});
        frmMusic dialog;
        MusicSlotBox *first = dialog.slot(1);
        MusicSlotBox *second = dialog.slot(2);
        // The watch ticks every 100 ms and stays idle until something plays.
        QVERIFY(!dialog.tmM->isActive());
        QCOMPARE(dialog.tmM->interval(), 100);

        QTest::mouseClick(first->listen, Qt::LeftButton);
        QCOMPARE(dialog.slotUnderTest(), 1);
        QVERIFY(dialog.player());
        QCOMPARE(dialog.player()->Filename(), musicFolder(folder) + "a.wav");
        QVERIFY(!first->listen->isEnabled() && first->stop->isEnabled());
        QVERIFY(dialog.tmM->isActive());

        // Listening to another slot switches the player to that file and gives the first slot its
        // listen button back.
        QTest::mouseClick(second->listen, Qt::LeftButton);
        QCOMPARE(dialog.slotUnderTest(), 2);
        QCOMPARE(dialog.player()->Filename(), musicFolder(folder) + "b.wav");
        QVERIFY(first->listen->isEnabled() && !first->stop->isEnabled());
        QVERIFY(!second->listen->isEnabled() && second->stop->isEnabled());

        // Stopped: the listen button comes back with the next tick.
        QTest::mouseClick(second->stop, Qt::LeftButton);
        // Stop turns both buttons off at once.
        QVERIFY(!second->stop->isEnabled());
        QVERIFY(!second->listen->isEnabled());
        // Called directly in place of a timer tick; the tick re-enables listen and stops the watch
        // once nothing plays.
        dialog.checkPlayback();
        QVERIFY(second->listen->isEnabled());
        QVERIFY(!dialog.tmM->isActive());
    }

    // Without a sound device the player stops at once; with one the music runs to its end.
    // Either way the watch puts the buttons back.
    void endOfPlaybackBringsListenBack()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        MusicFixture::writeFile(musicFolder(folder) + "short.wav", MusicFixture::wavBytes(200));
        storeSlots(folder, {0, unsetName, 0, unsetName, 1, "short.wav"});
        frmMusic dialog;
        dialog.listen(3);
        QVERIFY(dialog.tmM->isActive());
        // Waits up to ten seconds for the watch to notice the end of playback and stop itself.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.tmM->isActive(), 10000);
        QVERIFY(dialog.slot(3)->listen->isEnabled());
        QVERIFY(!dialog.slot(3)->stop->isEnabled());
    }

    void vanishedFileIsNotPlayed()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        const QString path =
            MusicFixture::writeFile(musicFolder(folder) + "a.wav", MusicFixture::wavBytes(50));
        storeSlots(folder, {1, "a.wav", 0, unsetName, 0, unsetName});
        frmMusic dialog;
        // Deleted after the dialog loaded. listen must notice, name the path in a message, create
        // no player and leave both buttons off.
        QVERIFY(QFile::remove(path));
        dialog.listen(1);
        QVERIFY(!dialog.player());
        QVERIFY(!dialog.tmM->isActive());
        QVERIFY(!dialog.slot(1)->listen->isEnabled());
        QVERIFY(!dialog.slot(1)->stop->isEnabled());
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].text.contains(path));
    }

    void closingEndsPlayback()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        MusicFixture::writeFile(musicFolder(folder) + "a.wav", MusicFixture::wavBytes(3000));
        storeSlots(folder, {1, "a.wav", 0, unsetName, 0, unsetName});
        frmMusic dialog;
        dialog.listen(1);
        QVERIFY(dialog.player());
        // Closing must release the player and stop the watch, so nothing keeps playing after the
        // dialog is gone.
        dialog.reject();
        QVERIFY(!dialog.player());
        QVERIFY(!dialog.tmM->isActive());
    }
};

QTEST_MAIN(FrmMusicTest)
#include "tst_frmmusic.moc"
