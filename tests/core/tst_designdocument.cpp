#include "core/design/elementcommands.h"
#include "core/design/propertysteps.h"
#include "data/dberror.h"
#include "designstepsfixture.h"

#include <QtTest>

#include <functional>

namespace
{

const QString picture = "img_jppic";
const QString ticker = "scr_defaultscroll001";

using Change = std::function<void(Design &)>;

// The row signals of the document, in order, as "added name", "changed name", "removed name".
struct RowSignals {
    explicit RowSignals(DesignDocument &doc)
    {
        const std::pair<void (DesignDocument::*)(const QString &), QString> kinds[] = {
            {&DesignDocument::elementAdded, "added"},
            {&DesignDocument::elementChanged, "changed"},
            {&DesignDocument::elementRemoved, "removed"}};
        for (const auto &[signal, word] : kinds) {
            QObject::connect(&doc, signal, &doc, [this, word = word](const QString &name) {
                seen << word + ' ' + name;
            });
        }
    }
    QStringList take() { return std::exchange(seen, {}); }
    QStringList seen;
};

} // namespace

Q_DECLARE_METATYPE(Change)

// The document's own state: which rows a step changed, the selection and whether unsaved
// changes exist.
class DesignDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    // Each step says which rows it wrote, when done, undone and redone; "%n" is the name the
    // step gave a new element.
    void stepsTellWhichRowsChanged_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("done");
        QTest::addColumn<QStringList>("undone");
        const auto move = [](Design &d) { d.doc.moveElement({picture, 1, 2, 30, 40}); };
        const auto hide = [](Design &d) { PropertySteps::setVisible(d.doc, picture, false); };
        const auto font = [](Design &d) {
            PropertySteps::set(d.doc, ticker, PropertySteps::Field::FontName, "黑体");
        };
        const auto remove = [](Design &d) { ElementCommands::remove(d.doc, ticker); };
        const auto add = [](Design &d) { ElementCommands::addText(d.doc, 1); };
        QTest::newRow("canvas move") << Change(move) << QStringList{"changed " + picture}
                                     << QStringList{"changed " + picture};
        QTest::newRow("visibility") << Change(hide) << QStringList{"changed " + picture}
                                    << QStringList{"changed " + picture};
        QTest::newRow("font") << Change(font) << QStringList{"changed " + ticker}
                              << QStringList{"changed " + ticker};
        QTest::newRow("delete") << Change(remove) << QStringList{"removed " + ticker}
                                << QStringList{"added " + ticker};
        QTest::newRow("add") << Change(add) << QStringList{"added %n"} << QStringList{"removed %n"};
    }
    void stepsTellWhichRowsChanged()
    {
        QFETCH(Change, change);
        QFETCH(QStringList, done);
        QFETCH(QStringList, undone);
        Design d;
        RowSignals rows(d.doc);
        change(d);
        const QStringList first = rows.take();
        QCOMPARE(first.size(), done.size());
        const QString added = first.constFirst().section(' ', 1);
        done.replaceInStrings("%n", added);
        undone.replaceInStrings("%n", added);
        QCOMPARE(first, done);
        d.stack().undo();
        QCOMPARE(rows.take(), undone);
        d.stack().redo();
        QCOMPARE(rows.take(), done);
    }

    // The depth swap writes both rows.
    void depthSwapChangesBothRows()
    {
        Design d;
        RowSignals rows(d.doc);
        QCOMPARE(ElementCommands::moveDepth(d.doc, picture, true), ElementCommands::Refusal::None);
        QCOMPARE(rows.take().size(), 2);
    }

    // One selection, trimmed, told once per change; an element that goes takes the selection
    // with it, also when an undo takes it away.
    void selection()
    {
        Design d;
        QSignalSpy told(&d.doc, &DesignDocument::selectionChanged);
        d.doc.setSelectedName(" img_jppic ");
        d.doc.setSelectedName(picture);
        QCOMPARE(d.doc.selectedName(), picture);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.takeFirst().first().toString(), picture);

        const QString added = ElementCommands::addText(d.doc, 1);
        d.doc.setSelectedName(added);
        told.clear();
        d.stack().undo();
        QVERIFY(d.doc.selectedName().isEmpty());
        QCOMPARE(told.size(), 1);
        // Another element going leaves the selection alone.
        d.doc.setSelectedName(picture);
        ElementCommands::remove(d.doc, ticker);
        QCOMPARE(d.doc.selectedName(), picture);
    }

    // Unsaved changes are the history's distance from the last save; a recovered working copy
    // counts until it is saved.
    void modifiedFollowsTheHistory()
    {
        Design d;
        QSignalSpy told(&d.doc, &DesignDocument::modifiedChanged);
        QVERIFY(!d.doc.isModified());
        d.doc.moveElement({picture, 1, 2, 30, 40});
        QVERIFY(d.doc.isModified());
        d.doc.markSaved();
        QVERIFY(!d.doc.isModified());
        d.stack().undo();
        QVERIFY(d.doc.isModified());
        d.stack().redo();
        QVERIFY(!d.doc.isModified());
        // The same geometry again is no step and no change.
        d.doc.moveElement({picture, 1, 2, 30, 40});
        QVERIFY(!d.doc.isModified());
        QCOMPARE(told.size(), 4);

        d.doc.markModified();
        QVERIFY(d.doc.isModified());
        d.stack().undo();
        d.stack().redo();
        QVERIFY(d.doc.isModified());
        d.doc.markSaved();
        QVERIFY(!d.doc.isModified());
        QCOMPARE(told.size(), 6);
    }

    // The designer's own document keeps its working copy open in write-ahead mode; a missing
    // file is an error, never a new empty design.
    void opensTheWorkingCopy()
    {
        TempProgramFolder folder;
        const QString file = folder.file("Skin/sdb.db");
        std::unique_ptr<DesignDocument> doc = DesignDocument::open(file, folder.path());
        QCOMPARE(doc->workDb().query("PRAGMA journal_mode").value(0).toString(),
                 QStringLiteral("wal"));
        QVERIFY(doc->workDb().query("SELECT ObjName FROM LuckSkin").rows().size() > 3);
        doc->closeWorkingCopy();
        QVERIFY(!doc->workDb().isOpen());
        QVERIFY(QFile::remove(file));
        doc.reset();
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 DesignDocument::open(folder.file("Skin/none.db"), folder.path()));
        QVERIFY(!QFile::exists(folder.file("Skin/none.db")));
    }
};

QTEST_GUILESS_MAIN(DesignDocumentTest)
#include "tst_designdocument.moc"
