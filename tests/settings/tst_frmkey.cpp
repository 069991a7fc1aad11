/*
 * Drives the shortcut-key dialog frmKey against a scratch skin database and checks four things:
 * its lists, how it loads stored keys, and what Save and Cancel do to the BasicSet table. Each
 * test creates a TestFolder and a ScriptedDialogs before the dialog. That way the dialog reads the
 * folder's database, and message boxes are recorded in dialogs.shown instead of appearing. Save
 * and Cancel are judged by comparing whole BasicSet rows taken before and after the click.
 */
#include "data/database.h"
#include "settings/frmkey.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

class FrmKeyTest : public QObject
{
    Q_OBJECT

private:
    // Orders by ID so two snapshots line up row for row and can be compared whole.
    static QList<QVariantList> basicSetRows(const Database &db)
    {
        return db.query("SELECT * FROM BasicSet ORDER BY ID").rows();
    }

private slots:
    void listsOfferThePresenterKey()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        frmKey dialog;
        const QStringList startStop{"无", "回车键(Enter)", "空格键(Space)", "翻页键(PageDown)"};
        // Start and stop must offer the same four entries in the same order and refuse typing, so
        // an index means the same key in either combo.
        for (QComboBox *combo : {dialog.comboStart, dialog.comboStop}) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            QCOMPARE(items, startStop);
            QVERIFY(!combo->isEditable());
        }
        QCOMPARE(dialog.ComboClear->count(), 3);
        QCOMPARE(dialog.ComboClear->itemText(1), QString("Delete键"));
        QCOMPARE(dialog.ComboClear->itemText(2), QString("Ctrl键"));
        QCOMPARE(dialog.windowTitle(), QString("快捷键设置"));
    }

    void loadsStoredKeys_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("stop");
        QTest::addColumn<int>("clear");
        QTest::addColumn<int>("shownStart");
        QTest::addColumn<int>("shownStop");
        QTest::addColumn<int>("shownClear");
        // Each row gives the stored StartKey, StopKey and ClearKey, then the combo index expected
        // after loading; any stored value that is not a valid index is expected to show as 0.
        QTest::newRow("none") << 0 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("enter, space, ctrl") << 1 << 2 << 2 << 1 << 2 << 2;
        QTest::newRow("page down") << 3 << 3 << 1 << 3 << 3 << 1;
        // 4 is one past the last start/stop entry and 3 one past the last clear entry, so both
        // fall back to 0, as does -1.
        QTest::newRow("outside the lists") << 4 << -1 << 3 << 0 << 0 << 0;
        // 70000 and -70000 also fall back to 0, while the in-range stop value 2 is kept.
        QTest::newRow("far outside") << 70000 << 2 << -70000 << 0 << 2 << 0;
    }
    void loadsStoredKeys()
    {
        QFETCH(int, start);
        QFETCH(int, stop);
        QFETCH(int, clear);
        TestFolder folder;
        ScriptedDialogs dialogs;
        // Written before the dialog is built, because the dialog reads BasicSet when constructed;
        // with no WHERE clause every row gets the values.
        folder.openSkinDb().exec("UPDATE BasicSet SET StartKey=?, StopKey=?, ClearKey=?",
                                 {start, stop, clear});
        frmKey dialog;
        QVERIFY(dialog.isLoaded());
        QTEST(dialog.comboStart->currentIndex(), "shownStart");
        QTEST(dialog.comboStop->currentIndex(), "shownStop");
        QTEST(dialog.ComboClear->currentIndex(), "shownClear");
        // Loading out-of-range values must not raise any message box.
        QVERIFY(dialogs.shown.isEmpty());
    }

    void saveWritesEveryRow()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        Database db = folder.openSkinDb();
        // A second row proves Save writes every BasicSet row, not just the first.
        db.exec("INSERT INTO BasicSet (ID, BgColor, BgMusic) VALUES (2, '0x123456', 'b.mp3')");
        frmKey dialog;
        dialog.comboStart->setCurrentIndex(3);
        dialog.comboStop->setCurrentIndex(2);
        dialog.ComboClear->setCurrentIndex(2);
        // Taken after the combos change but before the click, so only Save can explain a
        // difference.
        const QList<QVariantList> before = basicSetRows(db);
        QTest::mouseClick(dialog.cmdSave, Qt::LeftButton);

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].text, QString("快捷键参数保存成功!"));
        QCOMPARE(dialogs.shown[0].title, QString("成功"));
        QCOMPARE(dialogs.shown[0].icon, QMessageBox::Information);
        const RecordSet rs = db.query("SELECT * FROM BasicSet ORDER BY ID");
        QCOMPARE(rs.recordCount(), 2);
        for (const QVariantList &row : rs.rows()) {
            // Wraps a single row with the same columns so the by-name integer() reader can be used
            // row by row.
            const RecordSet one(rs.columns(), {row});
            QCOMPARE(one.integer("StartKey"), 3);
            QCOMPARE(one.integer("StopKey"), 2);
            QCOMPARE(one.integer("ClearKey"), 2);
        }
        // Nothing but the keys changed.
        const QList<QVariantList> after = basicSetRows(db);
        // Assumes StartKey, StopKey and ClearKey sit in three adjacent columns starting at
        // StartKey. With StartKey at column 5, columns 5 to 7 are skipped and every other column
        // must match the snapshot.
        const int startColumn = rs.columnIndex("StartKey");
        for (int r = 0; r < after.size(); ++r) {
            for (int c = 0; c < after[r].size(); ++c) {
                if (c < startColumn || c > startColumn + 2)
                    QCOMPARE(after[r][c], before[r][c]);
            }
        }
    }

    void cancelLeavesTableUntouched()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        Database db = folder.openSkinDb();
        // 9 lies outside the start list, so a Cancel that wrote back the shown index 0 would show
        // up as a change.
        db.exec("UPDATE BasicSet SET StartKey=9");
        const QList<QVariantList> before = basicSetRows(db);
        frmKey dialog;
        dialog.comboStart->setCurrentIndex(1);
        dialog.ComboClear->setCurrentIndex(0);
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(basicSetRows(db), before);
        QVERIFY(dialogs.shown.isEmpty());
    }
};

QTEST_MAIN(FrmKeyTest)
#include "tst_frmkey.moc"
