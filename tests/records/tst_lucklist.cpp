/*
 * Tests the records window, frmLuckList, and its LuckListModel: which controls are enabled, the
 * two list orders, the station and void columns, how line breaks are shown, checking rows,
 * deleting with confirmation and password, load failures and closing. Each case creates a fresh
 * TestFolder, seeds LuckList through addRecord or addFixture, and opens a window. It then drives
 * the window with clicks, key presses or model calls. Results are checked in the model rows,
 * control states, the message boxes recorded by ScriptedDialogs and the stored row count.
 */
#include "core/records/recordtime.h"
#include "records/frmlucklist.h"
#include "records/lucklistmodel.h"
#include "records/recordwindows.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"
#include "ui/passwordgate.h"
#include "ui/session.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

namespace
{

// The suffix that both delete confirmations append to their question.
const QString irreversible = QStringLiteral("\n\r注意：此操作不可还原。");

// Explicit IDs keep the row keys predictable: records 1 to 3 appear as K1 to K3.
void addRecord(qint64 id, int prize, const QString &time,
               const QString &station = QStringLiteral(""))
{
    session().MainDb.exec(
        QStringLiteral("INSERT INTO LuckList (ID, jpID, jpTime, Station) VALUES (?, ?, ?, ?)"),
        {id, prize, time, station});
}

int storedCount()
{
    // Counts every stored row, including records whose prize is gone, so checks add 1 for the
    // unlisted record 4.
    return session().MainDb.query(QStringLiteral("SELECT count(*) FROM LuckList")).value(0).toInt();
}

// Prize 1 "B奖" is shown second, prize 2 "A奖" first; record 4's prize is gone.
void addFixture(const TestFolder &folder)
{
    // By time the listed order is K1 at 09:00, K2 at 10:00 and K3 at 11:00. Record 4 at 08:00 has
    // no prize 99 and is not listed.
    folder.addPrize(1, QStringLiteral("B奖"), 5, 1, QStringLiteral("恭喜"), {}, 2);
    folder.addPrize(2, QStringLiteral("A奖"), 5, 1, QStringLiteral("好运"), {}, 1);
    addRecord(1, 1, QStringLiteral("2024-05-01 09:00:00"));
    addRecord(2, 2, QStringLiteral("2024-05-01 10:00:00"), QStringLiteral("东门服务台"));
    addRecord(3, 1, QStringLiteral("2024-05-01 11:00:00"));
    addRecord(4, 99, QStringLiteral("2024-05-01 08:00:00"));
}

template <typename T> T *control(const frmLuckList &window, const char *name)
{
    // Aborts the run at once if the object name is absent, instead of continuing with a null
    // pointer.
    T *w = window.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

QStringList keys(const frmLuckList &window)
{
    // Keys in the order the view shows the rows.
    QStringList list;
    for (int row = 0; row < window.model()->rowCount(); ++row)
        list << window.model()->key(row);
    return list;
}

void check(const frmLuckList &window, int row)
{
    LuckListModel *m = window.model();
    // QVERIFY ends only this helper when setData refuses, and the failure is still recorded for
    // the test.
    QVERIFY(m->setData(m->index(row, LuckListModel::CheckColumn), Qt::Checked, Qt::CheckStateRole));
}

} // namespace

class LuckListTest : public QObject
{
    Q_OBJECT

private slots:
    void created()
    {
        TestFolder folder;
        // A default PasswordGate has no prompt.
        std::unique_ptr<QWidget> w(createRecordsWindow(nullptr, PasswordGate()));
        QVERIFY(qobject_cast<frmLuckList *>(w.get()));
        QCOMPARE(w->windowTitle(), QStringLiteral("抽奖记录"));
    }

    // With nothing listed only the order box and "退出" can be used.
    void enabledStates_data()
    {
        QTest::addColumn<bool>("withRecords");
        QTest::newRow("empty") << false;
        QTest::newRow("three records") << true;
    }
    void enabledStates()
    {
        QFETCH(bool, withRecords);
        TestFolder folder;
        // Without the fixture, the only record has a missing prize, so nothing is listed and
        // Label1 shows 0.
        if (withRecords)
            addFixture(folder);
        else
            addRecord(1, 99, QStringLiteral("2024-05-01 08:00:00"));
        frmLuckList window;
        QCOMPARE(control<QLabel>(window, "Label1")->text(), withRecords ? "3" : "0");
        QVERIFY(!control<QCheckBox>(window, "chkAll")->isChecked());
        QCOMPARE(control<QCheckBox>(window, "chkAll")->isEnabled(), withRecords);
        for (const char *name : {"cmdToExcel", "cmdTotxt", "cmdDelSel", "cmdDelAll"})
            QCOMPARE(control<QPushButton>(window, name)->isEnabled(), withRecords);
        QVERIFY(control<QComboBox>(window, "comboRs")->isEnabled());
        QVERIFY(control<QPushButton>(window, "cmdExit")->isEnabled());
    }

