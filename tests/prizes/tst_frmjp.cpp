/*
 * Tests the prize editor window frmJP against a temporary folder and database that are built fresh
 * for each test. Each test seeds prizes through the fixture's folder, opens the editor, and drives
 * its list, boxes, tool buttons and picture panel. It then checks the table columns, the JPList,
 * LuckList and UserList rows, the files under Photos, and the message boxes recorded by the
 * scripted dialogs. Answers and file names for those dialogs are pushed before the action that
 * shows them. init builds a new WindowFixture and cleanup drops it, so no prize, file or dialog
 * record carries from one test to the next.
 */
#include "core/files/storedpath.h"
#include "prizes/frmaddjp.h"
#include "prizes/frmjp.h"
#include "prizes/prizefields.h"
#include "prizes/prizepicturepanel.h"
#include "prizetesthelpers.h"
#include "support/outsidevictim.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

using namespace PrizeTest;

class FrmJPTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowFixture> m_fixture;
    // m_folder and m_dialogs point into m_fixture. They are valid only between init and cleanup,
    // because resetting the fixture destroys what they point at.
    TestFolder *m_folder = nullptr;
    ScriptedDialogs *m_dialogs = nullptr;

    // Every test opens the editor through here, so list, boxes and picture state are only read
    // after settle() has run once following construction.
    std::unique_ptr<frmJP> openEditor()
    {
        auto editor = std::make_unique<frmJP>();
        settle();
        return editor;
    }
    // The editor's shared field set owns the boxes; tests reach each box by its PrizeField and not
    // by object name.
    QLineEdit *box(frmJP &editor, PrizeField field) { return editor.fields()->box(field); }
    // Reads one column of the JPList row with this ID as text. The ID is bound to the ?
    // placeholder instead of being pasted into the SQL.
    QString stored(int id, const QString &column)
    {
        return db().query("SELECT * FROM JPList WHERE ID = ?", {id}).text(column);
    }

