/*
 * Drives the background-settings dialog frmSetDesign through its widgets and checks what it writes
 * to the BasicSet table. Each test builds its own Fixture, which makes a working copy from the
 * session's design path and wraps the opened database in a DesignDocument. The dialog then opens
 * over a plain parent widget. File and colour choices are taken from ScriptedDialogs queues, and a
 * chooser clicked after its queue runs out acts as cancelled. The recording movie lets a test read
 * which pictures the preview was handed. Results are judged by the stored row, the document's undo
 * stack and the files left in the test folder.
 */
#include "designer/frmsetdesign.h"

#include "core/design/designdocument.h"
#include "core/design/workingcopy.h"
#include "core/files/storedpath.h"
#include "movies/flashhost.h"
#include "support/filebytes.h"
#include "support/outsidevictim.h"
#include "support/recordingmovie.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"
#include "ui/clicklabel.h"
#include "ui/session.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace
{

// The designer's working copy and document over a program folder whose picture-view movie
// records what it shows; the dialog opens over a stand-in designer window.
struct Fixture {
    TestFolder folder;
    ScriptedDialogs dialogs;
    Database db;
    std::unique_ptr<DesignDocument> doc;
    std::unique_ptr<QWidget> designer = std::make_unique<QWidget>();

    Fixture()
    {
        // Installed before any dialog opens, so the preview movie the dialog loads from
        // sys/imgview.swf is the recording one that shown() later reads.
        RecordingMovie::install(folder.file("sys/imgview.swf"));
        const QString app = session().AppPath;
        // The document and row() both work on the database at the work path, so the tests' writes
        // land in the copy made here.
        WorkingCopy::make(WorkingCopy::designPath(app), WorkingCopy::workPath(app));
        db = Database::open(WorkingCopy::workPath(app));
        doc = std::make_unique<DesignDocument>(db, app);
    }

    std::unique_ptr<frmSetDesign> open()
    {
        auto dialog = std::make_unique<frmSetDesign>(*doc, designer.get());
        dialog->show();
        return dialog;
    }

    // Flattens every BasicSet row into one list in column order. With one row, index 2 is BgW, 3
    // is BgH and 4 is BgImg; with no row the list is empty.
    QStringList row() const
    {
        const RecordSet r = db.query("SELECT BgType, BgColor, BgW, BgH, BgImg, BgImgPos,"
                                     " BgImgView FROM BasicSet");
        QStringList values;
        for (const QVariantList &row : r.rows()) {
            for (const QVariant &v : row)
                values << v.toString();
        }
        return values;
    }

    // Writes a real 40x30 image in the given format and stops the whole run if it cannot, so a
    // test always has a file that is a picture, unlike the empty fake.png.
    QString picture(const QString &name, const char *format = "PNG") const
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::green);
        const QString path = folder.file(name);
        if (!image.save(path, format))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // The pictures the preview was given, and the last of them ("<none>" before any).
    QStringList shown() const
    {
        RecordingMovie *movie = RecordingMovie::last();
        return movie ? movie->valuesOf("vbAddImg") : QStringList();
    }
    QString lastShown() const { return shown().value(shown().size() - 1, "<none>"); }
};