    void ordersAndCells()
    {
        TestFolder folder;
        addFixture(folder);
        frmLuckList window;
        QComboBox *combo = control<QComboBox>(window, "comboRs");
        QCOMPARE(combo->currentText(), QStringLiteral("按时间查询"));
        QCOMPARE(keys(window), QStringList({"K1", "K2", "K3"}));
        combo->setFocus();
        // Down moves the order box to its second entry, the by-prize order. Prize 2 "A奖" then
        // comes first, followed by prize 1's records by time.
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentText(), QStringLiteral("按奖品查询"));
        QCOMPARE(keys(window), QStringList({"K2", "K1", "K3"}));

        const LuckListModel *m = window.model();
        const QString time = shortDateLongTime(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
        QStringList first;
        for (int c = 0; c < LuckListModel::ColumnCount; ++c)
            first << m->data(m->index(0, c), Qt::DisplayRole).toString();
        // Check column, prize, time as the list formats it, message and station. The check column
        // has no display text.
        QCOMPARE(first, QStringList({"", "A奖", time, "好运", "东门服务台"}));
        QStringList titles;
        for (int c = 0; c < LuckListModel::ColumnCount; ++c)
            titles << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(titles, QStringList({"选择", "奖品名称", "中奖时间", "中奖提示", "抽奖台"}));
    }

    // The station column shows only when a listed record names a station; on a station's own
    // file the list keeps its three data columns.
    void stationColumn_data()
    {
        QTest::addColumn<QStringList>("stations"); // of records 1 to 4; record 4 is not listed
        QTest::addColumn<bool>("shown");
        QTest::newRow("none names one") << QStringList{"", "", "", ""} << false;
        QTest::newRow("one names one") << QStringList{"", "东门", "", ""} << true;
        QTest::newRow("every one") << QStringList{"东门", "西门", "舞台", ""} << true;
        // Stations made only of blanks count as naming none.
        QTest::newRow("blanks only") << QStringList{" ", "\t", "", ""} << false;
        QTest::newRow("only an unlisted record") << QStringList{"", "", "", "东门"} << false;
    }
    void stationColumn()
    {
        QFETCH(QStringList, stations);
        QFETCH(bool, shown);
        TestFolder folder;
        folder.addPrize(1, QStringLiteral("B奖"), 5, 1, QStringLiteral("恭喜"));
        addRecord(1, 1, QStringLiteral("2024-05-01 09:00:00"), stations.at(0));
        addRecord(2, 1, QStringLiteral("2024-05-01 10:00:00"), stations.at(1));
        addRecord(3, 1, QStringLiteral("2024-05-01 11:00:00"), stations.at(2));
        addRecord(4, 99, QStringLiteral("2024-05-01 08:00:00"), stations.at(3));
        frmLuckList window;
        const LuckListModel *m = window.model();
        QStringList titles;
        for (int c = 0; c < m->columnCount(); ++c)
            titles << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QStringList expected{"选择", "奖品名称", "中奖时间", "中奖提示"};
        if (shown)
            expected << "抽奖台";
        QCOMPARE(titles, expected);
        // dataHeader is the column titles without the check column.
        QCOMPARE(m->dataHeader(), expected.mid(1));
        QCOMPARE(m->showsStation(), shown);
        // The view's header follows the model's column count, check column included.
        QCOMPARE(control<QTreeView>(window, "lstUser")->header()->count(), expected.size());

        // Reloaded once no record names a station, the list loses the column.
        session().MainDb.exec("UPDATE LuckList SET Station = ''");
        // Reloading rebuilds the columns from the records now stored.
        window.LoadRecords();
        QCOMPARE(m->columnCount(), 4);
        QCOMPARE(control<QTreeView>(window, "lstUser")->header()->count(), 4);
    }

