/*
 * Checks that the designer window's panels and toolbar always show what the working copy stores,
 * however a value changed. The data-driven test selects an element through a canvas report,
 * compares each listed control with its stored column, applies one edit, expects exactly one undo
 * step, then repeats the comparison after undo and redo. shownBy and storedIn turn both sides into
 * the same string form. storedIn reopens the working file on every call, so each comparison sees
 * what was written, not what a panel holds.
 */
#include "designwindow.h"

#include "core/design/designdocument.h"
#include "ui/clicklabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>

#include <functional>

namespace
{

// Element names shared by several rows and tests; selection and storedIn look them up by ObjName
// in the opened design.
const QString picture = "img_jppic";
const QString title = "txt_defaulttitle0001";
const QString scroller = "scr_defaultscroll001";

using Edit = std::function<void(DesignWindow &)>;
// A panel control and the column of the stored row it shows.
using Shown = QList<QPair<QString, QString>>;

// Selecting all first makes the typed text replace the box's value rather than join it; the Return
// key then ends the entry.
void typeInto(DesignWindow &w, const char *box, const QString &text)
{
    auto *edit = w.control<QLineEdit>(box);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// What a panel control shows, in the form the row stores it.
QString shownBy(const DesignWindow &w, const QString &control)
{
    // A missing control casts to nothing and falls through to the "no control" text, so a misnamed
    // control shows up as a named mismatch rather than a crash.
    QObject *found = w.window->findChild<QObject *>(control);
    if (auto *box = qobject_cast<QLineEdit *>(found))
        return box->text();
    if (auto *list = qobject_cast<QComboBox *>(found))
        return list->currentText();
    if (auto *check = qobject_cast<QCheckBox *>(found))
        return check->isChecked() ? "true" : "false";
    // The swatch is compared through its accessible description, so that text must carry the
    // colour as the row stores it.
    if (auto *swatch = qobject_cast<ClickLabel *>(found))
        return swatch->accessibleDescription();
    if (auto *slider = qobject_cast<QSlider *>(found))
        return QString::number(slider->value());
    // A slider's value label, named for screen readers after its slider.
    if (auto *label = qobject_cast<QLabel *>(found))
        return label->accessibleName().endsWith(QStringLiteral("数值"))
                   ? QString(label->text()).remove('%')
                   : "unnamed " + control;
    return "no control " + control;
}

QString storedIn(const DesignWindow &w, const QString &name, const QString &column)
{
    Database db = Database::open(w.workFile());
    // The element name is bound as a parameter; an absent column gives an empty value.
    const QVariant v = db.query("SELECT * FROM LuckSkin WHERE ObjName = ?", {name}).value(column);
    // Visibility is normalised to the "true"/"false" that shownBy gives for a check box; every
    // other column is compared as its plain string form.
    if (column == "isVisible")
        return v.toBool() ? "true" : "false";
    return v.toString();
}

} // namespace

// Needed so QTest::addColumn<Edit> and QFETCH can carry the std::function through the test data.
Q_DECLARE_METATYPE(Edit)

// The panels and the toolbar show the document as stored, whichever way it changed.
class DesignPanelsTest : public QObject
{
    Q_OBJECT

    static void selectOnCanvas(DesignWindow &w, const QString &name)
    {
        // The zero fields only fill the six-field form a selection report needs; the tests expect
        // the panels to show the stored row, not these numbers.
        w.command("selObj", name + "|0|0|0|0|0");
    }

