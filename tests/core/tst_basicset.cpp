/*
 * Tests the BasicSet table of a skin database. read returns the background, the keys and three
 * music entries from the delivered row, and nothing when the table is empty. writeMusic and
 * writeKeys each change only their own columns, in every row, and store names exactly as given.
 */
#include "core/design/basicset.h"
#include "core/settings/musicsettings.h"
#include "data/database.h"
#include "support/tempprogramfolder.h"

#include <QtTest>

using MusicSettings::unsetName;

class BasicSetTest : public QObject
{
    Q_OBJECT

private slots:
    // Every group of the delivered row; a Null name reads as empty and a switch keeps the
    // number stored.
    void read()
    {
        TempProgramFolder folder;
        Database db = folder.openSkinDb();
        // isStartMusic 5 shows that a switch keeps its stored number while reading as on. BgMusic
        // NULL must read as an empty name.
        db.exec("UPDATE BasicSet SET isBgMusic=0, BgMusic=NULL, isStartMusic=5, StartMusic='',"
                " isLuckMusic=1, LuckMusic='x.wav'");
        const std::optional<BasicSet> stored = BasicSet::read(db);
        QVERIFY(stored);
        const BasicSet::Background &b = stored->background;
        QCOMPARE(b.type, 0);
        QCOMPARE(QSize(b.width, b.height), QSize(1920, 1080));
        QCOMPARE(b.color, QString("0x8B0000"));
        QCOMPARE(b.picture, QString("Skin\\Src\\sys_bg.jpg"));
        QCOMPARE(b.picturePosition, 2);
        QCOMPARE(b.pictureView, 1);
        QCOMPARE(stored->keys.start, 2);
        QCOMPARE(stored->keys.stop, 2);
        QCOMPARE(stored->keys.clear, 1);
        QCOMPARE(stored->music[0].on(), false);
        QCOMPARE(stored->music[0].name, QString());
        QCOMPARE(stored->music[1].on(), true);
        QCOMPARE(stored->music[1].flag, 5);
        QCOMPARE(stored->music[2].name, QString("x.wav"));

        db.exec("DELETE FROM BasicSet");
        // An empty table gives no value rather than defaults.
        QVERIFY(!BasicSet::read(db));
    }

    // The music and the keys are written into every row, each without touching the other
    // columns; names are bound, quotes and all.
    void writesOnlyItsColumns_data()
    {
        QTest::addColumn<bool>("music");
        QTest::addColumn<QVariantMap>("written");
        QTest::newRow("music") << true
                               << QVariantMap{{"isBgMusic", 1},    {"BgMusic", "it's.mp3"},
                                              {"isStartMusic", 0}, {"StartMusic", unsetName},
                                              {"isLuckMusic", 1},  {"LuckMusic", "b'); --.wav"}};
        QTest::newRow("keys") << false
                              << QVariantMap{{"StartKey", 3}, {"StopKey", 2}, {"ClearKey", 0}};
    }
    void writesOnlyItsColumns()
    {
        QFETCH(bool, music);
        QFETCH(QVariantMap, written);
        TempProgramFolder folder;
        Database db = folder.openSkinDb();
        // A second row with ID 2 checks that the writes reach every row, not just the first.
        db.exec("INSERT INTO BasicSet (ID, BgColor, BgMusic) VALUES (2, '0x123456', 'b.mp3')");
        const RecordSet before = db.query("SELECT * FROM BasicSet ORDER BY ID");
        if (music)
            BasicSet::writeMusic(db, {{{1, "it's.mp3"}, {0, unsetName}, {1, "b'); --.wav"}}});
        else
            BasicSet::writeKeys(db, {3, 2, 0});
        const RecordSet after = db.query("SELECT * FROM BasicSet ORDER BY ID");
        QCOMPARE(after.recordCount(), 2);
        for (int r = 0; r < after.recordCount(); ++r) {
            for (int c = 0; c < after.columns().size(); ++c) {
                const QString column = after.columns().at(c);
                // Columns the write must not touch default to their earlier value. Rows are
                // matched in ID order and compared as text, cell by cell.
                const QVariant expected = written.value(column, before.rows()[r][c]);
                QCOMPARE(after.rows()[r][c].toString(), expected.toString());
            }
        }
    }
};

QTEST_GUILESS_MAIN(BasicSetTest)
#include "tst_basicset.moc"
