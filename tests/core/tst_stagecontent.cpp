/*
 * Checks how StageContent turns the design database (LuckSkin, BasicSet) and the prize list into
 * named variables for the stage window. Each load step writes into a Sink, whose callbacks receive
 * every variable and caption and can stop the step. Recorder stands in for the window by keeping
 * what arrives. Small helpers are tested alone: progress rounding, picture paths, background and
 * speed values. The later tests run the whole load and follow the order of hooks, early endings
 * and how read failures are reported.
 */
#include "core/draw/stagecontent.h"
#include "core/draw/winnertext.h"
#include "core/files/storedpath.h"
#include "core/payload/payload.h"
#include "data/database.h"
#include "data/dberror.h"
#include "support/outsidevictim.h"
#include "support/tempprogramfolder.h"

#include <QtTest>

using namespace StageContent;

namespace
{

// Collects what a load step sends and the captions it shows.
struct Recorder {
    // Each variable in arrival order, as a name and its value; tests match on the name (vbAddTxt,
    // delObj, …) and parse the value.
    Variables sent;
    QStringList captions;
    // A negative value never stops the step. With N, the caption callback reports true for the
    // first N−1 captions and false on the Nth, which tells the step to stop.
    int stopAfter = -1;

    Sink sink()
    {
        return {[this](const QString &n, const QString &v) {
                    sent.append({n, v});
                },
                [this](const QString &c) {
                    captions << c;
                    // For stopAfter = 2, the first caption leaves a size of 1 and the step goes
                    // on; the second leaves a size of 2, the check fails, and the step stops.
                    return stopAfter < 0 || captions.size() < stopAfter;
                }};
    }
    QStringList names() const
    {
        QStringList list;
        for (const auto &v : sent)
            list << v.first;
        return list;
    }
};

// Ordering by ObjDepth keeps the element order fixed, which the expected name lists and the "last
// picture box" rule in fixedNames rely on.
RecordSet skinRows(const Database &skin)
{
    return skin.query("SELECT * FROM LuckSkin ORDER BY ObjDepth ASC");
}

} // namespace

class StageContentTest : public QObject
{
    Q_OBJECT

private slots:
    void progressPercent_data()
    {
        QTest::addColumn<int>("i");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("percent");
        // Halves round to the even neighbour: 1/8 is 12.5 and becomes 12, while 3/8 is 37.5 and
        // becomes 38.
        QTest::newRow("1/8 half down to even") << 1 << 8 << 12;
        QTest::newRow("3/8 half up to even") << 3 << 8 << 38;
        QTest::newRow("5/8") << 5 << 8 << 62;
        QTest::newRow("7/8") << 7 << 8 << 88;
        QTest::newRow("8/8") << 8 << 8 << 100;
        QTest::newRow("1/3") << 1 << 3 << 33;
        QTest::newRow("2/3") << 2 << 3 << 67;
        // 1/200 is 0.5 and rounds down to 0; 3/200 is 1.5 and rounds up to 2, the even neighbour
        // in each case.
        QTest::newRow("1/200 half to 0") << 1 << 200 << 0;
        QTest::newRow("3/200 half to 2") << 3 << 200 << 2;
        QTest::newRow("1/1") << 1 << 1 << 100;
    }
    void progressPercent()
    {
        QFETCH(int, i);
        QFETCH(int, n);
        QFETCH(int, percent);
        QCOMPARE(StageContent::progressPercent(i, n), percent);
    }

    // The delivered design has nine elements: the captions step by ninths.
    void elementCaptions()
    {
        TempProgramFolder folder;
        const Database skin = folder.openSkinDb();
        Recorder r;
        PrizeTemplates t;
        // An empty template set and a sink that never stops: sendElements reports true when every
        // element has been handled.
        QVERIFY(sendElements(skinRows(skin), folder.path(), {}, t, r.sink()));
        const QString p = elementsCaption;
        // One caption per element, each from progressPercent(i, 9): for example 5/9 is 55.6 and is
        // shown as 56%.
        QCOMPARE(r.captions,
                 QStringList({p + "(11%)", p + "(22%)", p + "(33%)", p + "(44%)", p + "(56%)",
                              p + "(67%)", p + "(78%)", p + "(89%)", p + "(100%)"}));
    }

