/*
 * Tests frmAddJP, the add-prize dialog: its initial boxes and picture toolbar, the warnings its
 * checks show, how a new row's id and order follow the existing rows, the length limit in its
 * boxes, how a picture from nowhere, a file or the camera is stored under Photos, and how adding
 * reloads an open frmJP editor. init gives each test a new WindowFixture and cleanup drops it, so
 * every test starts from a new folder and a new dialog script.
 */
#include "prizes/frmaddjp.h"
#include "prizes/frmjp.h"
#include "prizes/prizefields.h"
#include "prizes/prizepicturepanel.h"
#include "prizetesthelpers.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>

using namespace PrizeTest;

class FrmAddJPTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_fixture;
    // Both pointers point into m_fixture and are valid only between init and cleanup.
    TestFolder *m_folder = nullptr;
    ScriptedDialogs *m_dialogs = nullptr;

    // All four boxes are set, so the message becomes empty unless it is given, replacing whatever
    // the dialog held.
    static void fill(frmAddJP &add, const QString &name, const QString &places,
                     const QString &weight, const QString &message = {})
    {
        add.fields()->box(PrizeField::Name)->setText(name);
        add.fields()->box(PrizeField::Places)->setText(places);
        add.fields()->box(PrizeField::Weight)->setText(weight);
        add.fields()->box(PrizeField::Message)->setText(message);
    }
    // An empty record set means no row with that id was stored.
    static RecordSet prize(int id) { return db().query("SELECT * FROM JPList WHERE ID = ?", {id}); }

