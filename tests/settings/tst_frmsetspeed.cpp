/*
 * Checks the speed-settings dialog: its slider's range and steps, how the speed stored in
 * LuckSpeed is loaded and clamped to the slider, and what Save and Cancel do to that table. Save
 * accepts the dialog and writes the slider value into every row, adding a row when the table is
 * empty. Cancel rejects the dialog and leaves the table as it was. Each test creates a fresh
 * TestFolder and ScriptedDialogs before the dialog, and expects their list of shown messages to
 * stay empty.
 */
#include "data/database.h"
#include "settings/frmsetspeed.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"

#include <QPushButton>
#include <QSlider>
#include <QtTest>

class FrmSetSpeedTest : public QObject
{
    Q_OBJECT

private slots:
    void slider()
    {
        // The folder and the scripted dialogs exist before the dialog, which is already loaded
        // right after construction.
        TestFolder folder;
        ScriptedDialogs dialogs;
        frmSetSpeed dialog;
        QCOMPARE(dialog.windowTitle(), QString("滚动速度"));
        QCOMPARE(dialog.speed->orientation(), Qt::Horizontal);
        QCOMPARE(dialog.speed->minimum(), 0);
        QCOMPARE(dialog.speed->maximum(), 10);
        QCOMPARE(dialog.speed->singleStep(), 1);
        QCOMPARE(dialog.speed->pageStep(), 5);
    }

    void loadsStoredSpeed_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("slowest") << QVariant(0) << 0;
        QTest::newRow("middle") << QVariant(7) << 7;
        QTest::newRow("fastest") << QVariant(10) << 10;
        // Stored values outside the slider's 0–10 range are clamped: 15 shows as 10 and -2 as 0.
        QTest::newRow("above the scale") << QVariant(15) << 10;
        QTest::newRow("below the scale") << QVariant(-2) << 0;
        // An invalid QVariant takes the branch that deletes every row, so the dialog finds no
        // stored speed and shows 0.
        QTest::newRow("no row") << QVariant() << 0;
    }
    void loadsStoredSpeed()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, shown);
        TestFolder folder;
        ScriptedDialogs dialogs;
        Database db = folder.openSkinDb();
        if (stored.isValid())
            db.exec("UPDATE LuckSpeed SET Speed=?", {stored});
        else
            db.exec("DELETE FROM LuckSpeed");
        frmSetSpeed dialog;
        QVERIFY(dialog.isLoaded());
        QCOMPARE(dialog.speed->value(), shown);
        // No case, not even the missing row, may produce a message.
        QVERIFY(dialogs.shown.isEmpty());
    }

    void saveWritesSpeed_data()
    {
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<int>("rowsAfter");
        QTest::newRow("one row") << 1 << 1;
        QTest::newRow("every row") << 2 << 2;
        // Without a row the choice would be lost; the row is added.
        QTest::newRow("no row") << 0 << 1;
    }
    void saveWritesSpeed()
    {
        QFETCH(int, rowsBefore);
        QFETCH(int, rowsAfter);
        TestFolder folder;
        ScriptedDialogs dialogs;
        Database db = folder.openSkinDb();
        // The table is emptied first so that exactly rowsBefore rows exist, holding speeds 1, 2,
        // ..., none of them the 8 saved below.
        db.exec("DELETE FROM LuckSpeed");
        for (int i = 0; i < rowsBefore; ++i)
            db.exec("INSERT INTO LuckSpeed (Speed) VALUES (?)", {i + 1});
        frmSetSpeed dialog;
        dialog.speed->setValue(8);
        QTest::mouseClick(dialog.cmdSave, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialogs.shown.isEmpty());
        const RecordSet rs = db.query("SELECT Speed FROM LuckSpeed");
        QCOMPARE(rs.recordCount(), rowsAfter);
        // Every row must hold 8, so with two rows the save has to update both, not just one.
        for (const QVariantList &row : rs.rows())
            QCOMPARE(row[0].toInt(), 8);
    }

    void cancelLeavesTableUntouched()
    {
        TestFolder folder;
        ScriptedDialogs dialogs;
        Database db = folder.openSkinDb();
        // The check after Cancel expects a single row holding 3, so the fixture table starts with
        // one row.
        db.exec("UPDATE LuckSpeed SET Speed=3");
        frmSetSpeed dialog;
        // 9 differs from the stored 3, so any unwanted write would show in the table.
        dialog.speed->setValue(9);
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(db.query("SELECT Speed FROM LuckSpeed").rows(), QList<QVariantList>{{3}});
        QVERIFY(dialogs.shown.isEmpty());
    }
};

QTEST_MAIN(FrmSetSpeedTest)
#include "tst_frmsetspeed.moc"