// Clears the box by keystrokes, types the text and presses Return, which ends the edit as leaving
// the box does, so the dialog's correction runs. Typing "" leaves the box empty before Return.
void typeInto(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

// Each slot builds its own Fixture, so no database, dialog or file state passes between tests.
class FrmSetDesignTest : public QObject
{
    Q_OBJECT

private slots:
    // Without a row: the defaults with the size fixed; "应用" inserts them.
    void noRowDefaultsAndApplyInserts()
    {
        Fixture f;
        // With no row, the dialog has only its defaults to load.
        f.db.exec("DELETE FROM BasicSet");
        auto d = f.open();
        QVERIFY(d->isLoaded());
        QCOMPARE(d->comboBgType->currentText(), QStringLiteral("全屏显示"));
        QCOMPARE(d->txtColor->text(), QStringLiteral("0x000000"));
        QCOMPARE(d->labColor->accessibleDescription(), QStringLiteral("0x000000"));
        QVERIFY(!d->txtSW->isEnabled());
        QVERIFY(!d->txtSH->isEnabled());
        QVERIFY(!d->comboBgPos->isEnabled());
        QVERIFY(!d->comboBgView->isEnabled());
        QCOMPARE(d->txtImg->text(), QString());

        d->comboBgType->setCurrentIndex(1);
        QVERIFY(!d->txtSW->isEnabled());
        QVERIFY(d->comboBgPos->isEnabled());
        d->comboBgPos->setCurrentIndex(4);
        QTest::mouseClick(d->cmdSave, Qt::LeftButton);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // Width and height are stored as 800 and 600 although their boxes were disabled, and
        // BgImgView keeps its default 1. The single undo step is the insert.
        QCOMPARE(f.row(), QStringList({"1", "0x000000", "800", "600", "", "4", "1"}));
        QCOMPARE(f.doc->undoStack().count(), 1);
    }

    // A stored background outside Skin/Src is named to the operator and not shown; "应用" then
    // stores no picture and never reads, backs up or writes beside the file it named, and
    // discarding the session renames nothing back over it.
    void storedPictureOutsideSkinSrc_data() { OutsideVictim::addForms(); }
    void storedPictureOutsideSkinSrc()
    {
        QFETCH(QString, form);
        Fixture f;
        const OutsideVictim victim;
        // The BgImg value for this form of path; the dialog must refuse it on load.
        const QString stored = victim.stored(form, session().AppPath, "Skin\\Src");
        f.db.exec("UPDATE BasicSet SET BgImg = ?", {stored});
        auto d = f.open();
        QVERIFY(d->isLoaded());
        QCOMPARE(f.dialogs.lastText(),
                 StoredPath::refusedMessage(stored, StoredPath::Folder::SkinSrc));
        QCOMPARE(d->txtImg->text(), QString());
        QTest::mouseClick(d->cmdSave, Qt::LeftButton);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(f.row().value(4), QString());
        // An empty list from discard() means the session has nothing to rename back, and whole()
        // checks that the outside file is unchanged.
        QVERIFY(f.doc->files().discard().isEmpty());
        QVERIFY(victim.whole());
    }

    // A stored row: its values, the stored position winning over full screen's, the picture
    // previewed; switching the mode sets the lists by the mode's rule.
    void storedRowAndModeRule()
    {
        Fixture f;
        auto d = f.open();
        QCOMPARE(d->windowTitle(), QStringLiteral("设置"));
        QCOMPARE(d->comboBgType->currentIndex(), 0);
        QCOMPARE(d->txtColor->text(), QStringLiteral("0x8B0000"));
        QCOMPARE(d->txtSW->text(), QStringLiteral("1920"));
        QCOMPARE(d->txtSH->text(), QStringLiteral("1080"));
        QVERIFY(d->txtSW->isEnabled());
        // Position 2 comes from the row even though mode 0 disables the list.
        QCOMPARE(d->comboBgPos->currentIndex(), 2);
        QCOMPARE(d->comboBgView->currentIndex(), 1);
        QVERIFY(!d->comboBgPos->isEnabled());
        const QString stored = session().AppPath + "Skin/Src/sys_bg.jpg";
        QCOMPARE(d->txtImg->text(), stored);
        QTRY_COMPARE(f.shown(), QStringList{stored});
        QCOMPARE(d->bgPicBox->size(), QSize(185, 147));
        QCOMPARE(d->findChild<FlashHost *>("bgImgBox")->size(), QSize(185, 147));
        d->txtSW->clear();
        // The box keeps digits only and at most four of them: "1x23456" loses the x and is cut
        // after 1234.
        QTest::keyClicks(d->txtSW, "1x23456");
        QCOMPARE(d->txtSW->text(), QStringLiteral("1234"));
        // Every combo, line edit, button and label must have an accessible name. The object name
        // in the failure message tells which widget lacks one.
        for (QWidget *w : d->findChildren<QWidget *>()) {
            const bool control = qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w) ||
                                 qobject_cast<QPushButton *>(w) || qobject_cast<QLabel *>(w);
            if (control)
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        }

        d->comboBgType->setCurrentIndex(1);
        QVERIFY(d->comboBgPos->isEnabled() && d->comboBgView->isEnabled());
        QCOMPARE(d->comboBgPos->currentIndex(), 2);
        d->comboBgView->setCurrentIndex(0);
        // Back in full screen, the lists are reset by that mode's rule, to position 0 and view 1,
        // so the 0 just chosen for the view is dropped.
        d->comboBgType->setCurrentIndex(0);
        QVERIFY(!d->comboBgPos->isEnabled() && !d->comboBgView->isEnabled());
        QCOMPARE(d->comboBgPos->currentIndex(), 0);
        QCOMPARE(d->comboBgView->currentIndex(), 1);
    }

    // Leaving a size box puts its number into the limits; applying does the same for a box
    // never left.
    void sizeCorrections_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("corrected");
        QTest::newRow("narrow") << "txtSW"
                                << "5"
                                << "80";
        QTest::newRow("wide") << "txtSW"
                              << "3000"
                              << "2048";
        QTest::newRow("no width") << "txtSW"
                                  << ""
                                  << "800";
        QTest::newRow("low") << "txtSH"
                             << "5"
                             << "60";
        QTest::newRow("high") << "txtSH"
                              << "9999"
                              << "2048";
        QTest::newRow("no height") << "txtSH"
                                   << ""
                                   << "600";
    }
    void sizeCorrections()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, corrected);
        Fixture f;
        auto d = f.open();
        auto *edit = d->findChild<QLineEdit *>(box);
        typeInto(edit, typed);
        QCOMPARE(edit->text(), corrected);

        // setText emits no editingFinished, so the box still holds the raw text and save() itself
        // must correct it. For example, 3000 in txtSW is stored as 2048.
        edit->setText(typed);
        QVERIFY(d->save());
        // Column 2 of row() is BgW and column 3 is BgH.
        QCOMPARE(f.row().at(box == "txtSW" ? 2 : 3), corrected);
    }

    // A chosen picture is previewed and stored under the sys_bg name; one that is no picture
    // is refused; the colour comes from the colour dialog.
    void choosePictureAndColour()
    {
        Fixture f;
        auto d = f.open();
        const QString chosen = f.picture("mine.png");
        const QString fake = f.folder.file("fake.png");
        // An empty file with a .png name, which the dialog must not take for a picture.
        QFile(fake).open(QIODevice::WriteOnly);
        // Taken in order: the first chooser click gets fake, the second gets chosen, and a third
        // finds the queue empty.
        f.dialogs.fileNames << fake << chosen;
        d->cmdChang->click();
        // fake is refused with a single message, and the stored picture stays in txtImg.
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(d->txtImg->text(), session().AppPath + "Skin/Src/sys_bg.jpg");
        d->cmdChang->click();
        QCOMPARE(f.dialogs.fileDialogTitles.last(), QStringLiteral("选择背景图片"));
        QVERIFY(
            f.dialogs.fileDialogFilters.last().startsWith("图片文件(*.png,*.jpg,*.gif,*.bmp)|"));
        QCOMPARE(d->txtImg->text(), chosen);
        QTRY_COMPARE(f.lastShown(), chosen);

        d->cmdChang->click(); // cancelled: nothing changes
        QCOMPARE(d->txtImg->text(), chosen);
        QTest::mouseClick(d->labColor, Qt::LeftButton); // cancelled too
        QCOMPARE(d->txtColor->text(), QStringLiteral("0x8B0000"));
        f.dialogs.colors << QColor(0x12, 0x34, 0xAB);
        QTest::mouseClick(d->labColor, Qt::LeftButton);
        QCOMPARE(d->txtColor->text(), QStringLiteral("0x1234AB"));
        QCOMPARE(d->labColor->accessibleDescription(), QStringLiteral("0x1234AB"));

        QVERIFY(d->save());
        // The picture is stored relative to the program folder under the sys_bg name with the
        // chosen file's .png extension, and the copied bytes equal the chosen file's.
        QCOMPARE(f.row(),
                 QStringList({"0", "0x1234AB", "1920", "1080", "Skin\\Src\\sys_bg.png", "2", "1"}));
        QCOMPARE(bytesOf(f.folder.file("Skin/Src/sys_bg.png")), bytesOf(chosen));
    }

    // "清除" then "应用" stores no picture; "取消" stores nothing and touches no file.
    void clearAndCancel()
    {
        Fixture f;
        const QStringList original = f.row();
        auto d = f.open();
        d->cmdDel->click();
        QCOMPARE(d->txtImg->text(), QString());
        QTRY_COMPARE(f.lastShown(), QString());
        f.dialogs.fileNames << f.picture("mine.png");
        d->cmdChang->click();
        d->comboBgType->setCurrentIndex(1);
        // The cancel comes after a clear, a new choice and a mode change; none of the three may
        // reach the row, the files or the undo stack.
        d->cmdExit->click();
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(f.row(), original);
        QVERIFY(!QFile::exists(f.folder.file("Skin/Src/sys_bg.png")));
        QVERIFY(!QFile::exists(f.folder.file("Skin/Src/bak_sys_bg.jpg")));
        QCOMPARE(f.doc->undoStack().count(), 0);

        // A second dialog on the same fixture starts from the unchanged row; clearing and then
        // saving stores an empty BgImg.
        auto again = f.open();
        again->cmdDel->click();
        QVERIFY(again->save());
        QCOMPARE(f.row().at(4), QString());
    }

    // A chosen picture gone before "应用", or a copy the folder refuses: a message, nothing
    // stored, the dialog still open with the operator's choice.
    void failedCopy_data()
    {
        QTest::addColumn<bool>("removeChosen");
        QTest::newRow("chosen file removed") << true;
        QTest::newRow("target refused") << false;
    }
    void failedCopy()
    {
        QFETCH(bool, removeChosen);
        Fixture f;
        const QStringList original = f.row();
        auto d = f.open();
        const QString chosen = f.picture("mine.png");
        f.dialogs.fileNames << chosen;
        d->cmdChang->click();
        if (removeChosen)
            QVERIFY(QFile::remove(chosen));
        else
            QVERIFY(QDir().mkpath(f.folder.file("Skin/Src/sys_bg.png")));
        d->cmdSave->click();
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown.last().icon, QMessageBox::Critical);
        // The message names the missing source in one case and the target's file name in the
        // other.
        QVERIFY(f.dialogs.lastText().contains(removeChosen ? chosen : "sys_bg.png"));
        // The dialog stays open with the choice still in txtImg, so the operator can retry, while
        // the row and the undo stack stay untouched.
        QVERIFY(d->isVisible());
        QCOMPARE(d->txtImg->text(), chosen);
        QCOMPARE(f.row(), original);
        QCOMPARE(f.doc->undoStack().count(), 0);
    }
};

// QTEST_MAIN creates the application object that the tests' widgets need before any slot runs.
QTEST_MAIN(FrmSetDesignTest)
#include "tst_frmsetdesign.moc"