    // A voided record stays listed, grey and struck through, with when and why; the exports
    // leave it out unless "包含已作废记录" is ticked, and then say it was voided.
    void voidedRecords_data()
    {
        QTest::addColumn<bool>("withVoided");
        QTest::newRow("left out") << false;
        QTest::newRow("included") << true;
    }
    void voidedRecords()
    {
        QFETCH(bool, withVoided);
        TestFolder folder;
        addFixture(folder);
        // Voids record 2 (K2, prize A奖) at 10:05 with a reason.
        session().MainDb.exec("UPDATE LuckList SET VoidTime = ?, VoidReason = ? WHERE ID = 2",
                              {"2024-05-01 10:05:00", "未到场"});
        frmLuckList window;
        const LuckListModel *m = window.model();
        // A voided listed record adds a last column titled 作废.
        QVERIFY(m->showsVoids());
        QCOMPARE(m->dataHeader().last(), QString("作废"));
        const int voided = int(keys(window).indexOf("K2"));
        const int standing = int(keys(window).indexOf("K1"));
        const int voidColumn = m->columnCount() - 1;
        const QString voidText = RecordTimeText().display("2024-05-01 10:05:00");
        // The void cell reads "已作废", the void time as the list formats it, then the reason.
        QCOMPARE(m->index(voided, voidColumn).data().toString(), "已作废 " + voidText + " 未到场");
        QCOMPARE(m->index(standing, voidColumn).data().toString(), QString());
        for (int column = 0; column < m->columnCount(); ++column) {
            QCOMPARE(m->index(voided, column).data(Qt::ForegroundRole).value<QColor>(),
                     QColor(Qt::gray));
            QVERIFY(m->index(voided, column).data(Qt::FontRole).value<QFont>().strikeOut());
            // Rows that are not voided set no font at all, so the view's default applies.
            QVERIFY(!m->index(standing, column).data(Qt::FontRole).isValid());
        }
        QCOMPARE(
            m->index(voided, LuckListModel::CheckColumn).data(Qt::AccessibleTextRole).toString(),
            QString("已作废: A奖"));

        QCheckBox *include = control<QCheckBox>(window, "chkVoided");
        QVERIFY(!include->isChecked());
        QCOMPARE(include->accessibleName(), QString("包含已作废记录"));
        include->setChecked(withVoided);
        // exportTable follows the chkVoided box at the moment it is called.
        const ExportTable table = window.exportTable();
        QCOMPARE(table.rowCount, withVoided ? 3 : 2);
        QCOMPARE(table.header.contains("作废"), withVoided);
        QStringList prizes, voids;
        for (int row = 0; row < table.rowCount; ++row) {
            prizes << table.cell(row, 0);
            if (withVoided)
                voids << table.cell(row, table.header.size() - 1);
        }
        // In time order the rows are K1 B奖, K2 A奖 and K3 B奖. When voided records are left out, K2
        // drops.
        QCOMPARE(prizes,
                 withVoided ? QStringList({"B奖", "A奖", "B奖"}) : QStringList({"B奖", "B奖"}));
        if (withVoided)
            QCOMPARE(voids, QStringList({"", "已作废 " + voidText + " 未到场", ""}));
    }