    static void compareShown(const DesignWindow &w, const QString &name, const Shown &shown,
                             const char *when)
    {
        for (const auto &[control, column] : shown) {
            // Names the control and the stage, e.g. "txtX after undo", so a failure says which
            // step broke it.
            const QString message = QStringLiteral("%1 after %2").arg(control, when);
            QVERIFY2(shownBy(w, control) == storedIn(w, name, column), qPrintable(message));
        }
    }

private slots:
    // Each edit, its undo and its redo leave every control showing the stored row.
    void panelsShowTheStoredRow_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<Shown>("shown");
        // Editing any one of the four boxes must leave all four showing the stored row, so each
        // geometry row checks the whole set.
        const Shown geometry{
            {"txtX", "ObjX"}, {"txtY", "ObjY"}, {"txtW", "ObjW"}, {"txtH", "ObjH"}};
        QTest::newRow("x") << picture << Edit([](DesignWindow &w) { typeInto(w, "txtX", "153"); })
                           << geometry;
        QTest::newRow("y") << picture << Edit([](DesignWindow &w) { typeInto(w, "txtY", "463"); })
                           << geometry;
        QTest::newRow("width") << picture
                               << Edit([](DesignWindow &w) { typeInto(w, "txtW", "320"); })
                               << geometry;
        QTest::newRow("height") << picture
                                << Edit([](DesignWindow &w) { typeInto(w, "txtH", "300"); })
                                << geometry;
        // The reflection also changes the stored height, so the geometry boxes are checked
        // alongside the tick.
        QTest::newRow("reflection")
            << picture << Edit([](DesignWindow &w) { w.control<QCheckBox>("chkFilter")->click(); })
            << (geometry + Shown{{"chkFilter", "isImgFilter"}});
        QTest::newRow("visibility") << picture << Edit([](DesignWindow &w) {
            w.control<QCheckBox>("chkIsVisible")->click();
        }) << Shown{{"chkIsVisible", "isVisible"}};
        const Shown slot{{"txtSlotW", "ObjW"}, {"txtSlotH", "ObjH"}};
        QTest::newRow("name's slot width")
            << "txt_jpname" << Edit([](DesignWindow &w) { typeInto(w, "txtSlotW", "900"); })
            << slot;
        QTest::newRow("message's slot height")
            << "txt_jxname" << Edit([](DesignWindow &w) { typeInto(w, "txtSlotH", "110"); })
            << slot;
        // Both the slider and its value label are checked, so the label must follow a value set by
        // code.
        QTest::newRow("picture transparency") << picture << Edit([](DesignWindow &w) {
            w.control<QSlider>("imgAlpha")->setValue(40);
        }) << Shown{{"imgAlpha", "ObjAlpha"}, {"imgAlphaValue", "ObjAlpha"}};
        QTest::newRow("text background transparency") << title << Edit([](DesignWindow &w) {
            // A page step moves the slider as a click on its groove would, by its page step rather
            // than to a fixed value.
            w.control<QSlider>("txtBgAlpha")->triggerAction(QSlider::SliderPageStepAdd);
        }) << Shown{{"txtBgAlpha", "bgAlpha"}, {"txtBgAlphaValue", "bgAlpha"}};
        QTest::newRow("scrolling speed")
            << scroller << Edit([](DesignWindow &w) { w.control<QSlider>("StxtV")->setValue(7); })
            << Shown{{"StxtV", "SrcV"}, {"StxtVValue", "SrcV"}};
        QTest::newRow("font") << title << Edit([](DesignWindow &w) {
            // The added font need not be installed; textActivated is emitted by hand because
            // setting the index from code does not emit it.
            auto *fonts = w.control<QComboBox>("ComboFontName");
            fonts->addItem("测试字体");
            fonts->setCurrentIndex(fonts->count() - 1);
            emit fonts->textActivated(fonts->currentText());
        }) << Shown{{"ComboFontName", "fFont"}};
        QTest::newRow("colour") << title << Edit([](DesignWindow &w) {
            // The queued colour answers the colour dialog that the swatch click opens.
            w.dialogs.colors.enqueue(QColor(0x12, 0x34, 0x56));
            w.control<ClickLabel>("labFontColor")->click();
        }) << Shown{{"labFontColor", "fColor"}};
    }
    void panelsShowTheStoredRow()
    {
        QFETCH(QString, element);
        QFETCH(Edit, edit);
        QFETCH(Shown, shown);
        DesignWindow w;
        QVERIFY(w.open());
        selectOnCanvas(w, element);
        compareShown(w, element, shown, "selecting");
        // Captured before the edit so undo can be checked against the exact earlier values, not
        // just against what the panels show.
        const QStringList before = [&] {
            QStringList values;
            for (const auto &[control, column] : shown)
                values << storedIn(w, element, column);
            return values;
        }();

        edit(w);
        // Each edit, however many stored columns it touches, must be a single undo step.
        QCOMPARE(w.window->document()->undoStack().count(), 1);
        compareShown(w, element, shown, "the edit");
        w.action("cmdUndo")->trigger();
        compareShown(w, element, shown, "undo");
        for (int i = 0; i < shown.size(); ++i)
            QCOMPARE(storedIn(w, element, shown[i].second), before[i]);
        w.action("cmdRedo")->trigger();
        compareShown(w, element, shown, "redo");
    }