private slots:
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>();
        m_folder = &m_fixture->folder;
        m_dialogs = &m_fixture->dialogs;
    }
    void cleanup() { m_fixture.reset(); }

    void layoutAndStart()
    {
        frmAddJP add;
        settle();
        QCOMPARE(add.windowTitle(), QString("增加奖项"));
        QCOMPARE(add.fields()->box(PrizeField::Places)->text(), QString("0"));
        QCOMPARE(add.fields()->box(PrizeField::Weight)->text(), QString("0"));
        // "no" is the panel's state when it holds no picture; a kept camera shot gives "yes".
        QCOMPARE(add.picture()->state(), QString("no"));
        QStringList buttons;
        for (QAction *a : add.picture()->findChild<QToolBar *>()->actions())
            buttons << (a->isSeparator() ? QString("|") : a->text());
        // Separators are written as "|", so the test checks both the order of the actions and
        // where the separator sits.
        QCOMPARE(buttons, (QStringList{"拍照", "导入", "|", "清除"}));
        // No picture is sent at load.
        QVERIFY(RecordingMovie::last()->valuesOf("vbAddImg").isEmpty());
    }

    void checksUseTheDialogsOwnTexts_data()
    {
        QTest::addColumn<QString>("places");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("message");
        QTest::newRow("places empty") << ""
                                      << "1"
                                      << "至少存在1个名额";
        QTest::newRow("chance empty") << "1"
                                      << ""
                                      << "中奖几率只能输入数字";
        QTest::newRow("chance negative") << "1"
                                         << "-1"
                                         << "只能输入正整数";
        // 32768 is one more than the limit named in the message.
        QTest::newRow("places over limit") << "32768"
                                           << "1"
                                           << "奖品名额不能大于32767";
    }
    void checksUseTheDialogsOwnTexts()
    {
        QFETCH(QString, places);
        QFETCH(QString, weight);
        QFETCH(QString, message);
        frmAddJP add;
        fill(add, "奖", places, weight);
        add.addPrize();
        // The warning must be the only dialog. Nothing is stored, and the dialog is not accepted.
        QCOMPARE(m_dialogs->texts(), QStringList{message});
        QCOMPARE(m_dialogs->shown.first().title, QString("提示"));
        QVERIFY(db().query("SELECT * FROM JPList").isEmpty());
        QCOMPARE(add.result(), int(QDialog::Rejected));
    }

    void newIdsFollowTheLargest_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("order");
        QTest::newRow("empty table") << false << 1 << 1;
        // With prize 7 at order 1 and prize 2 at order 3, the new id is 7+1=8 and the order is
        // 3+1=4. Each follows its own largest value, not the row count of 2.
        QTest::newRow("after 7 and 3") << true << 8 << 4;
    }
    void newIdsFollowTheLargest()
    {
        QFETCH(bool, existing);
        QFETCH(int, id);
        QFETCH(int, order);
        if (existing) {
            m_folder->addPrize(7, "a", 1, 1, {}, {}, 1);
            m_folder->addPrize(2, "b", 1, 1, {}, {}, 3);
        }
        frmAddJP add;
        // The padding checks that name and message are trimmed while the inner spaces, "|" and the
        // two-unit gift character stay. A chance of 0 is accepted but brings up the note.
        fill(add, "  It's | 🎁  ", "5", "0", " 恭喜 ");
        add.addPrize();
        // Stored, and told that a chance of 0 is never drawn.
        QCOMPARE(m_dialogs->texts(), QStringList{PrizeChecks::neverDrawnNote()});
        QCOMPARE(m_dialogs->shown.first().icon, QMessageBox::Information);
        const RecordSet row = prize(id);
        QCOMPARE(row.recordCount(), 1);
        QCOMPARE(row.integer("OrderNum"), order);
        QCOMPARE(row.text("JPName"), QString("It's | 🎁"));
        QCOMPARE(row.text("JXName"), QString("恭喜"));
        QCOMPARE(row.integer("JXNum"), 5);
        // The planned places start equal to the places entered.
        QCOMPARE(row.integer("JXNumPlan"), 5);
        QCOMPARE(row.integer("JXGroup"), 0);
        QCOMPARE(row.text("JPPhoto"), QString());
        QCOMPARE(add.result(), int(QDialog::Accepted));
    }

    // The boxes hold 100 UTF-16 units: a character of two units typed at the limit must not
    // leave half of it behind, which would be stored as a replacement character.
    void wideCharacterAtTheLimitIsNotCutInHalf_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("expected");
        const QString gift = QString::fromUtf8("🎁");
        const int name = int(PrizeField::Name), message = int(PrizeField::Message);
        // 98 units plus the two-unit character makes exactly 100, so it fits. At 99 only one unit
        // is free, so the whole character is refused and the text stays as it was.
        QTest::newRow("name with room") << name << "JPName" << 98 << QString(98, 'a') + gift;
        QTest::newRow("name full") << name << "JPName" << 99 << QString(99, 'a');
        QTest::newRow("message full") << message << "JXName" << 99 << QString(99, 'a');
    }
    void wideCharacterAtTheLimitIsNotCutInHalf()
    {
        QFETCH(int, field);
        QFETCH(QString, column);
        QFETCH(int, before);
        QFETCH(QString, expected);
        frmAddJP add;
        fill(add, "奖", "1", "1");
        QLineEdit *box = add.fields()->box(PrizeField(field));
        box->setText(QString(before, 'a'));
        // The cursor goes to the end with no selection, and the character then arrives as a typed
        // key, so the box's own input handling applies the limit, not setText.
        box->end(false);
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("🎁"));
        QCoreApplication::sendEvent(box, &key);
        QCOMPARE(box->text(), expected);
        QCOMPARE(box->cursorPosition(), int(expected.size()));
        add.addPrize();
        QVERIFY2(m_dialogs->shown.isEmpty(), qPrintable(m_dialogs->lastText()));
        QCOMPARE(prize(1).text(column), expected);
    }

    void pictureStates_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("stored");
        QTest::newRow("none") << "no"
                              << "";
        // Id 8 follows prize 7. The file keeps the source's ".gif" suffix even though its content
        // is BMP, and a camera shot is stored as ".jpg".
        QTest::newRow("file") << "file"
                              << "Photos\\JP8.gif";
        QTest::newRow("camera") << "camera"
                                << "Photos\\JP8.jpg";
    }
    void pictureStates()
    {
        QFETCH(QString, kind);
        QFETCH(QString, stored);
        m_folder->addPrize(7, "a", 1, 1);
        frmAddJP add;
        settle();
        const QString source = m_folder->file("star.gif");
        QImage(20, 20, QImage::Format_Indexed8).save(source, "bmp"); // content decides the format
        if (kind == "file") {
            m_dialogs->fileNames << source;
            add.picture()->importAction()->trigger();
            settle();
            QCOMPARE(lastPicture(), source);
        } else if (kind == "camera") {
            QImage shot(400, 300, QImage::Format_RGB32);
            shot.fill(Qt::yellow);
            add.picture()->acceptCameraPicture(shot);
        }
        fill(add, "奖", "1", "1");
        add.addPrize();
        QVERIFY2(m_dialogs->shown.isEmpty(), qPrintable(m_dialogs->lastText()));
        QCOMPARE(prize(8).text("JPPhoto"), stored);
        QStringList photos = QDir(m_folder->file("Photos")).entryList(QDir::Files);
        // User.jpg is taken out so that only the prize's picture is compared. mid(7) strips the
        // seven characters "Photos\".
        photos.removeOne("User.jpg");
        QCOMPARE(photos, stored.isEmpty() ? QStringList() : QStringList{stored.mid(7)});
        if (kind == "camera") {
            // The format is read from the file's content, not its suffix; the shot is written as
            // JPEG at its full 400×300.
            QImageReader written(m_folder->file("Photos/JP8.jpg"));
            QCOMPARE(written.format(), QByteArray("jpeg"));
            QCOMPARE(written.size(), QSize(400, 300));
        }
    }

    void clearButtonForgetsThePicture()
    {
        frmAddJP add;
        QImage shot(40, 30, QImage::Format_RGB32);
        shot.fill(Qt::yellow);
        add.picture()->acceptCameraPicture(shot);
        add.picture()->removeAction()->trigger();
        settle();
        QCOMPARE(add.picture()->state(), QString("no"));
        QCOMPARE(lastPicture(), QString());
        QVERIFY(add.picture()->pictureBox()->pixmap().isNull());
        // With no picture, the movie player is shown in place of the picture box.
        QVERIFY(add.picture()->player()->isVisibleTo(&add));
    }

    void failedPictureKeepsDialogOpen()
    {
        frmAddJP add;
        const QString source = writePicture(m_folder->file("cup.png"));
        m_dialogs->fileNames << source;
        add.picture()->importAction()->trigger();
        // The source is deleted after the import but before the prize is added, so the picture
        // fails at save time. The test then expects one warning naming the file, no row and a
        // rejected dialog.
        QFile::remove(source);
        fill(add, "奖", "1", "1");
        add.addPrize();
        QCOMPARE(m_dialogs->shown.size(), 1);
        QVERIFY(m_dialogs->lastText().contains("cup.png"));
        QVERIFY(db().query("SELECT * FROM JPList").isEmpty());
        QCOMPARE(add.result(), int(QDialog::Rejected));
    }

    void addingReloadsTheEditorWithTheNewPrize()
    {
        m_folder->addPrize(1, "a", 1, 1);
        m_folder->addPrize(2, "b", 1, 1);
        frmJP editor;
        editor.list()->setCurrentItem(itemOf(editor, 1));
        // The unique_ptr deletes the dialog when the test ends.
        const std::unique_ptr<frmAddJP> add(editor.createAddDialog());
        fill(*add, "c", "2", "2");
        add->addPrize();
        QCOMPARE(column(editor, frmJP::Name), (QStringList{"a", "b", "c"}));
        // The editor reloads, moves the selection from prize 1 to the new prize 3 and shows its
        // fields.
        QCOMPARE(selectedId(editor), 3);
        QCOMPARE(editor.fields()->box(PrizeField::Name)->text(), QString("c"));
        // Weights 1, 1 and 2 out of 4 give 25.0%, 25.0% and 50.0%.
        QCOMPARE(column(editor, frmJP::Chance), (QStringList{"25.0%", "25.0%", "50.0%"}));
    }
};

QTEST_MAIN(FrmAddJPTest)
#include "tst_frmaddjp.moc"