private slots:
    // Runs before every test function, so each one starts with an empty prize table and an empty
    // dialog record.
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>();
        m_folder = &m_fixture->folder;
        m_dialogs = &m_fixture->dialogs;
    }
    // Runs after every test. The editor is a local unique_ptr, so it is already gone by the time
    // the fixture is reset.
    void cleanup() { m_fixture.reset(); }

    // Prize arguments are ID, name, places left, weight, then optional message, picture path and
    // order. Prize 3 gets a plan of 4 but 0 places left, which is what makes the two chance
    // columns differ.
    void openingSelectsLastPrizeAndShowsIt()
    {
        writePicture(m_folder->file("Photos/JP2.png"));
        m_folder->addPrize(1, "电视", 2, 1, "恭喜获得电视", {}, 1);
        m_folder->addPrize(2, "冰箱", 3, 3, "  恭喜  ", "Photos\\JP2.png", 2);
        m_folder->addPrize(3, "谢谢", 0, 5, "", {}, 3);
        db().exec("UPDATE JPList SET JXNumPlan = 4 WHERE ID = 3");
        auto editor = openEditor();
        QCOMPARE(column(*editor, frmJP::Order), (QStringList{"1", "2", "3"}));
        QCOMPARE(column(*editor, frmJP::Name), (QStringList{"电视", "冰箱", "谢谢"}));
        // The stored message "  恭喜  " is shown trimmed, while empty messages stay empty.
        QCOMPARE(column(*editor, frmJP::Message), (QStringList{"恭喜获得电视", "恭喜", ""}));
        // The picture's file name; the stored path stays.
        QCOMPARE(column(*editor, frmJP::Photo), (QStringList{"", "JP2.png", ""}));
        // As planned all three share the draw; prize 3 has no places left, so the next draw
        // is shared by 1 and 2 alone, and the window says why the two differ.
        QCOMPARE(column(*editor, frmJP::Chance), (QStringList{"11.1%", "33.3%", "55.6%"}));
        // Weights 1, 3 and 5 sum to 9, giving 11.1%, 33.3% and 55.6% in the planned column. Only
        // prizes 1 and 2 still have places, so their weights 1 and 3 sum to 4, giving 25.0% and
        // 75.0%, and prize 3 shows 0.0%.
        QCOMPARE(column(*editor, frmJP::CurrentChance), (QStringList{"25.0%", "75.0%", "0.0%"}));
        QCOMPARE(editor->list()->headerItem()->text(frmJP::Chance), QString("中奖概率"));
        QCOMPARE(editor->list()->headerItem()->text(frmJP::CurrentChance), QString("当前几率"));
        const auto *note = editor->findChild<QLabel *>("lblOdds");
        QVERIFY(note && note->isVisibleTo(editor.get()));
        QVERIFY(note->text().startsWith("当前几率 = 下一次抽奖时的真实机会"));
        QCOMPARE(note->accessibleName(), note->text());
        // Opening highlights the last row, ID 3. Its boxes are filled from it, and since it has no
        // picture the panel state is "no" and nothing was shown.
        QCOMPARE(selectedId(*editor), 3);
        QCOMPARE(box(*editor, PrizeField::Name)->text(), QString("谢谢"));
        QCOMPARE(box(*editor, PrizeField::Places)->text(), QString("0"));
        QCOMPARE(box(*editor, PrizeField::Weight)->text(), QString("5"));
        QCOMPARE(editor->picture()->state(), QString("no"));
        QCOMPARE(lastPicture(), QString());

        // Moving the highlight to prize 2 loads its stored picture, so the panel state becomes the
        // full file path and the player becomes visible.
        editor->list()->setCurrentItem(itemOf(*editor, 2));
        settle();
        QCOMPARE(lastPicture(), m_folder->file("Photos/JP2.png"));
        QCOMPARE(editor->picture()->state(), m_folder->file("Photos/JP2.png"));
        QCOMPARE(box(*editor, PrizeField::Message)->text(), QString("恭喜"));
        QVERIFY(editor->picture()->player()->isVisibleTo(editor.get()));
    }

    // The row for prize 1 stays in the list after its database row is deleted. Highlighting it
    // raises a critical error instead of loading, and the boxes keep prize 2, which was
    // highlighted on opening.
    void rowWhosePrizeIsGoneSaysSo()
    {
        m_folder->addPrize(1, "a", 1, 1);
        m_folder->addPrize(2, "b", 2, 2);
        auto editor = openEditor();
        db().exec("DELETE FROM JPList WHERE ID = 1");
        editor->list()->setCurrentItem(itemOf(*editor, 1));
        QCOMPARE(m_dialogs->texts(), QStringList{"找不到对应的名单"});
        QCOMPARE(m_dialogs->shown.first().title, QString("错误"));
        QCOMPARE(m_dialogs->shown.first().icon, QMessageBox::Critical);
        QCOMPARE(box(*editor, PrizeField::Name)->text(), QString("b"));
    }

    // With no prizes, both number boxes show 0 and all four text boxes and Save are disabled. Of
    // the tool buttons only Add (2) stays enabled, while delete (3), down (5) and up (6) are off,
    // and so are the three picture actions.
    void emptyTableLeavesOnlyAdd()
    {
        auto editor = openEditor();
        QCOMPARE(editor->list()->topLevelItemCount(), 0);
        QCOMPARE(box(*editor, PrizeField::Places)->text(), QString("0"));
        QCOMPARE(box(*editor, PrizeField::Weight)->text(), QString("0"));
        for (PrizeField f :
             {PrizeField::Name, PrizeField::Places, PrizeField::Weight, PrizeField::Message})
            QVERIFY(!box(*editor, f)->isEnabled());
        QVERIFY(!editor->saveButton()->isEnabled());
        for (int i : {3, 5, 6})
            QVERIFY(!editor->toolButton(i)->isEnabled());
        QVERIFY(editor->toolButton(2)->isEnabled());
        for (QAction *a : {editor->picture()->cameraAction(), editor->picture()->importAction(),
                           editor->picture()->removeAction()})
            QVERIFY(!a->isEnabled());
        QCOMPARE(lastPicture(), QString());
    }

    // Typing "a1 b2-3.x" keeps only the digits, giving "123". Backspace leaves "12" and Return
    // changes nothing. Typing "34567" then stops at the 6-character limit, giving "123456".
    void numberBoxesTakeOnlyDigits()
    {
        m_folder->addPrize(1, "a", 1, 1);
        auto editor = openEditor();
        QLineEdit *places = box(*editor, PrizeField::Places);
        places->clear();
        QTest::keyClicks(places, "a1 b2-3.x");
        QCOMPARE(places->text(), QString("123"));
        QTest::keyClick(places, Qt::Key_Backspace);
        QTest::keyClick(places, Qt::Key_Return);
        QCOMPARE(places->text(), QString("12"));
        QTest::keyClicks(places, "34567");
        QCOMPARE(places->text(), QString("123456"));
        QCOMPARE(places->maxLength(), 6);
        QCOMPARE(box(*editor, PrizeField::Name)->maxLength(), 100);
    }

    // A focus-in event is sent straight to each number box with the cursor placed mid-text. The
    // whole value must then be selected, so typing replaces it.
    void numberBoxesSelectAllOnFocus()
    {
        m_folder->addPrize(1, "a", 250, 17);
        auto editor = openEditor();
        for (PrizeField f : {PrizeField::Places, PrizeField::Weight}) {
            QLineEdit *number = box(*editor, f);
            number->setCursorPosition(1);
            QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
            QCoreApplication::sendEvent(number, &focusIn);
            QCoreApplication::processEvents();
            QCOMPARE(number->selectedText(), number->text());
        }
    }

    // Each row leaves the earlier fields valid and breaks one rule, so the first failing check
    // decides both the message and which box gets focus. Places 40000 and chance 999999 exceed
    // 32767, and a chance of "-3" is refused as not a positive integer.
    void saveChecksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("places");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("blank name") << "  "
                                    << "x"
                                    << ""
                                    << "请输入奖品名称!"
                                    << "txtJPName";
        QTest::newRow("places empty") << "a"
                                      << ""
                                      << ""
                                      << "至少存在1个名额"
                                      << "txtJxNum";
        QTest::newRow("places zero") << "a"
                                     << "0"
                                     << ""
                                     << "至少存在1个名额"
                                     << "txtJxNum";
        QTest::newRow("places over limit") << "a"
                                           << "40000"
                                           << "1"
                                           << "奖品名额不能大于32767"
                                           << "txtJxNum";
        QTest::newRow("chance empty") << "a"
                                      << "1"
                                      << ""
                                      << "中奖几率只能为数字"
                                      << "txtJxGroup";
        QTest::newRow("chance negative") << "a"
                                         << "1"
                                         << "-3"
                                         << "请输入正整数"
                                         << "txtJxGroup";
        QTest::newRow("chance over limit") << "a"
                                           << "1"
                                           << "999999"
                                           << "中奖几率不能大于32767"
                                           << "txtJxGroup";
    }
    // A refused save shows exactly one Information box titled 提示 and moves focus to the box at
    // fault. The stored row keeps name "old" and 4 places.
    void saveChecksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, places);
        QFETCH(QString, weight);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        m_folder->addPrize(1, "old", 4, 2);
        auto editor = openEditor();
        box(*editor, PrizeField::Name)->setText(name);
        box(*editor, PrizeField::Places)->setText(places);
        box(*editor, PrizeField::Weight)->setText(weight);
        editor->saveSelected();
        QCOMPARE(m_dialogs->shown.size(), 1);
        QCOMPARE(m_dialogs->shown.first().text, message);
        QCOMPARE(m_dialogs->shown.first().title, QString("提示"));
        QCOMPARE(m_dialogs->shown.first().icon, QMessageBox::Information);
        QCOMPARE(editor->focusWidget()->objectName(), focus);
        QCOMPARE(stored(1, "JPName"), QString("old"));
        QCOMPARE(stored(1, "JXNum"), QString("4"));
    }

    // The name is exactly 100 UTF-16 units, the box's limit: "O'Neil | " plus the two-unit gift
    // emoji and a space make 12, then 88 more characters. Quotes and SQL-like text are stored
    // literally.
    void saveWritesTrimmedTextsAsTheyStand()
    {
        m_folder->addPrize(1, "old", 4, 2);
        auto editor = openEditor();
        const QString name = QString("O'Neil | 🎁 ") + QString(88, QChar(u'奖'));
        QCOMPARE(name.size(), 100);
        box(*editor, PrizeField::Name)->setText(name);
        box(*editor, PrizeField::Message)->setText("  it's '; DROP TABLE JPList; -- ");
        box(*editor, PrizeField::Places)->setText("007");
        box(*editor, PrizeField::Weight)->setText("0");
        editor->saveSelected();
        // Saved, and told that a chance of 0 is never drawn.
        QCOMPARE(m_dialogs->texts(), QStringList{PrizeChecks::neverDrawnNote()});
        QCOMPARE(m_dialogs->shown.first().icon, QMessageBox::Information);
        QCOMPARE(stored(1, "JPName"), name);
        // The message box's text goes to column JXName. Its leading and trailing spaces are
        // trimmed, and nothing else changes.
        QCOMPARE(stored(1, "JXName"), QString("it's '; DROP TABLE JPList; --"));
        // "007" is stored as the number 7.
        QCOMPARE(stored(1, "JXNum"), QString("7"));
        QCOMPARE(stored(1, "JXGroup"), QString("0"));
        QCOMPARE(selectedId(*editor), 1);
        // A single prize with weight 0 gives a total weight of 0, and both chance columns show
        // 0.0% instead of failing on the division.
        QCOMPARE(column(*editor, frmJP::Chance), QStringList{"0.0%"});
        QCOMPARE(column(*editor, frmJP::CurrentChance), QStringList{"0.0%"});
    }

    // The places box shows the places left: saved as shown, they leave the plan alone;
    // typed, they are the new plan.
    void savedPlacesSetThePlanWhenTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("plan");
        QTest::newRow("left as shown") << "2"
                                       << "5";
        QTest::newRow("typed anew") << "7"
                                    << "7";
        QTest::newRow("typed down") << "1"
                                    << "1";
    }
    // Prize 1 has 2 places left of a plan of 5. Saving "2" leaves JXNumPlan at 5, while "7" and
    // "1" each become both the places left and the plan.
    void savedPlacesSetThePlanWhenTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, plan);
        m_folder->addPrize(1, "电视", 2, 1);
        db().exec("UPDATE JPList SET JXNumPlan = 5");
        auto editor = openEditor();
        box(*editor, PrizeField::Message)->setText("恭喜");
        box(*editor, PrizeField::Places)->setText(typed);
        editor->saveSelected();
        QCOMPARE(stored(1, "JXNum"), typed);
        QCOMPARE(stored(1, "JXNumPlan"), plan);
    }

    // A used-up list goes back to its plan for the next day; the records stay. A prize without
    // a plan keeps its places and is named.
    void resetPlaces_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("places");
        QTest::newRow("yes") << int(QMessageBox::Yes) << QStringList{"3", "2", "0"};
        QTest::newRow("no") << int(QMessageBox::No) << QStringList{"0", "1", "0"};
    }
    // Prize 1 has 0 places left of a plan of 3, prize 2 has 1 of 2, and prize 3 has no plan. With
    // Yes they become 3, 2 and 0, and 旧奖 is named as skipped. With No nothing changes. Either way
    // the four LuckList records stay and prize 2 stays highlighted.
    void resetPlaces()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, places);
        m_folder->addPrize(1, "电视", 0, 1);
        m_folder->addPrize(2, "水杯", 1, 5);
        m_folder->addPrize(3, "旧奖", 0, 5);
        db().exec("UPDATE JPList SET JXNumPlan = ? WHERE ID = 1", {3});
        db().exec("UPDATE JPList SET JXNumPlan = ? WHERE ID = 2", {2});
        for (int id : {1, 1, 1, 2})
            db().exec("INSERT INTO LuckList (jpID, jpTime) VALUES (?, '2026-12-12 10:00:00')",
                      {id});
        auto editor = openEditor();
        editor->list()->setCurrentItem(itemOf(*editor, 2));
        QAction *reset = editor->toolButton(8);
        QCOMPARE(reset->text(), QString("重置名额"));
        QVERIFY(reset->isEnabled());
        const bool yes = answer == QMessageBox::Yes;
        // On Yes the change is logged as an info message, each prize shown as "old -> new".
        // Declaring it expected also makes the test fail if it is not logged.
        if (yes)
            QTest::ignoreMessage(
                QtInfoMsg,
                QRegularExpression("奖品名额已重置为计划名额: 2 个奖项 .*"
                                   "电视 \\(编号 1\\): 0 -> 3; 水杯 \\(编号 2\\): 1 -> 2"));
        // The answer must be queued before the trigger, because the confirmation box takes it
        // while the action runs.
        m_dialogs->answers << QMessageBox::StandardButton(answer);
        reset->trigger();

        QCOMPARE(m_dialogs->shown.first().title, QString("警告"));
        QVERIFY(m_dialogs->shown.first().text.startsWith("“重置名额”将把每个奖项的奖品名额恢复"));
        // The confirmation always appears; the summary box only follows a Yes.
        QCOMPARE(m_dialogs->shown.size(), yes ? 2 : 1);
        if (yes)
            QCOMPARE(m_dialogs->lastText(), QString("已将 2 个奖项的奖品名额恢复为设定的名额。\r\n"
                                                    "以下奖项没有有效的设定名额，未作改动：旧奖"));
        // This local list shadows the helper of the same name, so the helper is reached through
        // this->stored.
        QStringList stored;
        for (int id = 1; id <= 3; ++id)
            stored << this->stored(id, "JXNum");
        QCOMPARE(stored, places);
        QCOMPARE(column(*editor, frmJP::Places), places);
        QCOMPARE(db().query("SELECT COUNT(*) FROM LuckList").value(0).toInt(), 4);
        QCOMPARE(selectedId(*editor), 2);
    }

    // With no highlighted row, Save shows no message and writes nothing, even after a box was
    // edited.
    void saveWithoutSelectionDoesNothing()
    {
        m_folder->addPrize(1, "old", 4, 2);
        auto editor = openEditor();
        editor->list()->clearSelection();
        box(*editor, PrizeField::Name)->setText("new");
        editor->saveSelected();
        QVERIFY(m_dialogs->shown.isEmpty());
        QCOMPARE(stored(1, "JPName"), QString("old"));
    }

    void participantWarning_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("jxId");
        QTest::newRow("yes saves and clears") << int(QMessageBox::Yes) << "new" << 0;
        QTest::newRow("no keeps everything") << int(QMessageBox::No) << "old" << 1;
    }
    // UserList row 5 links to prize 1 through JxID, so saving an edit first asks a question with
    // no icon. Yes saves the new name and clears the link to 0. No keeps both the name and the
    // link.
    void participantWarning()
    {
        QFETCH(int, answer);
        QFETCH(QString, name);
        QFETCH(int, jxId);
        m_folder->addPrize(1, "old", 4, 2);
        db().exec("INSERT INTO UserList (ID, JxID) VALUES (5, 1)");
        auto editor = openEditor();
        box(*editor, PrizeField::Name)->setText("new");
        m_dialogs->answers << QMessageBox::StandardButton(answer);
        editor->saveSelected();
        QCOMPARE(m_dialogs->shown.size(), 1);
        QCOMPARE(m_dialogs->shown.first().title, QString("警告"));
        QCOMPARE(m_dialogs->shown.first().icon, QMessageBox::NoIcon);
        QCOMPARE(m_dialogs->shown.first().text,
                 QString("注意：当前编辑奖项已经存在中奖记录\r\n本操作将清除所有与之对应的中奖记录!"
                         "\r\n确认要编辑么?"));
        QCOMPARE(stored(1, "JPName"), name);
        QCOMPARE(db().query("SELECT JxID FROM UserList").integer("JxID"), jxId);
    }

    // Clearing the picture empties the panel at once. After the save the stored .jpg is gone and
    // JPPhoto is empty, while a .png with the same base name stays on disk.
    void removingPictureDeletesOnlyCameraFile()
    {
        writePicture(m_folder->file("Photos/JP1.jpg"));
        writePicture(m_folder->file("Photos/JP1.png"));
        m_folder->addPrize(1, "a", 1, 1, {}, "Photos\\JP1.jpg");
        auto editor = openEditor();
        editor->picture()->removeAction()->trigger();
        QCOMPARE(editor->picture()->state(), QString("no"));
        QCOMPARE(lastPicture(), QString());
        editor->saveSelected();
        QCOMPARE(stored(1, "JPPhoto"), QString());
        QVERIFY(!QFile::exists(m_folder->file("Photos/JP1.jpg")));
        QVERIFY(QFile::exists(m_folder->file("Photos/JP1.png")));
        QCOMPARE(column(*editor, frmJP::Photo), QStringList{""});
    }

    // Saving only a new place count raises no message. JPPhoto keeps its backslash path and the
    // picture file's bytes are unchanged.
    void untouchedPictureStays()
    {
        const QString file = writePicture(m_folder->file("Photos/JP1.png"));
        const QByteArray before = contents(file);
        m_folder->addPrize(1, "a", 1, 1, {}, "Photos\\JP1.png");
        auto editor = openEditor();
        box(*editor, PrizeField::Places)->setText("9");
        editor->saveSelected();
        QVERIFY(m_dialogs->shown.isEmpty());
        QCOMPARE(stored(1, "JPPhoto"), QString("Photos\\JP1.png"));
        QCOMPARE(stored(1, "JXNum"), QString("9"));
        QCOMPARE(contents(file), before);
    }

    // The chosen file name comes back padded with spaces and still opens the right file. On save
    // the picture is copied to Photos under JP plus the prize ID with the source's extension,
    // giving Photos\JP4.png.
    void importedPictureIsCopied()
    {
        m_folder->addPrize(4, "a", 1, 1);
        const QString source = writePicture(m_folder->file("cup.png"), {30, 20}, Qt::blue);
        auto editor = openEditor();
        m_dialogs->fileNames << " " + source + " ";
        editor->picture()->importAction()->trigger();
        settle();
        QCOMPARE(m_dialogs->fileDialogTitles, QStringList{"添加奖品图片"});
        QVERIFY(
            m_dialogs->fileDialogFilters.first().startsWith("图片文件(*.png,*.jpg,*.gif,*.bmp)|"));
        QCOMPARE(editor->picture()->state(), source);
        QCOMPARE(lastPicture(), source);
        editor->saveSelected();
        QCOMPARE(stored(4, "JPPhoto"), QString("Photos\\JP4.png"));
        QCOMPARE(contents(m_folder->file("Photos/JP4.png")), contents(source));
    }

    // A text file named .png is refused with a message that names it, and the panel stays on "no".
    // The second pick returns an empty name, which counts as cancelled and shows no further
    // message.
    void unusablePictureIsRefused()
    {
        m_folder->addPrize(4, "a", 1, 1);
        QFile text(m_folder->file("list.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("names, not pixels");
        text.close();
        auto editor = openEditor();
        m_dialogs->fileNames << text.fileName() << QString();
        editor->picture()->importAction()->trigger();
        QCOMPARE(m_dialogs->shown.size(), 1);
        QVERIFY(m_dialogs->lastText().contains("list.png"));
        QCOMPARE(editor->picture()->state(), QString("no"));
        editor->picture()->importAction()->trigger(); // cancelled
        QCOMPARE(editor->picture()->state(), QString("no"));
        QCOMPARE(m_dialogs->shown.size(), 1);
    }

    // The imported source is deleted between import and save. The save then stops with a Warning
    // naming cup.png, and the name, the stored picture path and the old JP4.jpg all stay as they
    // were.
    void vanishedPictureStopsTheSave()
    {
        writePicture(m_folder->file("Photos/JP4.jpg"));
        m_folder->addPrize(4, "a", 1, 1, {}, "Photos\\JP4.jpg");
        const QString source = writePicture(m_folder->file("cup.png"));
        auto editor = openEditor();
        m_dialogs->fileNames << source;
        editor->picture()->importAction()->trigger();
        QFile::remove(source);
        box(*editor, PrizeField::Name)->setText("new");
        editor->saveSelected();
        QCOMPARE(m_dialogs->shown.size(), 1);
        QCOMPARE(m_dialogs->shown.first().icon, QMessageBox::Warning);
        QVERIFY(m_dialogs->lastText().contains("cup.png"));
        QCOMPARE(stored(4, "JPName"), QString("a"));
        QCOMPARE(stored(4, "JPPhoto"), QString("Photos\\JP4.jpg"));
        QVERIFY(QFile::exists(m_folder->file("Photos/JP4.jpg")));
    }

    // An unsaved camera shot puts the panel in state "yes", hides the player and shows the pixmap.
    // Saving writes it as Photos\JP8.jpg at full size.
    void cameraPictureIsWrittenAsJpeg()
    {
        m_folder->addPrize(8, "a", 1, 1);
        auto editor = openEditor();
        QImage shot(400, 300, QImage::Format_RGB32);
        shot.fill(Qt::green);
        editor->picture()->acceptCameraPicture(shot);
        QCOMPARE(editor->picture()->state(), QString("yes"));
        QVERIFY(!editor->picture()->player()->isVisibleTo(editor.get()));
        QVERIFY(!editor->picture()->pictureBox()->pixmap().isNull());
        editor->saveSelected();
        QCOMPARE(stored(8, "JPPhoto"), QString("Photos\\JP8.jpg"));
        const QImage written(m_folder->file("Photos/JP8.jpg"));
        QCOMPARE(written.size(), QSize(400, 300));
        // The green channel may be off by up to 3 after JPEG compression.
        QVERIFY(qAbs(qGreen(written.pixel(200, 150)) - 255) < 4);
        // After the reload the player shows the stored file again.
        QVERIFY(editor->picture()->player()->isVisibleTo(editor.get()));
        QCOMPARE(editor->picture()->state(), m_folder->file("Photos/JP8.jpg"));
    }

    // Five prizes get order numbers 10 to 50. Prizes 3 and 5 get pictures and one LuckList record
    // each, and prize 1 gets a record too.
    void deleteCheckedPrizes()
    {
        for (int id = 1; id <= 5; ++id)
            m_folder->addPrize(id, QString::number(id), 1, 1, {}, {}, id * 10);
        for (int id : {3, 5}) {
            writePicture(m_folder->file(QString("Photos/JP%1.png").arg(id)));
            db().exec("UPDATE JPList SET JPPhoto = ? WHERE ID = ?",
                      {QString("Photos\\JP%1.png").arg(id), id});
            db().exec("INSERT INTO LuckList (jpID, jpTime) VALUES (?, '2024-05-01 12:00:00')",
                      {id});
        }
        db().exec("INSERT INTO LuckList (jpID, jpTime) VALUES (1, '2024-05-01 12:00:00')");
        auto editor = openEditor();
        itemOf(*editor, 3)->setCheckState(frmJP::Check, Qt::Checked);
        itemOf(*editor, 5)->setCheckState(frmJP::Check, Qt::Checked);

        // The first delete is answered No, so the list keeps all five prizes and the picture files
        // stay.
        m_dialogs->answers << QMessageBox::No;
        editor->toolButton(3)->trigger();
        QCOMPARE(editor->list()->topLevelItemCount(), 5);
        QVERIFY(QFile::exists(m_folder->file("Photos/JP3.png")));

        // The second delete has no queued answer, and the checked prizes are deleted. The
        // remaining prizes are renumbered 1 to 3, so prize 4 goes from 40 to 3. Only prize 1's
        // record is left, the pictures of 3 and 5 are removed, and User.jpg in Photos stays.
        editor->toolButton(3)->trigger();
        QCOMPARE(m_dialogs->shown.size(), 2);
        QCOMPARE(m_dialogs->shown.last().title, QString("警告"));
        QCOMPARE(m_dialogs->shown.last().text,
                 QString("“删除奖项”将清除与之对应的中奖记录\r\n确认要删除么?"));
        QCOMPARE(column(*editor, frmJP::Name), (QStringList{"1", "2", "4"}));
        QCOMPARE(column(*editor, frmJP::Order), (QStringList{"1", "2", "3"}));
        QCOMPARE(db().query("SELECT OrderNum FROM JPList WHERE ID = 4").integer("OrderNum"), 3);
        QCOMPARE(db().query("SELECT * FROM LuckList").recordCount(), 1);
        QVERIFY(!QFile::exists(m_folder->file("Photos/JP3.png")));
        QVERIFY(!QFile::exists(m_folder->file("Photos/JP5.png")));
        QVERIFY(QFile::exists(m_folder->file("Photos/User.jpg")));
        QCOMPARE(selectedId(*editor), 4);
    }

    // A prize whose stored picture leads out of Photos shows no picture; deleting it deletes
    // the prize and tells which path was not followed, and the file it named stays whole.
    void hostilePictureIsNeitherShownNorDeleted_data() { OutsideVictim::addForms(); }
    // The expected warning is registered before the editor opens, so the refusal is accepted
    // whenever it is logged during the test. Each stored form comes from OutsideVictim::addForms.
    void hostilePictureIsNeitherShownNorDeleted()
    {
        QFETCH(QString, form);
        const OutsideVictim victim;
        const QString stored = victim.stored(form, session().AppPath, "Photos");
        m_folder->addPrize(1, "a", 1, 1, {}, stored);
        const QString note = StoredPath::refusedMessage(stored, StoredPath::Folder::Photos);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(note));
        auto editor = openEditor();
        QCOMPARE(editor->picture()->state(), QString("no"));
        QCOMPARE(lastPicture(), QString());

        itemOf(*editor, 1)->setCheckState(frmJP::Check, Qt::Checked);
        editor->toolButton(3)->trigger();
        QCOMPARE(editor->list()->topLevelItemCount(), 0);
        QCOMPARE(m_dialogs->shown.last().icon, QMessageBox::Warning);
        QCOMPARE(m_dialogs->lastText(), note);
        QVERIFY(victim.whole());
    }

    // With no box ticked the highlighted row is deleted, after the same question; ticked
    // boxes win over the highlight.
    void deleteHighlightedWhenNothingChecked_data()
    {
        QTest::addColumn<int>("checked");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("highlighted, yes") << 0 << int(QMessageBox::Yes) << QStringList{"a", "c"};
        QTest::newRow("highlighted, no") << 0 << int(QMessageBox::No) << QStringList{"a", "b", "c"};
        QTest::newRow("a ticked box wins") << 3 << int(QMessageBox::Yes) << QStringList{"a", "b"};
    }
    // Prize 2 is highlighted and owns the only LuckList record. With nothing ticked, Yes deletes b
    // and its record, and No keeps all three prizes and the record. Ticking c deletes c instead
    // and leaves b's record.
    void deleteHighlightedWhenNothingChecked()
    {
        QFETCH(int, checked);
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        m_folder->addPrize(1, "a", 1, 1);
        m_folder->addPrize(2, "b", 1, 1);
        m_folder->addPrize(3, "c", 1, 1);
        db().exec("INSERT INTO LuckList (jpID, jpTime) VALUES (2, '2026-12-12 10:00:00')");
        auto editor = openEditor();
        editor->list()->setCurrentItem(itemOf(*editor, 2));
        if (checked)
            itemOf(*editor, checked)->setCheckState(frmJP::Check, Qt::Checked);
        m_dialogs->answers << QMessageBox::StandardButton(answer);
        editor->toolButton(3)->trigger();
        QCOMPARE(m_dialogs->texts(),
                 QStringList{"“删除奖项”将清除与之对应的中奖记录\r\n确认要删除么?"});
        QCOMPARE(column(*editor, frmJP::Name), left);
        QCOMPARE(db().query("SELECT COUNT(*) FROM LuckList").value(0).toInt(),
                 left.contains("b") ? 1 : 0);
    }

    // With nothing ticked and no highlight, no question is asked; a critical 删除失败 box is shown and
    // the prize stays.
    void deleteWithNothingCheckedOrHighlighted()
    {
        m_folder->addPrize(1, "a", 1, 1);
        auto editor = openEditor();
        editor->list()->clearSelection();
        editor->toolButton(3)->trigger();
        QCOMPARE(m_dialogs->shown.size(), 1);
        QCOMPARE(m_dialogs->shown.first().text, QString("请选择需要删除的奖项!"));
        QCOMPARE(m_dialogs->shown.first().title, QString("删除失败"));
        QCOMPARE(m_dialogs->shown.first().icon, QMessageBox::Critical);
        QCOMPARE(editor->list()->topLevelItemCount(), 1);
    }

    // Deleting the last prize leaves the editor as it is for an empty table: no rows, Save off and
    // the boxes cleared.
    void deletingEveryPrizeEmptiesTheEditor()
    {
        m_folder->addPrize(1, "a", 1, 1);
        auto editor = openEditor();
        itemOf(*editor, 1)->setCheckState(frmJP::Check, Qt::Checked);
        editor->toolButton(3)->trigger();
        QCOMPARE(editor->list()->topLevelItemCount(), 0);
        QVERIFY(!editor->saveButton()->isEnabled());
        QCOMPARE(box(*editor, PrizeField::Name)->text(), QString());
    }

    // Button 5 moves a prize down and 6 moves it up. At either end the order stays 1, 2, 3.
    void moves_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("first up stays") << 1 << 6 << QStringList{"1", "2", "3"};
        QTest::newRow("last down stays") << 3 << 5 << QStringList{"1", "2", "3"};
        QTest::newRow("first down") << 1 << 5 << QStringList{"2", "1", "3"};
        QTest::newRow("last up") << 3 << 6 << QStringList{"1", "3", "2"};
    }
    // The highlight follows the moved prize, and no move shows a message box, not even a move that
    // cannot happen.
    void moves()
    {
        QFETCH(int, id);
        QFETCH(int, button);
        QFETCH(QStringList, names);
        for (int i = 1; i <= 3; ++i)
            m_folder->addPrize(i, QString::number(i), 1, 1);
        auto editor = openEditor();
        editor->list()->setCurrentItem(itemOf(*editor, id));
        editor->toolButton(button)->trigger();
        QCOMPARE(column(*editor, frmJP::Name), names);
        QCOMPARE(selectedId(*editor), id);
        QVERIFY(m_dialogs->shown.isEmpty());
    }

    // Only the "msg" event from the editor's player shows its text, in an Information box titled
    // "AS 消息". The "other" event is ignored, so exactly one box appears.
    void movieMessageIsShown()
    {
        auto editor = openEditor();
        QVERIFY(RecordingMovie::last());
        RecordingMovie::last()->send("msg", "图片太大");
        RecordingMovie::last()->send("other", "ignored");
        settle();
        QCOMPARE(m_dialogs->shown.size(), 1);
        QCOMPARE(m_dialogs->shown.first().title, QString("AS 消息"));
        QCOMPARE(m_dialogs->shown.first().text, QString("图片太大"));
        QCOMPARE(m_dialogs->shown.first().icon, QMessageBox::Information);
    }

    void addButtonOpensAddDialogAndReloads()
    {
        m_folder->addPrize(1, "a", 1, 1);
        auto editor = openEditor();
        QString opened;
        // The add dialog is modal and runs its own event loop, so filling it is queued on a zero
        // timer that fires inside that loop. If no frmAddJP is active, opened stays empty and the
        // comparison below fails.
        QTimer::singleShot(0, [&] {
            auto *add = qobject_cast<frmAddJP *>(QApplication::activeModalWidget());
            if (!add)
                return;
            opened = add->objectName();
            add->fields()->box(PrizeField::Name)->setText("新奖品");
            add->fields()->box(PrizeField::Places)->setText("2");
            add->fields()->box(PrizeField::Weight)->setText("3");
            add->addPrize();
        });
        editor->toolButton(2)->trigger();
        QCOMPARE(opened, QString("frmAddJP"));
        // After the add, the list reloads with the new prize, ID 2, highlighted. Both prizes have
        // places left, so their weights 1 and 3 give 25.0% and 75.0% in both chance columns.
        QCOMPARE(column(*editor, frmJP::Name), (QStringList{"a", "新奖品"}));
        QCOMPARE(selectedId(*editor), 2);
        QCOMPARE(column(*editor, frmJP::Chance), (QStringList{"25.0%", "75.0%"}));
        QCOMPARE(column(*editor, frmJP::CurrentChance), (QStringList{"25.0%", "75.0%"}));
    }
};

// QTEST_MAIN supplies main(), which runs every private slot in turn with init and cleanup around
// each.
QTEST_MAIN(FrmJPTest)
#include "tst_frmjp.moc"
