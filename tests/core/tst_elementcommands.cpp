/*
 * Checks the element commands against a Design fixture that holds a LuckSkin database, an undo
 * stack and the messages sent to the stage, which takeSent collects and clears. Each command
 * writes rows, pushes at most one undo step and sends what the stage needs, and undo and redo must
 * restore both the rows and the stage. Failures are forced with SQLite triggers or bad files.
 * After a failure the rows, the Skin/Src files, the stack and the file lists must stay as they
 * were, and the fixture's failed list records it. Picture copies in Skin/Src are tracked in the
 * document's file lists, which delete them on discard or on save.
 */
#include "core/design/designelements.h"
#include "core/design/elementcommands.h"
#include "core/files/files.h"
#include "core/files/storedpath.h"
#include "data/dberror.h"
#include "designstepsfixture.h"
#include "support/filebytes.h"
#include "support/outsidevictim.h"

#include <QtTest>

using namespace ElementCommands;
using DesignRows::Row;
using StoredPath::Folder;

namespace
{

// Picks which add command the data-driven test calls; the metatype declaration below lets it be a
// test column.
enum class NewKind { Text, Picture, ScrollText };

// Lists the plain files in the design's Skin/Src folder, so a test can show that a refused picture
// copied nothing.
QStringList srcFiles(const Design &d)
{
    return QDir(d.folder.file("Skin/Src")).entryList(QDir::Files);
}

// Fixed names stand for the elements the operator made.
const QString a = "txt_aaaaaaaaaaaaaaaa";
const QString b = "txt_bbbbbbbbbbbbbbbb";
const QString c = "txt_cccccccccccccccc";

} // namespace

// QTest::addColumn<NewKind> needs NewKind registered as a metatype.
Q_DECLARE_METATYPE(NewKind)

class ElementCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void addStoresTheRowAndShowsIt_data()
    {
        QTest::addColumn<NewKind>("kind");
        QTest::addColumn<QString>("type");
        QTest::addColumn<Row>("expected");
        QTest::addColumn<bool>("canvasSelects");
        // Every new element gets these values: depth 10, position (50, 50) and ObjAlpha 100.
        const Row common{{"ObjDepth", 10}, {"ObjX", 50}, {"ObjY", 50}, {"ObjAlpha", 100}};
        // Box and font fields shared by text and scrolling text, but not by pictures.
        const Row box{{"bgColor", "0xFFFFFF"}, {"bgAlpha", 50},        {"borderNum", 5},
                      {"borderType", "round"}, {"fFont", "宋体"},      {"fColor", "0x000000"},
                      {"fItalic", "false"},    {"fUnderline", "false"}};
        Row text = common;
        text.insert(box);
        // An invalid QVariant here means the column must be stored as Null, not as an empty value.
        text.insert({{"ObjType", "vbAddTxt"},
                     {"ObjW", 0},
                     {"ImgPath", QVariant()},
                     {"fTxt", "请点击这里在右边输入文字"},
                     {"fSize", 16},
                     {"fBold", "true"},
                     {"isVisible", 1},
                     {"SrcV", 0}});
        Row picture = common;
        picture.insert({{"ObjType", "vbAddImg"},
                        {"ObjW", 0},
                        {"ObjH", 0},
                        {"isImgFilter", "false"},
                        {"fTxt", QVariant()},
                        {"isVisible", 1}});
        Row scroll = common;
        scroll.insert(box);
        scroll.insert({{"ObjType", "vbAddStxt"},
                       {"ObjDirection", 0},
                       {"ObjW", 280},
                       {"ObjH", 20},
                       {"fTxt", "这里输入滚动文字信息..."},
                       {"fSize", 14},
                       {"fBold", "false"},
                       {"SrcV", 1}});
        QTest::newRow("text") << NewKind::Text << "vbAddTxt" << text << false;
        QTest::newRow("picture") << NewKind::Picture << "vbAddImg" << picture << false;
        // Only scrolling text is sent with the select flag true, so the canvas selects it itself
        // and no separate selMcByName message follows.
        QTest::newRow("scrolling text") << NewKind::ScrollText << "vbAddStxt" << scroll << true;
    }

    void addStoresTheRowAndShowsIt()
    {
        QFETCH(NewKind, kind);
        QFETCH(QString, type);
        QFETCH(Row, expected);
        QFETCH(bool, canvasSelects);
        Design d;
        const QString chosen = d.folder.file("photo.png");
        writeFile(chosen, "png");
        const QString name = kind == NewKind::Text      ? addText(d.doc, 1)
                             : kind == NewKind::Picture ? addPicture(d.doc, 1, chosen)
                                                        : addScrollText(d.doc, 1);
        // A generated name is a four-character prefix that depends on the kind plus sixteen more
        // characters, 20 in all.
        QCOMPARE(name.size(), 20);
        QCOMPARE(name.left(4), type == "vbAddTxt" ? "txt_" : type == "vbAddImg" ? "img_" : "scr_");
        const Row stored = d.row(name).value_or(Row());
        // Only the keys in the expected row are checked; any other column of the stored row may
        // hold anything.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QVariant actual = stored.value(it.key());
            QVERIFY2(it.value().isValid() ? actual == it.value() : actual.isNull(),
                     qPrintable(it.key()));
        }
        // One add makes exactly one undo step.
        QCOMPARE(d.stack().count(), 1);

        // Only the start of the first message is checked: the select flag, the name and depth 10.
        const QString shown = (canvasSelects ? "true|" : "false|") + name + "|10|";
        Sent sent = d.takeSent();
        QCOMPARE(sent.size(), canvasSelects ? 1 : 2);
        QCOMPARE(sent.at(0).first, type);
        QVERIFY2(sent.at(0).second.startsWith(shown), qPrintable(sent.at(0).second));
        if (!canvasSelects)
            QCOMPARE(sent.at(1), qMakePair(QString("selMcByName"), name + "|true"));

        // Undo deletes the row and sends delObj. Redo stores the same row again but sends it with
        // the select flag false, so no second select message is sent.
        d.stack().undo();
        QVERIFY(!d.row(name));
        QCOMPARE(d.takeSent(), Sent({{"delObj", name}}));
        d.stack().redo();
        QCOMPARE(d.row(name).value_or(Row()), stored);
        sent = d.takeSent();
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.at(0).second.startsWith("false|" + name + "|10|"));
    }

    void pictureCopyIsNamedAfterTheChosenFile()
    {
        Design d;
        const QString chosen = d.folder.file("photo.jpeg");
        writeFile(chosen, "jpeg bytes");
        const QString name = addPicture(d.doc, 1, chosen);
        const QString imgPath = d.value(name, "ImgPath").toString();
        // A stored path is relative with backslashes, for example photo.jpeg becomes Skin\Src\img
        // followed by sixteen lowercase letters or digits and then jpeg, with no dot.
        const QRegularExpression expected(R"(^Skin\\Src\\img[0-9a-z]{16}jpeg$)");
        QVERIFY2(expected.match(imgPath).hasMatch(), qPrintable(imgPath));
        const QString copy = StoredPath::hostFile(d.folder.path(), imgPath, Folder::SkinSrc);
        QCOMPARE(bytesOf(copy), QByteArray("jpeg bytes"));
        // The copy is listed for deletion on discard, so discarding the unsaved design removes it
        // again.
        QCOMPARE(d.doc.files().deleteOnDiscard(), QStringList{imgPath});
    }

    void failedPictureCopyStoresNothing_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::newRow("missing") << "gone.png";
        QTest::newRow("a folder") << "folder.png";
        QTest::newRow("no file chosen") << "";
    }

    void failedPictureCopyStoresNothing()
    {
        QFETCH(QString, chosen);
        Design d;
        // folder.png is made as a directory, so the "a folder" row names a path that exists but is
        // not a file.
        QDir().mkpath(d.folder.file("folder.png"));
        const QStringList filesBefore = srcFiles(d);
        const int rows = d.rowCount();
        const QString path = chosen.isEmpty() ? QString() : d.folder.file(chosen);
        // The refusal comes as a thrown DbError; after it, no row, file, step, list entry or
        // message may be left.
        QVERIFY_THROWS_EXCEPTION(DbError, addPicture(d.doc, 1, path));
        QCOMPARE(d.rowCount(), rows);
        QCOMPARE(srcFiles(d), filesBefore);
        QCOMPARE(d.stack().count(), 0);
        QVERIFY(d.doc.files().isEmpty());
        QVERIFY(d.takeSent().isEmpty());
    }

    void pasteCopiesTheRowAtTheMouse()
    {
        Design d;
        const QString chosen = d.folder.file("photo.png");
        writeFile(chosen, "png");
        const QString source = addPicture(d.doc, 1, chosen);
        // Pasting at (20, 300) keeps the source's ObjX of 50 but takes ObjY 300 from the mouse,
        // and the depth goes to 11, one above the source's 10.
        const QString name = paste(d.doc, 1, source, QPoint(20, 300));
        QCOMPARE(name.left(4), "img_");
        QCOMPARE(name.size(), 20);
        Row expected = d.row(source).value_or(Row());
        expected.insert({{"ObjName", name}, {"ObjDepth", 11}, {"ObjX", 50}, {"ObjY", 300}});
        QCOMPARE(d.row(name).value_or(Row()), expected);
        // Two steps: the add and the paste.
        QCOMPARE(d.stack().count(), 2);
    }

    void pasteOfNoElementDoesNothing_data()
    {
        QTest::addColumn<QString>("clipboard");
        // paste returns an empty name and stores nothing when the clipboard names a row that is
        // gone, a system element or nothing at all.
        QTest::newRow("deleted since copied") << a;
        QTest::newRow("system element") << "txt_jpname";
        QTest::newRow("winner text") << "txt_winner";
        QTest::newRow("nothing copied") << "";
    }

    void pasteOfNoElementDoesNothing()
    {
        QFETCH(QString, clipboard);
        Design d;
        const int rows = d.rowCount();
        QVERIFY(paste(d.doc, 1, clipboard, QPoint(100, 100)).isEmpty());
        QCOMPARE(d.rowCount(), rows);
        QCOMPARE(d.stack().count(), 0);
    }

    void removeRefusesWhatItMayNotDelete()
    {
        Design d;
        // System elements are refused and keep their rows.
        for (const QString system : {"txt_jpname", "txt_winner"}) {
            QCOMPARE(remove(d.doc, system), Refusal::SystemElement);
            QVERIFY(d.row(system));
        }
        // A name of blanks only and a name with no row both count as nothing selected.
        QCOMPARE(remove(d.doc, "  "), Refusal::NothingSelected);
        QCOMPARE(remove(d.doc, a), Refusal::NothingSelected);
        QCOMPARE(d.stack().count(), 0);
        QVERIFY(d.takeSent().isEmpty());
    }

    void removedPictureFileIsDeletedOnSaveOnly_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<bool>("shownByACopy");
        QTest::addColumn<bool>("listed");
        // The file is listed for deletion on save only when it still exists and no other element
        // shows it; until then it stays on disk.
        QTest::newRow("its own file") << true << false << true;
        QTest::newRow("file already gone") << false << false << false;
        QTest::newRow("file a pasted copy shows") << true << true << false;
    }

    void removedPictureFileIsDeletedOnSaveOnly()
    {
        QFETCH(bool, fileExists);
        QFETCH(bool, shownByACopy);
        QFETCH(bool, listed);
        Design d;
        const QString chosen = d.folder.file("photo.png");
        writeFile(chosen, "png");
        const QString name = addPicture(d.doc, 1, chosen);
        const QString stored = d.value(name, "ImgPath").toString();
        const QString file = StoredPath::hostFile(d.folder.path(), stored, Folder::SkinSrc);
        if (!fileExists)
            QVERIFY(QFile::remove(file));
        if (shownByACopy)
            QVERIFY(!paste(d.doc, 1, name, {}).isEmpty());
        const Row before = d.row(name).value_or(Row());
        d.takeSent();

        QCOMPARE(remove(d.doc, name), Refusal::None);
        QVERIFY(!d.row(name));
        QCOMPARE(d.takeSent(), Sent({{"delObj", name}}));
        QCOMPARE(d.doc.files().deleteOnSave(), listed ? QStringList{stored} : QStringList());
        QCOMPARE(QFile::exists(file), fileExists);

        // Undo brings the row back and empties the delete-on-save list; redo lists the file again
        // when it was listed before.
        d.stack().undo();
        QCOMPARE(d.row(name).value_or(Row()), before);
        QVERIFY(d.doc.files().deleteOnSave().isEmpty());
        d.stack().redo();
        QCOMPARE(d.doc.files().deleteOnSave(), listed ? QStringList{stored} : QStringList());
    }

    // A picture element whose stored path leads out of Skin/Src is deleted as an element, but
    // its file is never listed, deleted or shown: saving leaves the file outside whole.
    void pictureOutsideSkinSrcIsLeftAlone_data() { OutsideVictim::addForms(); }
    // The row is made with addRow and its ImgPath set by SQL to a path in the given form that
    // leads out of Skin\Src.
    void pictureOutsideSkinSrcIsLeftAlone()
    {
        QFETCH(QString, form);
        Design d;
        const OutsideVictim victim;
        const QString stored = victim.stored(form, d.folder.path(), "Skin\\Src");
        const QString name = "img_" + QString(16, 'v');
        d.addRow(name, "vbAddImg", 20);
        d.db.exec("UPDATE LuckSkin SET ImgPath = ? WHERE ObjName = ?", {stored, name});

        const QString note = StoredPath::refusedMessage(stored, Folder::SkinSrc);
        // QTest fails the test if this expected warning is not logged; the path is refused once
        // while the stage is refreshed and once while the element is removed.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(note));
        const auto shown = DesignElements::refresh(d.db, d.folder.path(), name);
        QCOMPARE(shown.size(), 1);
        // The refreshed value sent to the stage must not name the outside file.
        QVERIFY2(!shown.first().second.contains("victim") && !shown.first().second.contains("link"),
                 qPrintable(shown.first().second));

        QTest::ignoreMessage(QtWarningMsg, qPrintable(note));
        QCOMPARE(remove(d.doc, name), Refusal::None);
        QVERIFY(!d.row(name));
        QVERIFY(d.doc.files().deleteOnSave().isEmpty());
        // Saving deletes nothing, and the victim check confirms the outside file is unchanged.
        QVERIFY(d.doc.files().commitSave().isEmpty());
        QVERIFY(victim.whole());
    }

    // Two spellings of one file are one picture: deleting one element keeps the other's file.
    void pictureSharedInAnotherSpellingStays()
    {
        Design d;
        const QString chosen = d.folder.file("photo.png");
        writeFile(chosen, "png");
        const QString name = addPicture(d.doc, 1, chosen);
        const QString stored = d.value(name, "ImgPath").toString();
        const QString copy = paste(d.doc, 1, name, {});
        // Swapping backslashes for slashes gives the copy a second spelling of the same file,
        // which must still count as that file being shown.
        d.db.exec("UPDATE LuckSkin SET ImgPath = ? WHERE ObjName = ?",
                  {QString(stored).replace('\\', '/'), copy});
        QCOMPARE(remove(d.doc, name), Refusal::None);
        QVERIFY(d.doc.files().deleteOnSave().isEmpty());
    }

    // A chosen file whose name would end the stored path in something no plain file name
    // may hold is refused before anything is copied.
    void pictureWithAnUnusableNameIsRefused()
    {
        Design d;
        // The '|' in the extension would end the stored path, so addPicture throws before any copy
        // is made.
        const QString chosen = d.folder.file("photo.pn|");
        writeFile(chosen, "png");
        const QStringList filesBefore = srcFiles(d);
        QVERIFY_THROWS_EXCEPTION(DbError, addPicture(d.doc, 1, chosen));
        QCOMPARE(srcFiles(d), filesBefore);
        QVERIFY(d.doc.files().isEmpty());
    }

    void moveDepthSwapsWithTheNearestNeighbour()
    {
        Design d;
        // Emptying the table leaves only a, b and c at depths 3, 7 and 12, so the nearest
        // neighbours are known.
        d.db.exec("DELETE FROM LuckSkin");
        d.addRow(a, "vbAddTxt", 3);
        d.addRow(b, "vbAddTxt", 7);
        d.addRow(c, "vbAddTxt", 12);

        // Moving a up swaps it with the next higher depth: a goes 3 to 7, b goes 7 to 3, and c is
        // untouched. One resetAsDepth message names the moved element and then its neighbour.
        QCOMPARE(moveDepth(d.doc, a, true), Refusal::None);
        QCOMPARE(d.value(a, "ObjDepth").toInt(), 7);
        QCOMPARE(d.value(b, "ObjDepth").toInt(), 3);
        QCOMPARE(d.value(c, "ObjDepth").toInt(), 12);
        QCOMPARE(d.takeSent(), Sent({{"resetAsDepth", a + "|" + b}}));

        d.stack().undo();
        QCOMPARE(d.value(a, "ObjDepth").toInt(), 3);
        QCOMPARE(d.value(b, "ObjDepth").toInt(), 7);
        QCOMPARE(d.takeSent(), Sent({{"resetAsDepth", a + "|" + b}}));

        // Moving c down swaps it with b at 7: c goes 12 to 7 and b goes to 12.
        QCOMPARE(moveDepth(d.doc, c, false), Refusal::None);
        QCOMPARE(d.value(c, "ObjDepth").toInt(), 7);
        QCOMPARE(d.value(b, "ObjDepth").toInt(), 12);
        QCOMPARE(d.takeSent(), Sent({{"resetAsDepth", c + "|" + b}}));
    }

    void moveDepthAtTheEndsRefuses()
    {
        Design d;
        d.db.exec("DELETE FROM LuckSkin");
        d.addRow(a, "vbAddTxt", 3);
        d.addRow(b, "vbAddTxt", 7);
        // b is topmost and a is lowest, so neither can move further; an empty name gives
        // NothingSelected instead.
        QCOMPARE(moveDepth(d.doc, b, true), Refusal::NoNeighbour);
        QCOMPARE(moveDepth(d.doc, a, false), Refusal::NoNeighbour);
        QCOMPARE(moveDepth(d.doc, "", true), Refusal::NothingSelected);
        QCOMPARE(d.value(a, "ObjDepth").toInt(), 3);
        QCOMPARE(d.value(b, "ObjDepth").toInt(), 7);
        QCOMPARE(d.stack().count(), 0);
        QVERIFY(d.takeSent().isEmpty());
    }

    // A failed write leaves every row as it was: the other half of a swap is not kept.
    void failedSwapKeepsBothDepths()
    {
        Design d;
        d.db.exec("DELETE FROM LuckSkin");
        d.addRow(a, "vbAddTxt", 3);
        d.addRow(b, "vbAddTxt", 7);
        // The trigger aborts any update of the row at depth 7, which is b's half of the swap.
        // moveDepth still returns None, but the failure is recorded and a keeps depth 3.
        d.db.exec("CREATE TRIGGER keep_b BEFORE UPDATE ON LuckSkin WHEN OLD.ObjDepth = 7"
                  " BEGIN SELECT RAISE(ABORT, 'locked'); END");
        QCOMPARE(moveDepth(d.doc, a, true), Refusal::None);
        QCOMPARE(d.failed.size(), 1);
        QCOMPARE(d.value(a, "ObjDepth").toInt(), 3);
        QCOMPARE(d.value(b, "ObjDepth").toInt(), 7);
        QCOMPARE(d.stack().count(), 0);
        QVERIFY(d.takeSent().isEmpty());
    }

    void failedUndoShowsWhatIsStored()
    {
        Design d;
        const QString name = addText(d.doc, 1);
        QCOMPARE(remove(d.doc, name), Refusal::None);
        // Blocking inserts makes the undo of the remove fail, so the stage is sent delObj to match
        // the row that is still missing.
        d.db.exec("CREATE TRIGGER no_insert BEFORE INSERT ON LuckSkin"
                  " BEGIN SELECT RAISE(ABORT, 'full'); END");
        d.takeSent();
        d.stack().undo();
        QCOMPARE(d.failed.size(), 1);
        QVERIFY(!d.row(name));
        QCOMPARE(d.takeSent(), Sent({{"delObj", name}}));
    }

    void failedAddIsNoStep()
    {
        Design d;
        d.db.exec("CREATE TRIGGER no_insert BEFORE INSERT ON LuckSkin"
                  " BEGIN SELECT RAISE(ABORT, 'full'); END");
        const int rows = d.rowCount();
        // The returned name is not used; after the failed insert, the only messages allowed are
        // delObj.
        addText(d.doc, 1);
        QCOMPARE(d.failed.size(), 1);
        QCOMPARE(d.rowCount(), rows);
        QCOMPARE(d.stack().count(), 0);
        for (const auto &[variable, value] : d.takeSent())
            QVERIFY2(variable == "delObj", qPrintable(variable));
    }

    void repositionAllMovesEveryElementAndUndoes()
    {
        Design d;
        const QList<Row> before = DesignRows::readAll(d.db);
        // Every row moves to (10, 10), and the canvas reloads once instead of being sent a message
        // for each element.
        repositionAll(d.doc);
        for (const Row &row : DesignRows::readAll(d.db)) {
            QCOMPARE(row.value("ObjX").toInt(), 10);
            QCOMPARE(row.value("ObjY").toInt(), 10);
        }
        QCOMPARE(d.reloaded.size(), 1);
        QVERIFY(d.takeSent().isEmpty());

        // After two calls the stack holds one step.
        repositionAll(d.doc);
        QCOMPARE(d.stack().count(), 1);

        // Undo restores every row as read before and reloads the canvas a second time.
        d.stack().undo();
        QCOMPARE(DesignRows::readAll(d.db), before);
        QCOMPARE(d.reloaded.size(), 2);
    }

    void newDepthIsAboveTheTopmost_data()
    {
        QTest::addColumn<QVariantList>("depths");
        QTest::addColumn<int>("expected");
        // newDepth returns the fallback of 100 when there is no number to go above; otherwise it
        // returns the highest depth plus one, so {1, 12, 4} gives 13 and {Null, 5} gives 6.
        QTest::newRow("empty") << QVariantList() << 100;
        QTest::newRow("1, 4, 12") << QVariantList{1, 12, 4} << 13;
        QTest::newRow("only Null") << QVariantList{QVariant()} << 100;
        QTest::newRow("Null among numbers") << QVariantList{QVariant(), 5} << 6;
    }

    void newDepthIsAboveTheTopmost()
    {
        QFETCH(QVariantList, depths);
        QFETCH(int, expected);
        // A separate database with only the two columns shows that newDepth reads nothing else.
        QTemporaryDir dir;
        const QString path = dir.filePath("loose.db");
        writeFile(path, {});
        const Database db = Database::open(path);
        db.exec("CREATE TABLE LuckSkin (ObjName TEXT, ObjDepth INTEGER)");
        for (const QVariant &depth : depths)
            db.exec("INSERT INTO LuckSkin (ObjName, ObjDepth) VALUES (?, ?)",
                    {RandomName(8), depth});
        QCOMPARE(DesignRows::newDepth(db, 100), expected);
    }

    void canCopyOnlyTheOperatorsElements()
    {
        // Only the exact system names are refused: txt_jpname1 may be copied.
        QVERIFY(!canCopy("txt_jpname"));
        QVERIFY(!canCopy("txt_winner"));
        QVERIFY(canCopy("txt_jpname1"));
    }
};

QTEST_GUILESS_MAIN(ElementCommandsTest)
#include "tst_elementcommands.moc"