    // A short stored colour shows in the swatch as the stage shows it: "0xFF" is blue.
    void swatchShowsTheStageColour()
    {
        DesignWindow w;
        // Written to the design before opening, so the window loads the short colour from the
        // start.
        w.folder.openSkinDb().exec("UPDATE LuckSkin SET fColor = ? WHERE ObjName = ?",
                                   {"0xFF", title});
        QVERIFY(w.open());
        selectOnCanvas(w, title);
        const auto *swatch = w.control<ClickLabel>("labFontColor");
        // Read as a number, "0xFF" is 0x0000FF, which is pure blue in red-green-blue order.
        QCOMPARE(swatch->property("color").value<QColor>(), QColor(Qt::blue));
    }

    // A row that cannot be read is told about with the store's own words, for every kind.
    void unreadableRowIsToldWithItsCause_data()
    {
        QTest::addColumn<QString>("element");
        QTest::newRow("text") << title;
        QTest::newRow("picture") << picture;
    }
    void unreadableRowIsToldWithItsCause()
    {
        QFETCH(QString, element);
        DesignWindow w;
        QVERIFY(w.open());
        // Renaming the table makes the row query fail for every element kind.
        Database::open(w.workFile()).exec("ALTER TABLE LuckSkin RENAME TO Gone");
        selectOnCanvas(w, element);
        // Exactly one message, and it must be longer than the fixed prefix, so the store's own
        // cause follows it.
        QCOMPARE(w.dialogs.shown.size(), 1);
        QVERIFY2(w.dialogs.lastText().startsWith("读取数据错误!\n"),
                 qPrintable(w.dialogs.lastText()));
        QVERIFY2(w.dialogs.lastText().size() > QString("读取数据错误!\n").size(),
                 qPrintable(w.dialogs.lastText()));
    }

