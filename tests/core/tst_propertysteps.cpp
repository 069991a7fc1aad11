/*
 * Tests the property-editing steps against a design fixture. Each call to set, setText,
 * setReflection or setVisible changes one element's row, pushes an undoable step onto the
 * fixture's stack and sends the element to the canvas. The tests check the stored column, the step
 * count, the messages taken from the fixture, and what undo restores. Values are converted case by
 * case: numbers are clamped to 16 bits and colours become upper-case hex text, while a refused
 * value leaves the row and the stack untouched. Edits that share a merge key, and repeated typing
 * into one element, fold into one step.
 */
#include "core/design/propertysteps.h"
#include "designstepsfixture.h"

#include <QColor>
#include <QtTest>

using namespace PropertySteps;
using DesignRows::Row;

// Registers the enum so a QTest data column can hold a Field.
Q_DECLARE_METATYPE(PropertySteps::Field)

namespace
{

// Elements the fixture's design is read for: title is a plain text element, ticker a scrolling
// one, and picture the image whose height the reflection test changes.
const QString title = "txt_defaulttitle0001";
const QString ticker = "scr_defaultscroll001";
const QString picture = "img_jppic";

} // namespace

class PropertyStepsTest : public QObject
{
    Q_OBJECT

private slots:
    void setStoresTheFieldInItsForm_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("column");
        // Null: the value is refused and nothing changes.
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("x") << Field::X << QVariant(123) << "ObjX" << QVariant(123);
        QTest::newRow("x as text") << Field::X << QVariant("-40") << "ObjX" << QVariant(-40);
        // Out-of-range numbers are clamped to the 16-bit limits rather than refused: 70000 becomes
        // 32767, and -70000 becomes -32768.
        QTest::newRow("x above 16 bits")
            << Field::X << QVariant(70000) << "ObjX" << QVariant(32767);
        QTest::newRow("y below 16 bits")
            << Field::Y << QVariant(-70000) << "ObjY" << QVariant(-32768);
        // Text that is not a number is refused, while "-40" is converted.
        QTest::newRow("size not a number")
            << Field::FontSize << QVariant("big") << "fSize" << QVariant();
        QTest::newRow("speed") << Field::Speed << QVariant(3) << "SrcV" << QVariant(3);
        // Hex text keeps its 0x prefix and is upper-cased; a QColor is stored the same way, so
        // pure blue gives 0x0000FF.
        QTest::newRow("colour text")
            << Field::FontColor << QVariant("0xff8000") << "fColor" << QVariant("0xFF8000");
        QTest::newRow("colour") << Field::BgColor << QVariant(QColor(0, 0, 255)) << "bgColor"
                                << QVariant("0x0000FF");
        // A colour name is refused, unlike hex text or a QColor.
        QTest::newRow("colour name")
            << Field::BgColor << QVariant("red") << "bgColor" << QVariant();
        QTest::newRow("border") << Field::BorderType << QVariant("box") << "borderType"
                                << QVariant("box");
        // A border name outside the accepted ones is refused.
        QTest::newRow("unknown border")
            << Field::BorderType << QVariant("oval") << "borderType" << QVariant();
        // Booleans are stored as the text "true" or "false", whether they come as a bool or as
        // text.
        QTest::newRow("italic") << Field::Italic << QVariant(true) << "fItalic" << QVariant("true");
        QTest::newRow("bold as text")
            << Field::Bold << QVariant("false") << "fBold" << QVariant("false");
        QTest::newRow("font") << Field::FontName << QVariant("黑体") << "fFont" << QVariant("黑体");
        // A font name holding '|' is refused; the sent message uses '|' between its fields.
        QTest::newRow("font with a separator")
            << Field::FontName << QVariant("a|b") << "fFont" << QVariant();
    }

    // A refused value must leave the row equal to the copy taken before and push no step. An
    // accepted one must store the expected value, push one step and send exactly one vbAddTxt
    // message whose fields start with false and the element name.
    void setStoresTheFieldInItsForm()
    {
        QFETCH(Field, field);
        QFETCH(QVariant, value);
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        Design d;
        // value_or(Row()) lets the before and after rows be compared even when the lookup finds
        // nothing.
        const Row before = d.row(title).value_or(Row());
        set(d.doc, title, field, value);
        if (stored.isNull()) {
            QCOMPARE(d.row(title).value_or(Row()), before);
            QCOMPARE(d.stack().count(), 0);
            return;
        }
        QCOMPARE(d.value(title, column), stored);
        QCOMPARE(d.stack().count(), 1);
        const Sent sent = d.takeSent();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).first, "vbAddTxt");
        QVERIFY(sent.at(0).second.startsWith("false|" + title + "|"));

        // Undo must restore the whole row and send the element again once, so the canvas follows
        // the data in both directions.
        d.stack().undo();
        QCOMPARE(d.row(title).value_or(Row()), before);
        QCOMPARE(d.takeSent().size(), 1);
    }

    // Setting a field to the value it already holds, or setting it on a name with no row, pushes
    // no step and sends nothing.
    void setOfTheSameValueIsNoStep()
    {
        Design d;
        set(d.doc, title, Field::X, d.value(title, "ObjX"));
        set(d.doc, "txt_gone000000000", Field::X, 5);
        QCOMPARE(d.stack().count(), 0);
        QVERIFY(d.takeSent().isEmpty());
    }

    // With the same key 7 on the same element and field, the edits to 100, 110 and 120 merge into
    // one step ending at 120.
    void repeatedEditsWithAKeyMerge()
    {
        Design d;
        const Row before = d.row(title).value_or(Row());
        for (int x : {100, 110, 120})
            set(d.doc, title, Field::X, x, 7);
        QCOMPARE(d.stack().count(), 1);
        QCOMPARE(d.value(title, "ObjX").toInt(), 120);
        // Another field or element, or no key: steps of their own.
        set(d.doc, title, Field::Y, 5, 7);
        set(d.doc, ticker, Field::Y, 5, 7);
        set(d.doc, ticker, Field::Y, 6);
        set(d.doc, ticker, Field::Y, 7);
        // There are five steps: the merged X step, Y on title, keyed Y on ticker, and the two
        // keyless Y edits on ticker. Edits without a key never merge, even on the same field.
        QCOMPARE(d.stack().count(), 5);

        // Undoing all five must bring back the row as it was before the first edit, so the merged
        // step kept the first old X.
        for (int i = 0; i < 5; ++i)
            d.stack().undo();
        QCOMPARE(d.row(title).value_or(Row()), before);
    }

    void textIsStoredLiterally_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("scrolling");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        // In plain text, '|' is stored as a look-alike character so the sent fields stay apart,
        // and line breaks are kept.
        QTest::newRow("separator") << title << false << "a|b"
                                   << "aｌb";
        QTest::newRow("line breaks kept") << title << false << "a\nb"
                                          << "a\nb";
        // In scrolling text, both CRLF and LF breaks are removed and '|' is swapped the same way:
        // a\r\nb|c\nd gives abｌcd.
        QTest::newRow("scrolling line breaks") << ticker << true << "a\r\nb|c\nd"
                                               << "abｌcd";
        // Quotes and text shaped like SQL must be stored and sent unchanged.
        const QString quotes = "He said \"it's\" -- '); DROP TABLE LuckSkin";
        QTest::newRow("quotes") << title << false << quotes << quotes;
        QTest::newRow("emoji") << ticker << true << "抽奖 🎉🎁"
                               << "抽奖 🎉🎁";
        const QString longText = QString("字").repeated(1000);
        QTest::newRow("1000 characters") << title << false << longText << longText;
    }

    // Checks the stored fTxt, that the single message sent carries that stored form, and that undo
    // brings back the earlier text.
    void textIsStoredLiterally()
    {
        QFETCH(QString, name);
        QFETCH(bool, scrolling);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        Design d;
        const QString before = d.value(name, "fTxt").toString();
        setText(d.doc, name, text, scrolling);
        QCOMPARE(d.value(name, "fTxt").toString(), stored);
        const Sent sent = d.takeSent();
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.at(0).second.contains(stored));
        d.stack().undo();
        QCOMPARE(d.value(name, "fTxt").toString(), before);
    }

    // Successive setText calls on one element fold into one step from the first old text to the
    // last new one. One undo therefore goes back past all three, and redo lands on "Hey"; text on
    // another element starts its own step.
    void typingIsOneStep()
    {
        Design d;
        const QString before = d.value(title, "fTxt").toString();
        for (const QString &typed : {"H", "He", "Hey"})
            setText(d.doc, title, typed, false);
        QCOMPARE(d.stack().count(), 1);
        setText(d.doc, ticker, "news", true);
        QCOMPARE(d.stack().count(), 2);

        d.stack().undo();
        d.stack().undo();
        QCOMPARE(d.value(title, "fTxt").toString(), before);
        d.stack().redo();
        QCOMPARE(d.value(title, "fTxt").toString(), "Hey");
    }

    // Typing that returns to the starting text leaves no step, rather than a step that changes
    // nothing.
    void typingBackToTheStartLeavesNoStep()
    {
        Design d;
        const QString before = d.value(title, "fTxt").toString();
        setText(d.doc, title, before + "x", false);
        setText(d.doc, title, before, false);
        QCOMPARE(d.stack().count(), 0);
        QCOMPARE(d.value(title, "fTxt").toString(), before);
    }

    // Turning reflection on doubles ObjH (120 to 240) and sets isImgFilter. Turning it on a second
    // time changes nothing and pushes no step, hence two steps in all. Turning it off halves the
    // height back.
    void reflectionDoublesTheHeight()
    {
        Design d;
        // The height is written straight to the database so the doubling starts from a known 120.
        d.db.exec("UPDATE LuckSkin SET ObjH = ? WHERE ObjName = ?", {120, picture});
        setReflection(d.doc, picture, true);
        QCOMPARE(d.value(picture, "ObjH").toInt(), 240);
        QCOMPARE(d.value(picture, "isImgFilter").toString(), "true");
        setReflection(d.doc, picture, true);
        QCOMPARE(d.value(picture, "ObjH").toInt(), 240);
        setReflection(d.doc, picture, false);
        QCOMPARE(d.value(picture, "ObjH").toInt(), 120);
        QCOMPARE(d.value(picture, "isImgFilter").toString(), "false");
        QCOMPARE(d.stack().count(), 2);
        d.stack().undo();
        QCOMPARE(d.value(picture, "ObjH").toInt(), 240);
    }

    // The canvas shows a hidden element dimmed: hiding sends the element again with that look,
    // undoing sends it plainly.
    void visibilityIsStoredAndShownDimmed()
    {
        Design d;
        setVisible(d.doc, title, false);
        QCOMPARE(d.value(title, "isVisible").toInt(), 0);
        Sent sent = d.takeSent();
        // Hiding sends the element again and then setObjVisible with the name and false. Undo
        // sends only the element.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).first, "vbAddTxt");
        QCOMPARE(sent.at(1), (QPair<QString, QString>{"setObjVisible", title + "|false"}));
        d.stack().undo();
        QCOMPARE(d.value(title, "isVisible").toInt(), 1);
        sent = d.takeSent();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).first, "vbAddTxt");

        // Hiding ssm_jpbox is refused: isVisible stays 1 and no step is pushed.
        setVisible(d.doc, "ssm_jpbox", false);
        QCOMPARE(d.value("ssm_jpbox", "isVisible").toInt(), 1);
        QCOMPARE(d.stack().index(), 0);
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(PropertyStepsTest)
#include "tst_propertysteps.moc"