    void progressCanStopTheStep()
    {
        TempProgramFolder folder;
        Recorder r;
        // The second caption returns false, so sendElements stops there, returns false, and no
        // third caption is produced.
        r.stopAfter = 2;
        PrizeTemplates t;
        QVERIFY(!sendElements(skinRows(folder.openSkinDb()), folder.path(), {}, t, r.sink()));
        QCOMPARE(r.captions.size(), 2);
    }

    // A hidden element is not sent; a hidden fixed element still gives its template.
    void hiddenElements()
    {
        TempProgramFolder folder;
        const Database skin = folder.openSkinDb();
        // Hides the prize-name text, the prize picture and the default scroll element in one
        // update, leaving the other elements as delivered.
        skin.exec("UPDATE LuckSkin SET isVisible = ? WHERE ObjName IN (?, ?, ?)",
                  {false, "txt_jpname", "img_jppic", "scr_defaultscroll001"});
        Recorder r;
        PrizeTemplates t;
        QVERIFY(sendElements(skinRows(skin), folder.path(), {}, t, r.sink()));
        // Three elements are left; the message box comes first, and its value below carries the
        // stored slot of 720 by 70.
        QCOMPARE(r.names(), QStringList({"vbAddJpBox", "vbAddTxt", "vbAddToolbar"}));
        QCOMPARE(r.sent.first().second, QString("txt_jxname|600|790|720|70|4"));
        // The hidden name and picture still fill nameStyle and imageStyle, but their show flags
        // are off, so the window can tell a hidden template from a missing one.
        QVERIFY(!t.showName && !t.showImage && t.showMessage);
        QCOMPARE(t.nameStyle, QString("600|670|100|0x7A0000|0|12|round|$系统变量|"
                                      "WenQuanYi Micro Hei|0xFFE082|64|true|false|false"));
        QCOMPARE(t.imageStyle, QString("660|210|600|420|100|false|"));
    }