    // Only the prize's name and message have a slot to set; other texts size themselves.
    void slotBoxesForThePrizeTextsOnly_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<bool>("slot");
        QTest::newRow("prize name") << "txt_jpname" << true;
        QTest::newRow("message") << "txt_jxname" << true;
        QTest::newRow("free text") << title << false;
        QTest::newRow("scrolling text") << "scr_defaultscroll001" << false;
    }
    void slotBoxesForThePrizeTextsOnly()
    {
        QFETCH(QString, element);
        QFETCH(bool, slot);
        DesignWindow w;
        QVERIFY(w.open());
        selectOnCanvas(w, element);
        auto *panel = w.control<QGroupBox>("frmTxt");
        for (const char *box : {"txtSlotW", "txtSlotH"}) {
            // Visibility is taken relative to the panel so the result does not depend on the
            // window being shown.
            QCOMPARE(w.control<QLineEdit>(box)->isVisibleTo(panel), slot);
            // Both boxes keep an accessible name whether or not they are shown.
            QVERIFY(!w.control<QLineEdit>(box)->accessibleName().isEmpty());
        }
    }

    // The system texts show "系统变量$" where their content would be typed, cannot be copied
    // or deleted, and the visible tick is theirs to set like any element's.
    void systemTextsKeepTheirContent_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("visible"); // as shipped
        QTest::newRow("prize name") << "txt_jpname"
                                    << "true";
        QTest::newRow("seed hash") << "txt_seed"
                                   << "true";
        QTest::newRow("winner") << "txt_winner"
                                << "false";
    }
    void systemTextsKeepTheirContent()
    {
        QFETCH(QString, element);
        QFETCH(QString, visible);
        DesignWindow w;
        QVERIFY(w.open());
        selectOnCanvas(w, element);
        auto *content = w.control<QPlainTextEdit>("txtContent");
        QCOMPARE(content->toPlainText(), QStringLiteral("系统变量$"));
        QVERIFY(!content->isEnabled());
        QVERIFY(!w.action("cmdCopy")->isEnabled());
        QVERIFY(!w.action("cmdDelete")->isEnabled());
        auto *tick = w.control<QCheckBox>("chkIsVisible");
        // The tick starts as the shipped visibility and one click flips the stored value.
        QCOMPARE(tick->isChecked() ? "true" : "false", visible);
        tick->click();
        QCOMPARE(storedIn(w, element, "isVisible"), visible == "true" ? "false" : "true");
        // The placeholder is only shown; the stored content of a system text is never replaced by
        // it.
        QVERIFY(storedIn(w, element, "fTxt") != QStringLiteral("系统变量$"));
    }

    // Typing into a content box keeps its cursor while each keystroke is stored and shown.
    void typingKeepsItsPlace()
    {
        DesignWindow w;
        QVERIFY(w.open());
        selectOnCanvas(w, title);
        auto *content = w.control<QPlainTextEdit>("txtContent");
        content->setFocus();
        content->selectAll();
        // Typed one character at a time, so each keystroke is stored; the box keeps "|" while the
        // row holds "ｌ".
        QTest::keyClicks(content, "a|b");
        QCOMPARE(content->toPlainText(), QStringLiteral("a|b"));
        QCOMPARE(storedIn(w, title, "fTxt"), QStringLiteral("aｌb"));
        QVERIFY(content->hasFocus());
    }

    // The toolbar follows the selection and the history; saving makes the design unmodified,
    // undoing past the save modified again.
    void toolbarFollowsTheDocument()
    {
        DesignWindow w;
        QVERIFY(w.open());
        // Builds one digit per action, 1 for enabled, in the order given.
        const auto enabled = [&](std::initializer_list<const char *> names) {
            QStringList on;
            for (const char *name : names)
                on << QString::number(w.action(name)->isEnabled());
            return on.join("");
        };
        const auto commands = {"cmdCopy", "cmdDelete", "cmdUp", "cmdSave", "cmdUndo", "cmdRedo"};
        QCOMPARE(enabled(commands), QStringLiteral("000000"));
        selectOnCanvas(w, "txt_jpname");
        // A system text allows only moving up, not copying or deleting.
        QCOMPARE(enabled(commands), QStringLiteral("001000"));
        selectOnCanvas(w, title);
        QCOMPARE(enabled(commands), QStringLiteral("111000"));

        w.command("ObjChang", title + "|700|220");
        // A change enables save and undo; redo stays off.
        QCOMPARE(enabled(commands), QStringLiteral("111110"));
        QVERIFY(w.window->save());
        QVERIFY(!w.window->DesignModified());
        // After the save only saving turns off; the undo history is kept.
        QCOMPARE(enabled(commands), QStringLiteral("111010"));
        w.action("cmdUndo")->trigger();
        QVERIFY(w.window->DesignModified());
        // Undoing past the save makes the design modified again, so save and redo are on.
        QCOMPARE(enabled(commands), QStringLiteral("111101"));
        w.action("cmdRedo")->trigger();
        // Redo returns to the saved state, so the design is unmodified again.
        QVERIFY(!w.window->DesignModified());

        // A new element selected, then undone: nothing is selected and its panels go.
        w.action("cmdAddText")->trigger();
        QCoreApplication::processEvents();
        // The new element's name is the first field of the last selection the canvas was sent.
        const QString added = w.movie->valuesOf("selMcByName").constLast().section('|', 0, 0);
        selectOnCanvas(w, added);
        QVERIFY(w.control<QGroupBox>("frmTxt")->isVisibleTo(w.window));
        w.action("cmdUndo")->trigger();
        QVERIFY(w.window->SelectedName().isEmpty());
        QVERIFY(!w.control<QGroupBox>("frmTxt")->isVisibleTo(w.window));
        // Undoing the added text returns to the saved state: nothing selected, save off, undo
        // still holds the earlier move, redo holds the added text.
        QCOMPARE(enabled(commands), QStringLiteral("000011"));
        // The canvas is told of the empty selection with "Null".
        QCOMPARE(w.movie->valuesOf("selObj").constLast(), QStringLiteral("Null"));
    }
};

QTEST_MAIN(DesignPanelsTest)
#include "tst_designpanels.moc"
