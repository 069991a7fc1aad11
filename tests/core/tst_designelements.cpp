/*
 * Tests the design elements' rows in the skin database as the canvas sees them. loadAll turns
 * every row into an ordered list of (variable, record) pairs, and refresh does the same for one
 * element. addMissingElements adds the seed and winner rows that older designs lack.
 * parseCanvasChange and parseCanvasSelection read the '|'-separated text the canvas sends back,
 * and writeGeometry and readGeometry store and read an element's place. Records are '|'-separated
 * fields, and the tests split them or parse them with Payload to check names, field counts and
 * looks. Each slot builds its own TempProgramFolder, so no slot depends on another.
 */
#include "core/design/designelements.h"
#include "core/payload/payload.h"
#include "data/database.h"
#include "support/tempprogramfolder.h"

#include <QtTest>

using namespace DesignElements;
using Outcome = CanvasChange::Outcome;
using Selected = CanvasSelection::Outcome;

// Lets the two outcome enums travel in QTest data columns.
Q_DECLARE_METATYPE(CanvasChange::Outcome)
Q_DECLARE_METATYPE(CanvasSelection::Outcome)

namespace
{

// Inserts a minimal LuckSkin row; the remaining columns take the table's defaults.
const QString insertRow = "INSERT INTO LuckSkin (ObjName, ObjType, ObjDepth, ImgPath, fTxt,"
                          " isVisible) VALUES (?, ?, ?, ?, ?, ?)";

// The element's name: the second field of the selectable kinds, the first of the others.
QString nameIn(const QString &variable, const QString &record)
{
    // Example: for "setTxtSlot", the record "txt_jpname|720|90" gives field 0, "txt_jpname"; image
    // and text records give field 1.
    const int at = variable == "vbAddToolbar" || variable == "vbAddJpBox" ||
                           variable == textSlotVariable || variable == visibleVariable
                       ? 0
                       : 1;
    return record.section('|', at, at);
}

QString sizeText(const std::optional<int> &w, const std::optional<int> &h)
{
    // Both sides must be set; a size with only one side shows as "-", the same as none.
    return w && h ? QString("%1x%2").arg(*w).arg(*h) : QString("-");
}

} // namespace

class DesignElementsTest : public QObject
{
    Q_OBJECT

private slots:
    // Every element goes to the canvas, hidden or not, in depth order, each followed by its
    // looks: the slot of the prize's name and message, the dimming of a hidden element.
    // Unknown rows are not sent.
    void loadAllSendsEveryRowInDepthOrder()
    {
        TempProgramFolder folder;
        const Database skin = folder.openSkinDb();
        // The hidden picture at depth 0 must come before every shipped element, and its path holds
        // a space and backslashes.
        skin.exec(insertRow, {"img_hiddenpicture01", "vbAddImg", 0, "Skin\\Src\\a b.png", "", 0});
        // An unknown kind at depth 2 must be skipped entirely; it is absent from the expected
        // order.
        skin.exec(insertRow, {"txt_unknownkind0001", "vbAddThing", 2, "", "", 1});
        skin.exec("UPDATE LuckSkin SET isVisible = ? WHERE ObjName = ?", {false, "txt_jpname"});

        const Variables v = loadAll(skin, "C:\\draw\\");
        QStringList order;
        for (const auto &[variable, record] : v)
            order << variable + ":" + nameIn(variable, record);
        // A looks record follows the element it belongs to: setTxtSlot after the prize name and
        // the message, setObjVisible after each hidden element. The list opens with ClsPage and
        // closes with getAsDepth.
        QCOMPARE(
            order,
            QStringList({"ClsPage:", "vbAddImg:img_hiddenpicture01",
                         "setObjVisible:img_hiddenpicture01", "vbAddJpBox:ssm_jpbox",
                         "vbAddImg:img_jppic", "vbAddTxt:txt_jpname", "setTxtSlot:txt_jpname",
                         "setObjVisible:txt_jpname", "vbAddTxt:txt_jxname", "setTxtSlot:txt_jxname",
                         "vbAddTxt:txt_defaulttitle0001", "vbAddStxt:scr_defaultscroll001",
                         "vbAddToolbar:sst_tool", "vbAddTxt:txt_seed", "vbAddTxt:txt_winner",
                         "setObjVisible:txt_winner", "getAsDepth:"}));
        // The first and last pairs carry fixed arguments, "yes" and "true", not element data.
        QCOMPARE(v.first().second, QString("yes"));
        QCOMPARE(v.last().second, QString("true"));

        const auto picture = Payload::parseImage(v[1].second);
        QVERIFY(picture && !picture->selected);
        QCOMPARE(picture->path, QString("C:/draw/Skin/Src/a b.png"));
        // Hidden is sent as "name|false" right after the element's own record.
        QCOMPARE(v[2].second, QString("img_hiddenpicture01|false"));
        QCOMPARE(v[3].second.split('|').size(), 12);
        // The prize box record has 12 fields, and its font size is read back through the payload
        // parser.
        QCOMPARE(Payload::parsePrizeBox(v[3].second)->font->size, 48);
        const auto prizeName = Payload::parseText(v[5].second);
        QVERIFY(prizeName && !prizeName->selected);
        QCOMPARE(prizeName->text, QString("奖品名称"));
        // The prize name and message slots are width|height as the shipped design stores them.
        QCOMPARE(v[6].second, QString("txt_jpname|720|90"));
        QCOMPARE(v[9].second, QString("txt_jxname|720|70"));
        // The tool strip's looks record holds its name, two numbers and a third value.
        QCOMPARE(v[12].second, QString("sst_tool|1500|920|7"));
    }