    // A text of several lines shows whole on its one-line row, each break marked; the tool tip,
    // what a screen reader hears and the exports keep the text as stored.
    void lineBreaksShowWhole_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("line feed") << "第一行\n第二行"
                                   << "第一行 ⏎ 第二行";
        QTest::newRow("carriage return, line feed") << "第一行\r\n第二行"
                                                    << "第一行 ⏎ 第二行";
        QTest::newRow("carriage return") << "第一行\r第二行"
                                         << "第一行 ⏎ 第二行";
        QTest::newRow("empty line between") << "甲\n\n乙"
                                            << "甲 ⏎  ⏎ 乙";
        QTest::newRow("line separator") << QString::fromUtf8("甲\u2028乙") << "甲 ⏎ 乙";
        QTest::newRow("one line") << "“电视机”, 55|寸"
                                  << "“电视机”, 55|寸";
    }
    void lineBreaksShowWhole()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        TestFolder folder;
        // The same text is both the prize name and its message, so both columns can be checked in
        // one loop.
        folder.addPrize(1, stored, 5, 1, stored, {}, 1);
        addRecord(1, 1, QStringLiteral("2024-05-01 09:00:00"));
        frmLuckList window;
        QTreeView *view = control<QTreeView>(window, "lstUser");
        for (int column : {LuckListModel::NameColumn, LuckListModel::MessageColumn}) {
            const QModelIndex cell = view->model()->index(0, column);
            QCOMPARE(cell.data(Qt::DisplayRole).toString(), shown);
            QCOMPARE(cell.data(Qt::ToolTipRole).toString(), stored);
            QCOMPARE(cell.data(Qt::AccessibleTextRole).toString(), stored);
            // Laid out on one line: less than twice as high as the time beside it.
            QStyleOptionViewItem option;
            option.initFrom(view);
            const QModelIndex time = view->model()->index(0, LuckListModel::TimeColumn);
            // The size hint is compared with the one-line time cell of the same row.
            QVERIFY(view->itemDelegate()->sizeHint(option, cell).height() <
                    2 * view->itemDelegate()->sizeHint(option, time).height());
        }
        const ExportTable table = window.exportTable();
        // Export column 0 is the prize and column 2 the message, both keeping the stored breaks.
        QCOMPARE(table.cell(0, 0), stored);
        QCOMPARE(table.cell(0, 2), stored);
        // The row's check box is named by its prize.
        const QModelIndex check = view->model()->index(0, LuckListModel::CheckColumn);
        QCOMPARE(check.data(Qt::AccessibleTextRole).toString(), stored);
    }

    void checkAllAndRowChecks()
    {
        TestFolder folder;
        addFixture(folder);
        frmLuckList window;
        QCheckBox *all = control<QCheckBox>(window, "chkAll");
        // The first click checks every listed ID in list order, and the second clears them all.
        QTest::mouseClick(all, Qt::LeftButton);
        QCOMPARE(window.model()->checkedIds(), QList<qint64>({1, 2, 3}));
        QTest::mouseClick(all, Qt::LeftButton);
        QVERIFY(window.model()->checkedIds().isEmpty());
        check(window, 2);
        // Checking a row also makes it the view's current row.
        QCOMPARE(control<QTreeView>(window, "lstUser")->currentIndex().row(), 2);
    }

    void deleteCheckedAsks_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QStringList>("left");
        // Rows 0 and 2 (K1 and K3) are checked. "Yes" deletes them and leaves K2.
        QTest::newRow("no") << QMessageBox::No << QStringList({"K1", "K2", "K3"});
        QTest::newRow("yes") << QMessageBox::Yes << QStringList({"K2"});
    }
    void deleteCheckedAsks()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QStringList, left);
        TestFolder folder;
        addFixture(folder);
        ScriptedDialogs dialogs;
        dialogs.answers << answer;
        frmLuckList window;
        check(window, 0);
        check(window, 2);
        QTest::mouseClick(control<QPushButton>(window, "cmdDelSel"), Qt::LeftButton);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.at(0).title, QStringLiteral("警告"));
        QCOMPARE(dialogs.shown.at(0).icon, QMessageBox::NoIcon);
        QCOMPARE(dialogs.lastText(),
                 QStringLiteral("确认要删除选中的中奖人名单么?") + irreversible);
        QCOMPARE(keys(window), left);
        // The stored count adds 1 for record 4, which is never listed and never deleted here.
        QCOMPARE(storedCount(), left.size() + 1);
        QCOMPARE(control<QLabel>(window, "Label1")->text(), QString::number(left.size()));
    }

    void deleteWithNothingChecked()
    {
        TestFolder folder;
        addFixture(folder);
        ScriptedDialogs dialogs;
        frmLuckList window;
        QTest::mouseClick(control<QPushButton>(window, "cmdDelSel"), Qt::LeftButton);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.at(0).icon, QMessageBox::Critical);
        QCOMPARE(dialogs.shown.at(0).title, QStringLiteral("提示"));
        QCOMPARE(dialogs.lastText(), QStringLiteral("请选择需要删除的名单!"));
        // Nothing is deleted: all four stored rows remain.
        QCOMPARE(storedCount(), 4);
    }

    // "删除全部" also clears records whose prize is gone; afterwards the list is empty.
    void deleteAllAsks_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<int>("stored");
        // "Yes" on delete-all also removes record 4, leaving 0 rows.
        QTest::newRow("no") << QMessageBox::No << 4;
        QTest::newRow("yes") << QMessageBox::Yes << 0;
    }
    void deleteAllAsks()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(int, stored);
        TestFolder folder;
        addFixture(folder);
        ScriptedDialogs dialogs;
        dialogs.answers << answer;
        frmLuckList window;
        QTest::mouseClick(control<QPushButton>(window, "cmdDelAll"), Qt::LeftButton);
        QCOMPARE(dialogs.lastText(), QStringLiteral("确认要清空所有中奖人名单么?") + irreversible);
        QCOMPARE(storedCount(), stored);
        QCOMPARE(window.model()->rowCount(), stored == 0 ? 0 : 3);
        QCOMPARE(control<QPushButton>(window, "cmdDelAll")->isEnabled(), stored != 0);
        QCOMPARE(control<QLabel>(window, "Label1")->text(), stored == 0 ? "0" : "3");
    }

    // With the password on, deleting asks for it before the yes/no question; a cancelled
    // prompt, or a gate that cannot ask, deletes nothing and asks nothing more.
    void deletingPassesTheGate_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("password");
        QTest::addColumn<bool>("canPrompt");
        QTest::addColumn<bool>("promptPasses");
        QTest::addColumn<QStringList>("listed");
        const QStringList all{"K1", "K2", "K3"};
        for (const char *button : {"cmdDelSel", "cmdDelAll"}) {
            // Rows 1 and 3 are checked; record 4 is not listed.
            const QStringList left =
                QByteArray(button) == "cmdDelSel" ? QStringList{"K2"} : QStringList{};
            QTest::addRow("%s, password off", button) << button << false << true << false << left;
            QTest::addRow("%s, prompt cancelled", button) << button << true << true << false << all;
            QTest::addRow("%s, right password", button) << button << true << true << true << left;
            QTest::addRow("%s, no prompt", button) << button << true << false << true << all;
        }
    }
    void deletingPassesTheGate()
    {
        QFETCH(QString, button);
        QFETCH(bool, password);
        QFETCH(bool, canPrompt);
        QFETCH(bool, promptPasses);
        QFETCH(QStringList, listed);
        TestFolder folder;
        addFixture(folder);
        // Turns the session's password requirement on or off for this case.
        session().PasswordEnabled = password;
        ScriptedDialogs dialogs;
        dialogs.answers << QMessageBox::Yes;
        QList<int> shownAtPrompt;
        QList<QWidget *> promptParents;
        // The prompt records how many message boxes were already shown when it ran, so 0 proves it
        // came before the yes/no question. It also records the parent it was given.
        const PasswordGate gate = canPrompt ? PasswordGate([&](QWidget *parent) {
            shownAtPrompt << int(dialogs.shown.size());
            promptParents << parent;
            return promptPasses;
        })
                                            : PasswordGate();
        frmLuckList window(nullptr, gate);
        check(window, 0);
        check(window, 2);
        QTest::mouseClick(control<QPushButton>(window, qPrintable(button)), Qt::LeftButton);
        // The prompt runs only when the password is on and the gate can prompt.
        QCOMPARE(shownAtPrompt, password && canPrompt ? QList<int>{0} : QList<int>{});
        for (QWidget *parent : std::as_const(promptParents))
            QCOMPARE(parent, &window);
        // The yes/no question appears when no password is needed or the prompt passed.
        const bool asked = !password || (canPrompt && promptPasses);
        QCOMPARE(dialogs.shown.size(), asked ? 1 : 0);
        QCOMPARE(keys(window), listed);
        const bool all = button == QLatin1String("cmdDelAll") && listed.isEmpty();
        // When delete-all went through, nothing is stored. Otherwise the listed rows plus record 4
        // remain.
        QCOMPARE(storedCount(), all ? 0 : int(listed.size()) + 1);
    }

    void loadFailureShowsError()
    {
        TestFolder folder;
        addFixture(folder);
        ScriptedDialogs dialogs;
        frmLuckList window;
        check(window, 0);
        // The table is dropped after the window has loaded, so deleting the checked row runs
        // against a missing table.
        session().MainDb.exec(QStringLiteral("DROP TABLE LuckList"));
        QTest::mouseClick(control<QPushButton>(window, "cmdDelSel"), Qt::LeftButton);
        // Three boxes are shown, and the second and third are errors. The second names the missing
        // table.
        QCOMPARE(dialogs.shown.size(), 3);
        QCOMPARE(dialogs.shown.at(1).icon, QMessageBox::Critical);
        QCOMPARE(dialogs.shown.at(1).title, QStringLiteral("错误"));
        QVERIFY(dialogs.shown.at(1).text.contains("LuckList"));
        QCOMPARE(dialogs.shown.at(2).title, QStringLiteral("错误"));
        // After the failure the list is empty, delete-all is disabled and the count shows 0.
        QCOMPARE(window.model()->rowCount(), 0);
        QVERIFY(!control<QPushButton>(window, "cmdDelAll")->isEnabled());
        QCOMPARE(control<QLabel>(window, "Label1")->text(), QStringLiteral("0"));
    }

    void exitCloses()
    {
        TestFolder folder;
        frmLuckList window;
        window.show();
        QTest::mouseClick(control<QPushButton>(window, "cmdExit"), Qt::LeftButton);
        // "退出" hides the window.
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(LuckListTest)
#include "tst_lucklist.moc"