    // The seed's hash goes on the stage where the design puts it; a design made before the
    // element existed gets it in the bottom-left corner; a hidden one stays hidden.
    void seedElement_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected"); // the seed record's place, empty when none
        // The expected string is the seed record's name, depth, x and y as parsed by
        // Payload::parseText.
        QTest::newRow("default design") << ""
                                        << "txt_seed|8|24|950";
        QTest::newRow("moved")
            << "UPDATE LuckSkin SET ObjX = 300, ObjY = 20 WHERE ObjName = 'txt_seed'"
            << "txt_seed|8|300|20";
        // When the row is deleted, load places the seed text itself, at a fixed corner position.
        QTest::newRow("older design") << "DELETE FROM LuckSkin WHERE ObjName = 'txt_seed'"
                                      << "txt_seed|8|24|470";
        QTest::newRow("hidden") << "UPDATE LuckSkin SET isVisible = 0 WHERE ObjName = 'txt_seed'"
                                << "";
    }
    void seedElement()
    {
        QFETCH(QString, change);
        QFETCH(QString, expected);
        TempProgramFolder folder;
        const Database skin = folder.openSkinDb();
        // Fixes the design size at 800 by 600 so the seed's positions in the data rows do not
        // depend on the shipped settings.
        skin.exec("UPDATE BasicSet SET BgW = 800, BgH = 600");
        if (!change.isEmpty())
            skin.exec(change);
        folder.addPrize(1, "a", 1, 1);
        Recorder r;
        Sink sink = r.sink();
        // The seed text is set on the sink and not stored in the design; load sends it only when
        // the txt_seed element is present and visible.
        sink.seedText = "种子哈希: a1b2 c3d4 e5f6 0718";
        load(skin, folder.mainDb(), folder.path(), {800, 600}, sink);
        QStringList seeds;
        // Any variable whose value names txt_seed counts, so a second send or a send under another
        // name fails the checks below.
        for (const auto &[name, value] : r.sent) {
            if (value.contains("txt_seed")) {
                QCOMPARE(name, QString("vbAddTxt"));
                seeds << value;
            }
        }
        if (expected.isEmpty()) {
            QVERIFY(seeds.isEmpty());
            return;
        }
        QCOMPARE(seeds.size(), 1);
        const auto record = Payload::parseText(seeds.first());
        QVERIFY(record);
        QCOMPARE(QString("%1|%2|%3|%4")
                     .arg(record->name)
                     .arg(record->depth)
                     .arg(record->x)
                     .arg(record->y),
                 expected);
        QCOMPARE(record->text, sink.seedText);
        // Only a lower bound is checked, which leaves the exact size to the design.
        QVERIFY(record->font.size >= 20);
    }

    // The winner's text never goes out with the design; after a claim it shows the
    // participant in the element's look, the code masked unless turned off, and it is taken
    // away for a draw without a participant and when the next draw starts. Hidden (as
    // shipped) or missing (an older design), it never shows.
    void winnerText_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("hasPerson");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("mask");
        QTest::addColumn<QString>("variable"); // empty: nothing is sent
        QTest::addColumn<QString>("text");
        const QString show = "UPDATE LuckSkin SET isVisible = 1, ObjX = 310, ObjY = 420"
                             " WHERE ObjName = 'txt_winner'";
        // The code is masked in the middle: an eleven-digit code keeps its first three and last
        // four characters.
        QTest::newRow("every part") << show << true << "张三"
                                    << "销售部"
                                    << "13812345678" << true << "vbAddTxt"
                                    << "张三  销售部  138****5678";
        QTest::newRow("masking off") << show << true << "张三"
                                     << "销售部"
                                     << "13812345678" << false << "vbAddTxt"
                                     << "张三  销售部  13812345678";
        // Surrounding spaces are trimmed first; this nine-character code then keeps two characters
        // at each end.
        QTest::newRow("code only (walk-in)") << show << true << ""
                                             << ""
                                             << " A20261213 " << true << "vbAddTxt"
                                             << "A2****13";
        // A line break in the name becomes a space, and a missing group leaves no empty gap
        // between the parts.
        QTest::newRow("no group, name on two lines") << show << true << "Anna\nLee"
                                                     << ""
                                                     << "7788" << true << "vbAddTxt"
                                                     << "Anna Lee  7788";
        // Without a participant, or with one that has nothing to show, shown sends delObj for the
        // element, the same as cleared.
        QTest::newRow("no participant") << show << false << ""
                                        << ""
                                        << "" << true << "delObj"
                                        << "";
        QTest::newRow("participant without anything") << show << true << ""
                                                      << ""
                                                      << "" << true << "delObj"
                                                      << "";
        // The element ships hidden, so neither shown nor cleared sends anything until the design
        // makes it visible.
        QTest::newRow("hidden as shipped") << "" << true << "张三"
                                           << ""
                                           << "13812345678" << true << ""
                                           << "";
        QTest::newRow("older design")
            << "DELETE FROM LuckSkin WHERE ObjName = 'txt_winner'" << true << "张三"
            << ""
            << "13812345678" << true << ""
            << "";
    }
    void winnerText()
    {
        QFETCH(QString, change);
        QFETCH(bool, hasPerson);
        QFETCH(QString, name);
        QFETCH(QString, group);
        QFETCH(QString, code);
        QFETCH(bool, mask);
        QFETCH(QString, variable);
        QFETCH(QString, text);
        TempProgramFolder folder;
        const Database skin = folder.openSkinDb();
        if (!change.isEmpty())
            skin.exec(change);
        folder.addPrize(1, "a", 1, 1);
        folder.addPrize(2, "b", 1, 1);
        Recorder r;
        // Two prizes make the load run to completion, so every variable the design produces is
        // checked below.
        const Loaded loaded = load(skin, folder.mainDb(), folder.path(), {800, 600}, r.sink());
        // The winner element is never part of the loaded design; it is sent only through
        // WinnerText after a claim.
        for (const auto &sent : r.sent)
            QVERIFY2(!sent.second.contains("txt_winner"), qPrintable(sent.second));

        const std::optional<ParticipantValues> person =
            hasPerson ? std::optional(ParticipantValues{code, name, group}) : std::nullopt;
        // Both come from loaded.winnerElement, which load fills from the design. When the element
        // is hidden or missing, the check below expects shown and cleared to be empty.
        const WinnerText::Variables shown = WinnerText::shown(loaded.winnerElement, person, mask);
        const WinnerText::Variables cleared = WinnerText::cleared(loaded.winnerElement);
        if (variable.isEmpty()) {
            QVERIFY(shown.isEmpty() && cleared.isEmpty());
            return;
        }
        // Clearing removes the element by name; for a visible element this is what goes out when
        // the next draw starts.
        const WinnerText::Variables gone{{"delObj", "txt_winner"}};
        QCOMPARE(cleared, gone);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().first, variable);
        if (variable == "delObj") {
            QCOMPARE(shown, gone);
            return;
        }
        const auto record = Payload::parseText(shown.first().second);
        QVERIFY(record);
        QCOMPARE(record->name, QString("txt_winner"));
        QCOMPARE(QPoint(record->x, record->y), QPoint(310, 420));
        QCOMPARE(record->font.size, 36);
        QCOMPARE(record->text, text);
    }

    // Other short text names and unknown kinds send nothing.
    void fixedNames()
    {
        TempProgramFolder folder;
        const Database skin = folder.openSkinDb();
        skin.exec("DELETE FROM LuckSkin");
        const QString insert = "INSERT INTO LuckSkin (ObjName, ObjType, ObjDepth, ObjX, isVisible)"
                               " VALUES (?, ?, ?, ?, ?)";
        // txt_jpname is sent as a vbAddJpBox even though its stored kind is vbAddTxt; the short
        // name decides and not ObjType. txt_other has the same kind and is left out.
        skin.exec(insert, {"txt_jpname", "vbAddTxt", 1, 5, true});
        skin.exec(insert, {"txt_other", "vbAddTxt", 2, 6, true});
        skin.exec(insert, {"ssm_jpbox", "vbAddJpBox", 3, 7, true});
        skin.exec(insert, {"img_a", "vbAddImg", 4, 8, false});
        skin.exec(insert, {"img_b", "vbAddImg", 5, 9, true});
        Recorder r;
        PrizeTemplates t;
        QVERIFY(sendElements(skinRows(skin), folder.path(), {}, t, r.sink()));
        // Two boxes go out from five rows. The name box keeps its stored x of 5 and depth of 1,
        // and takes the default slot of 720 by 90 because no size is stored.
        QCOMPARE(r.names(), QStringList({"vbAddJpBox", "vbAddJpBox"}));
        // A design that stores no slot for the prize's name gets the default one.
        QCOMPARE(r.sent.at(0).second, "txt_jpname|5|0|720|90|1");
        QVERIFY(t.showName && t.showImage);
        // The last picture box read gives the template.
        QVERIFY(t.imageStyle.startsWith("9|"));
    }

    // The slot the prizes' names and messages are fitted into is the one the designer set.
    void prizeTextSlots_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("slot");
        QTest::newRow("name as set") << "txt_jpname" << QSize(1000, 150) << QSize(1000, 150);
        QTest::newRow("message as set") << "txt_jxname" << QSize(400, 50) << QSize(400, 50);
        QTest::newRow("message, none stored") << "txt_jxname" << QSize(0, 0) << QSize(720, 70);
        QTest::newRow("name, no height") << "txt_jpname" << QSize(800, -1) << QSize(800, 90);
    }
    void prizeTextSlots()
    {
        QFETCH(QString, name);
        QFETCH(QSize, stored);
        QFETCH(QSize, slot);
        TempProgramFolder folder;
        const Database skin = folder.openSkinDb();
        // Keeps only the element under test, so exactly one prize box is sent.
        skin.exec("DELETE FROM LuckSkin WHERE ObjName <> ?", {name});
        // A stored size of 0 or -1 counts as missing: the data rows expect the defaults of 720 by
        // 70 for the message and a height of 90 for the name.
        skin.exec("UPDATE LuckSkin SET ObjW = ?, ObjH = ?", {stored.width(), stored.height()});
        Recorder r;
        PrizeTemplates t;
        QVERIFY(sendElements(skinRows(skin), folder.path(), {}, t, r.sink()));
        QCOMPARE(r.names(), QStringList{"vbAddJpBox"});
        const auto box = Payload::parsePrizeBox(r.sent.at(0).second);
        QVERIFY(box);
        // parsePrizeBox reads back the slot the box was sent with.
        QCOMPARE(QSize(box->w, box->h), slot);
    }

    void prizePicturePath_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected"); // relative to the program folder
        // Backslashes in the stored path become forward slashes, and the result is joined to the
        // program folder.
        QTest::newRow("own picture") << "Photos\\JP4.png"
                                     << "Photos/JP4.png";
        // Empty, blank, missing and folder paths all fall back to Photos/User.jpg.
        QTest::newRow("no picture") << ""
                                    << "Photos/User.jpg";
        QTest::newRow("blank") << "   "
                               << "Photos/User.jpg";
        QTest::newRow("file missing") << "Photos\\JP9.png"
                                      << "Photos/User.jpg";
        QTest::newRow("a folder") << "Photos"
                                  << "Photos/User.jpg";
        QTest::newRow("other spelling") << "Photos/JP4.png"
                                        << "Photos/JP4.png";
    }
    void prizePicturePath()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        TempProgramFolder folder;
        // Only JP4.png exists, so JP9.png counts as missing and the Photos folder alone is not a
        // picture.
        QImage(4, 4, QImage::Format_RGB32).save(folder.file("Photos/JP4.png"));
        QCOMPARE(StageContent::prizePicturePath(folder.path(), stored), folder.path() + expected);
    }

    void background_data()
    {
        QTest::addColumn<int>("bgType");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("full screen") << 0 << QStringList{"setAsBgColor", "setAsBgImg", "autoSize"};
        QTest::newRow("fixed size") << 1 << QStringList{"setAsBgColor", "setAsBgImg"};
    }
    void background()
    {
        QFETCH(int, bgType);
        QFETCH(QStringList, names);
        // Background type 1 means a fixed size. This row has size 800 by 600, colour 0x112233 and
        // a stored picture path with backslashes, followed by two values that appear unchanged in
        // setAsBgImg.
        const BasicSet::Background b{bgType, 800, 600, "0x112233", "Skin\\Src\\sys_bg.jpg", 2, 1};
        // The screen size is used only by autoSize, which is sent for type 0 alone.
        const Variables v = backgroundVariables(b, "/p/", QSize(1920, 1080));
        QStringList sentNames;
        for (const auto &pair : v)
            sentNames << pair.first;
        QCOMPARE(sentNames, names);
        QCOMPARE(v[0].second, QString("800|600|0x112233"));
        // The picture path is joined to the program folder "/p/" with forward slashes, followed by
        // the two stored values and the background size.
        QCOMPARE(v[1].second, QString("/p/Skin/Src/sys_bg.jpg|2|1|800|600"));
        if (bgType == 0)
            QCOMPARE(v[2].second, QString("1920|1080"));
    }

    // The stage shows no file a stored path names outside its data folder: a prize gets the
    // default picture, the background and a picture element none, and each refusal is noted.
    void nothingOutsideIsShown_data() { OutsideVictim::addForms(); }
    void nothingOutsideIsShown()
    {
        QFETCH(QString, form);
        TempProgramFolder folder;
        const OutsideVictim victim;
        // ignoreMessage must be registered before the call that logs. The test fails if that exact
        // refusal warning is not emitted.
        const auto expectNote = [](const QString &stored, StoredPath::Folder f) {
            QTest::ignoreMessage(QtWarningMsg, qPrintable(StoredPath::refusedMessage(stored, f)));
        };

        // The same outside path is written in the given form, relative to the Photos folder.
        const QString photo = victim.stored(form, folder.path(), "Photos");
        expectNote(photo, StoredPath::Folder::Photos);
        QCOMPARE(StageContent::prizePicturePath(folder.path(), photo),
                 folder.file("Photos/User.jpg"));

        const QString picture = victim.stored(form, folder.path(), "Skin\\Src");
        const BasicSet::Background b{1, 800, 600, "0x112233", picture, 2, 1};
        expectNote(picture, StoredPath::Folder::SkinSrc);
        // The refused picture leaves an empty path in setAsBgImg, but the other values are still
        // sent.
        QCOMPARE(backgroundVariables(b, folder.path(), QSize(800, 600)).value(1).second,
                 QString("|2|1|800|600"));

        const Database skin = folder.openSkinDb();
        skin.exec("DELETE FROM LuckSkin");
        // The element's row has no position columns and only its picture path matters; the element
        // is still sent, but without a picture.
        skin.exec("INSERT INTO LuckSkin (ObjName, ObjType, ObjDepth, ImgPath, isVisible)"
                  " VALUES (?, ?, ?, ?, ?)",
                  {"img_" + QString(16, 'v'), "vbAddImg", 1, picture, true});
        Recorder r;
        PrizeTemplates t;
        expectNote(picture, StoredPath::Folder::SkinSrc);
        QVERIFY(sendElements(skinRows(skin), folder.path(), {}, t, r.sink()));
        QCOMPARE(r.sent.size(), 1);
        const auto image = Payload::parseImage(r.sent.first().second);
        QVERIFY(image);
        // The image variable still goes out, with an empty path, so the element keeps its place on
        // the stage.
        QCOMPARE(image->path, QString());
        QVERIFY(victim.whole());
    }

    void speed()
    {
        // A stored Speed of 3 gives "7"; with no row at all the value falls back to "10".
        QCOMPARE(speedValue(RecordSet({"Speed"}, {{3}})), QString("7"));
        QCOMPARE(speedValue(RecordSet({"Speed"}, {})), QString("10"));
    }

    // The whole sequence: each hook at the point the window relies on, the prizes from the
    // highest order down, and what the window keeps.
    void loadSequence()
    {
        TempProgramFolder folder;
        // The last argument sets each prize's order: 1, 3 and 2 for IDs 1, 2 and 3, so the load
        // sends 2, then 3, then 1.
        folder.addPrize(1, "a", 1, 1, {}, {}, 1);
        folder.addPrize(2, "b", 1, 1, {}, {}, 3);
        folder.addPrize(3, "c", 1, 1, {}, {}, 2);
        QStringList log;
        Sink sink;
        sink.send = [&log](const QString &name, const QString &) { log << name; };
        sink.caption = [&log](const QString &caption) { log << "caption " + caption; };
        sink.settingsRead = [&log](const BasicSet &) { log << "settings read"; };
        sink.prizesStart = [&log] { log << "prizes start"; };
        sink.prizesSent = [&log](const QList<int> &ids) {
            log << "prizes sent " + Payload::formatIds(ids);
        };
        // Only the hooks set above are called; no variables are parsed, and each send is logged by
        // name alone.
        const Loaded loaded =
            load(folder.openSkinDb(), folder.mainDb(), folder.path(), {800, 600}, sink);
        const QStringList prize{"vbAddJpImg", "vbAddJpTxt", "vbAddMsgTxt"};
        // Before the prizes start, the design is cleared with ClsPage, then come the elements,
        // then the settings read and the background. Each prize sends its picture, name and
        // message, and the list and speed come after the prize IDs.
        QCOMPARE(log, QStringList({"caption " + elementsCaption, "ClsPage", "vbAddJpBox",
                                   "vbAddJpBox", "vbAddJpBox", "vbAddTxt", "vbAddStxt",
                                   "vbAddToolbar", "caption " + backgroundCaption, "settings read",
                                   "setAsBgColor", "setAsBgImg", "autoSize", "prizes start"}) +
                          prize + prize + prize +
                          QStringList({"prizes sent 2|3|1", "vbAddLstArr", "vbAddSpeed"}));
        QCOMPARE(loaded.outcome, Loaded::Outcome::Complete);
        // prizeIds keeps the send order and not the ID order.
        QCOMPARE(loaded.prizeIds, QList<int>({2, 3, 1}));
        QCOMPARE(loaded.settings.background.color, QString("0x8B0000"));
        QCOMPARE(loaded.settings.keys.start, 2);
    }

    // Without prizes the sequence ends after the background; without a settings row it fails
    // before the background; a stopped step sends nothing after it.
    void loadEndsEarly()
    {
        TempProgramFolder folder;
        Recorder r;
        // With no prizes added, the load ends with NoPrizes after the background, so autoSize is
        // the last variable.
        Loaded loaded =
            load(folder.openSkinDb(), folder.mainDb(), folder.path(), {800, 600}, r.sink());
        QCOMPARE(loaded.outcome, Loaded::Outcome::NoPrizes);
        QCOMPARE(r.names().last(), QString("autoSize"));

        folder.addPrize(1, "a", 1, 1);
        folder.addPrize(2, "b", 1, 1);
        Recorder stopped;
        stopped.stopAfter = 10; // nine element captions, then the first prize's
        loaded =
            load(folder.openSkinDb(), folder.mainDb(), folder.path(), {800, 600}, stopped.sink());
        QCOMPARE(loaded.outcome, Loaded::Outcome::Stopped);
        // The tenth caption stops the step, but the prize it belongs to is still sent in full, so
        // prizeIds holds one ID and the last variable is that prize's message.
        QCOMPARE(loaded.prizeIds, QList<int>({2}));
        QCOMPARE(stopped.names().last(), QString("vbAddMsgTxt"));

        const Database skin = folder.openSkinDb();
        skin.exec("DELETE FROM BasicSet");
        Recorder noRow;
        // Deleting the BasicSet row makes the settings read throw DbError.
        QVERIFY_THROWS_EXCEPTION(
            DbError, load(skin, folder.mainDb(), folder.path(), {800, 600}, noRow.sink()));
        // The throw comes before the background step, so no background variable is sent.
        QVERIFY(!noRow.names().contains("setAsBgColor"));
    }

    // A failed read of the design database names the file; one of the main database does
    // not, as the window treats the two apart.
    void failedReads_data()
    {
        QTest::addColumn<bool>("design");
        QTest::addColumn<QString>("damage");
        QTest::newRow("LuckSkin without ObjDepth")
            << true << "ALTER TABLE LuckSkin RENAME COLUMN ObjDepth TO Depth";
        QTest::newRow("no JPList") << false << "ALTER TABLE JPList RENAME TO Gone";
    }
    void failedReads()
    {
        QFETCH(bool, design);
        QFETCH(QString, damage);
        TempProgramFolder folder;
        folder.addPrize(1, "a", 1, 1);
        const Database skin = folder.openSkinDb();
        (design ? skin : folder.mainDb()).exec(damage);
        Recorder r;
        // Only the load's exceptions are caught; a load that returns normally fails the test.
        try {
            load(skin, folder.mainDb(), folder.path(), {800, 600}, r.sink());
            QFAIL("the load went through");
        } catch (const DesignError &e) {
            QVERIFY(design);
            // The message starts with the design database's path in native separators, so the
            // window can name the file it could not read.
            const QString named = QString("抽奖界面数据库 \"%1\" 无法读取: ")
                                      .arg(QDir::toNativeSeparators(folder.file("Skin/sdb.db")));
            QVERIFY2(e.description().startsWith(named), qPrintable(e.description()));
        } catch (const DbError &) {
            QVERIFY(!design);
        }
    }
};

QTEST_GUILESS_MAIN(StageContentTest)
#include "tst_stagecontent.moc"