    // A design from before the seed or the winner element gets the one it lacks once, on top,
    // in its default place, the winner's hidden; every other row stays as it was.
    void missingElementsForOlderDesigns()
    {
        TempProgramFolder folder;
        const Database skin = folder.openSkinDb();
        // Ordering by name makes the row lists comparable no matter how the rows were inserted.
        const QString allRows = "SELECT * FROM LuckSkin ORDER BY ObjName";
        const QList<QVariantList> shipped = skin.query(allRows).rows();
        // On the shipped design, which already has both elements, nothing may change.
        addMissingElements(skin);
        QCOMPARE(skin.query(allRows).rows(), shipped);

        skin.exec("DELETE FROM LuckSkin WHERE ObjName IN ('txt_seed', 'txt_winner')");
        skin.exec("UPDATE BasicSet SET BgH = 700");
        // A user element at depth 30 makes 30 the top, so the added rows must go to 31 and 32.
        skin.exec(insertRow, {"txt_user00000000001", "vbAddTxt", 30, "", "", 1});
        const QList<QVariantList> older = skin.query(allRows).rows();
        // Running it twice must not add a second copy; recordCount stays 1 for each.
        addMissingElements(skin);
        addMissingElements(skin);
        const RecordSet seed = skin.query("SELECT * FROM LuckSkin WHERE ObjName = 'txt_seed'");
        QCOMPARE(seed.recordCount(), 1);
        QCOMPARE(seed.integer("ObjDepth"), 31);
        // The seed's Y is checked with the background height of 700 set above.
        QCOMPARE(seed.integer("ObjY"), 570);
        QVERIFY(isSystemName(seed.text("ObjName")));
        const RecordSet winner = skin.query("SELECT * FROM LuckSkin WHERE ObjName = 'txt_winner'");
        QCOMPARE(winner.recordCount(), 1);
        QCOMPARE(winner.integer("ObjDepth"), 32);
        QCOMPARE(winner.integer("isVisible"), 0);
        QCOMPARE(winner.text("ObjType"), QString("vbAddTxt"));
        QVERIFY(isSystemName(winner.text("ObjName")));
        // All rows other than the two added ones still match the older design exactly.
        QCOMPARE(skin.query("SELECT * FROM LuckSkin WHERE ObjName NOT IN ('txt_seed',"
                            " 'txt_winner') ORDER BY ObjName")
                     .rows(),
                 older);
    }

    void refreshEachKind_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<int>("fields");
        // The fields column is the record's field count for that kind; "no row" names give a
        // delObj whose single field is the trimmed name.
        QTest::newRow("text") << "txt_jxname"
                              << "vbAddTxt" << 17;
        QTest::newRow("picture") << "img_jppic"
                                 << "vbAddImg" << 10;
        QTest::newRow("scrolling text") << "scr_defaultscroll001"
                                        << "vbAddStxt" << 21;
        QTest::newRow("tool strip") << "sst_tool"
                                    << "vbAddToolbar" << 4;
        QTest::newRow("prize box with font") << "ssm_jpbox"
                                             << "vbAddJpBox" << 12;
        // Blanks around the name are trimmed before the lookup, so the row is still found.
        QTest::newRow("blanks around the name") << "  img_jppic "
                                                << "vbAddImg" << 10;
        QTest::newRow("no row") << "txt_gone"
                                << "delObj" << 1;
        // Quotes in a name that has no row still come back as the plain name.
        QTest::newRow("no row, quotes") << "img_it's \"x\""
                                        << "delObj" << 1;
    }
    void refreshEachKind()
    {
        QFETCH(QString, name);
        QFETCH(QString, variable);
        QFETCH(int, fields);
        TempProgramFolder folder;
        const Variables v = refresh(folder.openSkinDb(), folder.path(), name);
        QVERIFY(!v.isEmpty());
        QCOMPARE(v[0].first, variable);
        QCOMPARE(v[0].second.split('|').size(), fields);
        // A delObj record is the name itself; other kinds hold the name in the field nameIn picks.
        const QString shown = variable == "delObj" ? v[0].second : nameIn(variable, v[0].second);
        QCOMPARE(shown, name.trimmed());
    }

    // What follows an element's record: the slot of the prize's name or message (its stored
    // size, or the default where a design stores none) and the dimming of a hidden element.
    void refreshSendsTheLooks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QStringList>("looks");
        QTest::newRow("prize name, shipped") << "txt_jpname" << QSize(720, 90) << true
                                             << QStringList{"setTxtSlot txt_jpname|720|90"};
        // A stored 0×0 counts as no size, so the slot falls back to 720×90; a leading blank in the
        // name is trimmed.
        QTest::newRow("prize name, older design")
            << " txt_jpname" << QSize(0, 0) << true << QStringList{"setTxtSlot txt_jpname|720|90"};
        // A negative height is replaced by the default 70 while the stored width 900 is kept.
        QTest::newRow("message, own width") << "txt_jxname" << QSize(900, -5) << true
                                            << QStringList{"setTxtSlot txt_jxname|900|70"};
        QTest::newRow("message, hidden")
            << "txt_jxname" << QSize(600, 120) << false
            << QStringList{"setTxtSlot txt_jxname|600|120", "setObjVisible txt_jxname|false"};
        // Only the prize name and message get a slot; free text gets none.
        QTest::newRow("free text has no slot")
            << "txt_defaulttitle0001" << QSize(520, 110) << true << QStringList{};
        QTest::newRow("hidden picture") << "img_jppic" << QSize(600, 420) << false
                                        << QStringList{"setObjVisible img_jppic|false"};
        // The prize box sends no dimming even when its row is hidden.
        QTest::newRow("prize box always shows")
            << "ssm_jpbox" << QSize(800, 780) << false << QStringList{};
    }
    void refreshSendsTheLooks()
    {
        QFETCH(QString, name);
        QFETCH(QSize, stored);
        QFETCH(bool, visible);
        QFETCH(QStringList, looks);
        TempProgramFolder folder;
        const Database skin = folder.openSkinDb();
        skin.exec("UPDATE LuckSkin SET ObjW = ?, ObjH = ?, isVisible = ? WHERE ObjName = ?",
                  {stored.width(), stored.height(), visible, name.trimmed()});
        const Variables v = refresh(skin, folder.path(), name);
        QStringList sent;
        // Index 0 is the element's own record; the pairs after it are its looks.
        for (qsizetype i = 1; i < v.size(); ++i)
            sent << v[i].first + " " + v[i].second;
        QCOMPARE(sent, looks);
    }

    void refreshUnknownKindGivesNothing()
    {
        TempProgramFolder folder;
        QVERIFY(refresh(folder.openSkinDb(), folder.path(), "abc_whatever").isEmpty());
        // A prefix no kind uses, and a name of blanks only, both give an empty list rather than a
        // delObj.
        QVERIFY(refresh(folder.openSkinDb(), folder.path(), "   ").isEmpty());
    }

    // Names and texts reach SQLite as bound values, whatever characters they hold.
    void refreshTakesAnyText()
    {
        TempProgramFolder folder;
        const Database skin = folder.openSkinDb();
        // The name holds a quote, double quotes, a semicolon and an SQL comment marker, which
        // would break a query built by pasting text.
        const QString name = "txt_it's \"quoted\"; --名字";
        const QString text = QString("抽奖🎉'\"ab").repeated(125);
        // Each repeat is 8 UTF-16 units, because the emoji takes a surrogate pair: 8 × 125 = 1000.
        QCOMPARE(text.size(), 1000);
        skin.exec(insertRow, {name, "vbAddTxt", 9, "", text, 1});
        const Variables v = refresh(skin, folder.path(), name);
        // A text element with no slot and no dimming gives exactly its own record.
        QCOMPARE(v.size(), 1);
        const auto element = Payload::parseText(v[0].second);
        QVERIFY(element);
        QCOMPARE(element->name, name);
        QCOMPARE(element->text, text);
        QVERIFY(!element->selected);
    }

    void parseCanvasChange_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("size");
        // Texts and the tool strip store only a position: extra size fields are read past and the
        // size stays empty.
        QTest::newRow("text") << "txt_a|10|20" << Outcome::Store << "txt_a" << 10 << 20 << "-";
        QTest::newRow("text ignores a size")
            << "txt_a|1|2|3|4|" << Outcome::Store << "txt_a" << 1 << 2 << "-";
        QTest::newRow("blanks trimmed")
            << "  txt_a \t| 10 |-20" << Outcome::Store << "txt_a" << 10 << -20 << "-";
        QTest::newRow("tool strip")
            << "sst_tool|5|6|7|8|" << Outcome::Store << "sst_tool" << 5 << 6 << "-";
        QTest::newRow("picture") << "img_a|1|2|30|40|x" << Outcome::Store << "img_a" << 1 << 2
                                 << "30x40";
        QTest::newRow("scrolling text")
            << "scr_a|1|2|30|40" << Outcome::Store << "scr_a" << 1 << 2 << "30x40";
        QTest::newRow("prize box")
            << "ssm_jpbox|5|6|700|800|" << Outcome::Store << "ssm_jpbox" << 5 << 6 << "700x800";
        // Values are clamped to the 16-bit signed range: 70000 becomes 32767, -70000 becomes
        // -32768, and a number too large for any integer type becomes 32767.
        QTest::newRow("clamped") << "img_a|70000|-70000|99999999999999999999999|0|"
                                 << Outcome::Store << "img_a" << 32767 << -32768 << "32767x0";
        // When a field is bad, the name and any fields that did parse are kept. For "1.5|2", X
        // stays 0 while Y is still read as 2, so parsing goes on past the bad field.
        QTest::newRow("text Y not a number")
            << "txt_a|10|abc" << Outcome::BadCoordinates << "txt_a" << 10 << 0 << "-";
        QTest::newRow("fraction") << "txt_a|1.5|2" << Outcome::BadCoordinates << "txt_a" << 0 << 2
                                  << "-";
        QTest::newRow("empty X") << "txt_a||2" << Outcome::BadCoordinates << "txt_a" << 0 << 2
                                 << "-";
        // A bad size drops both sides while the position is kept.
        QTest::newRow("picture H not a number")
            << "img_a|1|2|3|h|" << Outcome::BadCoordinates << "img_a" << 1 << 2 << "-";
        // Sized kinds need both size fields: three fields for a picture, or four for the prize
        // box, give NotStored with everything empty.
        QTest::newRow("picture without size")
            << "img_a|1|2" << Outcome::NotStored << "" << 0 << 0 << "-";
        QTest::newRow("prize box with four")
            << "ssm_jpbox|1|2|3" << Outcome::NotStored << "" << 0 << 0 << "-";
        QTest::newRow("text with two") << "txt_a|1" << Outcome::NotStored << "" << 0 << 0 << "-";
        QTest::newRow("unknown kind")
            << "abc_a|1|2|3|4|" << Outcome::NotStored << "" << 0 << 0 << "-";
        // A name that is blank after trimming is not stored, just like an empty string.
        QTest::newRow("blank name") << " |1|2" << Outcome::NotStored << "" << 0 << 0 << "-";
        QTest::newRow("empty") << "" << Outcome::NotStored << "" << 0 << 0 << "-";
    }
    void parseCanvasChange()
    {
        QFETCH(QString, args);
        QFETCH(Outcome, outcome);
        QFETCH(QString, name);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, size);
        const CanvasChange c = DesignElements::parseCanvasChange(args);
        QCOMPARE(c.outcome, outcome);
        QCOMPARE(c.geometry.name, name);
        QCOMPARE(c.geometry.x, x);
        QCOMPARE(c.geometry.y, y);
        QCOMPARE(sizeText(c.geometry.w, c.geometry.h), size);
    }

    void parseCanvasSelection_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<Selected>("outcome");
        QTest::addColumn<QString>("geometry");
        // Empty or blank text clears the selection.
        QTest::newRow("empty") << "" << Selected::Deselect << "";
        QTest::newRow("blank") << "  " << Selected::Deselect << "";
        // Selection needs six fields; the trailing empty field in "|4|" counts as the sixth, and
        // fields after it are ignored.
        QTest::newRow("five fields") << "img_a|1|2|3|4" << Selected::TooFewFields << "";
        QTest::newRow("one field") << "img_a" << Selected::TooFewFields << "";
        QTest::newRow("six fields") << " img_a |1|2|3|4|" << Selected::Select << "img_a 1,2 3x4";
        QTest::newRow("text") << "txt_a|-5|6|70|8|x|y" << Selected::Select << "txt_a -5,6 70x8";
        // Six fields with a blank name deselect instead of selecting.
        QTest::newRow("blank name") << " |1|2|3|4|" << Selected::Deselect << "";
    }
    void parseCanvasSelection()
    {
        QFETCH(QString, args);
        QFETCH(Selected, outcome);
        QFETCH(QString, geometry);
        const CanvasSelection s = DesignElements::parseCanvasSelection(args);
        QCOMPARE(s.outcome, outcome);
        if (outcome == Selected::Select) {
            const Payload::ElementGeometry &g = s.geometry;
            QCOMPARE(QString("%1 %2,%3 %4").arg(g.name).arg(g.x).arg(g.y).arg(sizeText(g.w, g.h)),
                     geometry);
        }
    }

    void geometryRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("sized");
        QTest::newRow("text") << "txt_jpname" << false;
        QTest::newRow("tool strip") << "sst_tool" << false;
        QTest::newRow("picture") << "img_jppic" << true;
        QTest::newRow("scrolling text") << "scr_defaultscroll001" << true;
        QTest::newRow("prize box") << "ssm_jpbox" << true;
    }
    // Texts and the tool strip keep the size they have; the others take the canvas's.
    void geometryRoundTrip()
    {
        QFETCH(QString, name);
        QFETCH(bool, sized);
        TempProgramFolder folder;
        const Database skin = folder.openSkinDb();
        // Reads the raw stored size, so sizes the canvas leaves out can be checked directly.
        const auto storedSize = [&] {
            const RecordSet r =
                skin.query("SELECT ObjW, ObjH FROM LuckSkin WHERE ObjName = ?", {name});
            return sizeText(int(r.integer("ObjW")), int(r.integer("ObjH")));
        };
        const QString before = storedSize();

        // The name is padded on write and on read, and both must be trimmed to find the row.
        writeGeometry(skin, {" " + name, -11, 22, 333, 444});
        const auto g = readGeometry(skin, name + " ");
        QVERIFY(g);
        QCOMPARE(g->name, name);
        QCOMPARE(g->x, -11);
        QCOMPARE(g->y, 22);
        // Texts and the tool strip read back with no size, and their stored size stays what it
        // was.
        QCOMPARE(sizeText(g->w, g->h), sized ? QString("333x444") : QString("-"));
        QCOMPARE(storedSize(), sized ? QString("333x444") : before);

        // Without a size only the position changes.
        writeGeometry(skin, {name, 5, 6, std::nullopt, std::nullopt});
        QCOMPARE(readGeometry(skin, name)->x, 5);
        QCOMPARE(storedSize(), sized ? QString("333x444") : before);
    }

    void readGeometryWithoutRow()
    {
        TempProgramFolder folder;
        // An element with no row reads back as an empty optional instead of a zero geometry.
        QVERIFY(!readGeometry(folder.openSkinDb(), "img_gone"));
    }
};

QTEST_GUILESS_MAIN(DesignElementsTest)
#include "tst_designelements.moc"
