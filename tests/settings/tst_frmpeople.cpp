/*
 * Tests frmPeople, the participant list window, together with its person editor frmPerson and its
 * import preview frmPeopleImport. init() gives each test a fresh TestFolder and ScriptedDialogs.
 * openWindow() swaps the editor for a callback that logs the values the editor is opened with and
 * returns the next queued answer; an empty optional counts as a cancel. Imports go through
 * setPreviewRunner, which drives the preview in place of showing it. Every result is read back
 * from session().MainDb through ParticipantStore or TicketMode, so checks see what was stored, not
 * only what the window shows.
 */
#include "core/people/participantstore.h"
#include "core/people/ticketmode.h"
#include "core/people/xlsxsheet.h"
#include "settings/frmpeople.h"
#include "settings/frmpeopleimport.h"
#include "settings/frmperson.h"
#include "settings/peoplemodel.h"
#include "support/filebytes.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"
#include "ui/session.h"
#include "ui/valuelabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include <optional>

using Values = std::optional<ParticipantValues>;

namespace
{

QStringList storedCodes()
{
    // Codes in the order ParticipantStore::list returns them, so the whole stored list can be
    // compared at once.
    QStringList codes;
    for (const Participant &p : ParticipantStore::list(session().MainDb))
        codes << p.values.code;
    return codes;
}

QStringList badRowsOf(const QTableWidget *table)
{
    QStringList rows;
    // Formats each bad row as "row: reason" from the first two columns, matching the importPreview
    // expectations.
    for (int r = 0; r < table->rowCount(); ++r)
        rows << table->item(r, 0)->text() + ": " + table->item(r, 1)->text();
    return rows;
}

void selectRow(frmPeople &window, int row)
{
    // Cleared first so exactly one row ends up selected.
    window.lstPeople->clearSelection();
    window.lstPeople->selectRow(row);
}

// Every control a user can reach has a name a screen reader says.
void checkNamed(QWidget *window)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // A spin box's or combo's own editor goes by the box's name.
        const QWidget *parent = w->parentWidget();
        if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(window) ||
            parent->inherits("QAbstractSpinBox") || parent->inherits("QComboBox"))
            continue;
        // Prints the object and class name on failure, so the unnamed control can be found.
        QVERIFY2(!w->accessibleName().isEmpty(),
                 qPrintable(w->objectName() + " " + w->metaObject()->className()));
    }
}

} // namespace

class FrmPeopleTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    // Created fresh in init and reset in cleanup, so no test sees another's data or queued
    // answers.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // What the editor was opened with, and what it answers.
    QList<ParticipantValues> m_editorShown;
    QList<Values> m_editorAnswers;

    std::unique_ptr<frmPeople> openWindow()
    {
        auto window = std::make_unique<frmPeople>();
        window->setEditor([this](QWidget *, const QString &, const ParticipantValues &initial) {
            m_editorShown << initial;
            // Answers are taken front first; once the queue is empty the editor reports a cancel.
            return m_editorAnswers.isEmpty() ? Values() : m_editorAnswers.takeFirst();
        });
        return window;
    }

    QString file(const QString &name, const QByteArray &bytes)
    {
        // Writes under session().AppPath and returns the full path for the file picker queue.
        const QString path = session().AppPath + name;
        writeFile(path, bytes);
        return path;
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_editorShown.clear();
        m_editorAnswers.clear();
    }
    void cleanup()
    {
        // Reset in the reverse of init's order.
        m_dialogs.reset();
        m_folder.reset();
    }

    void addEditDeleteAndSearch()
    {
        auto window = openWindow();
        checkNamed(window.get());
        QCOMPARE(window->labCount->value(), QString("共 0 人"));
        QVERIFY(!window->cmdEdit->isEnabled() && !window->cmdDelete->isEnabled());

        m_editorAnswers = {ParticipantValues{"A1", "张三", "销售部", 2, 0}};
        window->cmdAdd->click();
        // A code in use is refused by name, and the operator gets back what was typed.
        const ParticipantValues clash{"A1", "李四", "", 1, 0};
        // The clash answer is refused, the editor reopens with those same values, and the empty
        // second answer cancels.
        m_editorAnswers = {clash, Values()};
        window->cmdAdd->click();
        QVERIFY2(m_dialogs->lastText().contains("编号“A1”已在名单中"),
                 qPrintable(m_dialogs->lastText()));
        QCOMPARE(m_editorShown.last(), clash);
        m_editorAnswers = {ParticipantValues{"B2", "李四", "研发部", 1, 0}};
        window->cmdAdd->click();
        QCOMPARE(storedCodes(), (QStringList{"A1", "B2"}));
        QCOMPARE(window->labCount->value(), QString("共 2 人"));

        // Searching filters the model; the count label then shows both the found and the total
        // number.
        window->txtSearch->setText("研发");
        QCOMPARE(window->model()->rowCount(), 1);
        QCOMPARE(window->labCount->value(), QString("找到 1 人 / 共 2 人"));
        selectRow(*window, 0);
        QVERIFY(window->cmdEdit->isEnabled());
        // The one filtered row is edited: the editor opens with B2 and the row becomes B3 rather
        // than a new row being added.
        m_editorAnswers = {ParticipantValues{"B3", "李四", "研发部", 1, 1}};
        window->cmdEdit->click();
        QCOMPARE(m_editorShown.last().code, QString("B2"));
        QCOMPARE(storedCodes(), (QStringList{"A1", "B3"}));

        window->txtSearch->clear();
        selectRow(*window, 0);
        // Answering No to the confirmation keeps both rows; Yes then deletes the selected first
        // row, A1.
        m_dialogs->answers << QMessageBox::No;
        window->cmdDelete->click();
        QCOMPARE(storedCodes().size(), 2);
        selectRow(*window, 0);
        m_dialogs->answers << QMessageBox::Yes;
        window->cmdDelete->click();
        QCOMPARE(storedCodes(), QStringList{"B3"});
        QCOMPARE(window->model()->rowCount(), 1);
    }

    // Both switches start off, are stored as clicked and shown again by the next window;
    // registering on the spot only means something with tickets.
    void ticketModeIsStored()
    {
        {
            auto window = openWindow();
            QVERIFY(!window->chkTicket->isChecked() && !window->chkWalkIn->isChecked());
            QVERIFY(!window->chkWalkIn->isEnabled());
            window->chkTicket->click();
            QVERIFY(window->chkWalkIn->isEnabled());
            window->chkWalkIn->click();
            // Each click is stored at once, with no separate save step.
            QCOMPARE(TicketMode::read(session().MainDb), (TicketMode{true, true}));
        }
        auto window = openWindow();
        QVERIFY(window->chkTicket->isChecked() && window->chkWalkIn->isChecked());
        window->chkTicket->click();
        // Turning tickets off disables walk-in but keeps its stored value true.
        QVERIFY(!window->chkWalkIn->isEnabled());
        QCOMPARE(TicketMode::read(session().MainDb), (TicketMode{false, true}));
        // Masking the winner's code starts on and keeps the other switches as they are.
        QVERIFY(window->chkMaskCodes->isChecked());
        QVERIFY(!window->chkMaskCodes->accessibleName().isEmpty());
        window->chkMaskCodes->click();
        QCOMPARE(TicketMode::read(session().MainDb), (TicketMode{false, true, false}));
        window->chkTicket->click();
        QCOMPARE(TicketMode::read(session().MainDb), (TicketMode{true, true, false}));
    }

    void personDialogNeedsACode()
    {
        frmPerson dialog(nullptr, "添加参与者", {"", "", "", 1, 0});
        checkNamed(&dialog);
        dialog.txtName->setText("张三");
        // OK with an empty code shows a message and leaves the dialog unaccepted.
        dialog.cmdOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(m_dialogs->lastText(), QString("编号不能为空。"));
        dialog.txtCode->setText(" 007 ");
        dialog.spinEntries->setValue(3);
        dialog.cmdOk->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The code is trimmed to 007 in the returned values.
        QCOMPARE(dialog.values(), (ParticipantValues{"007", "张三", "", 3, 0}));
    }

    void importPreview_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("codeColumn");
        QTest::addColumn<QStringList>("badRows");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QStringList>("stored");
        // Row numbers count the header as row 1. Rows 3 to 6 fail: a code already stored, a
        // fractional count, a code repeated from row 2, and an empty code. Only the row 2 E1 joins
        // OLD.
        QTest::newRow("guessed columns")
            << QString("工号,姓名,部门,次数\nE1,王一,一部,2\nOLD,重复,,1\nE2,王二,,2.5\nE1,又一,,"
                       "1\n,,x,\n")
                   .toUtf8()
            << -1
            << QStringList{"3: 编号“OLD”已在名单中", "4: 可抽次数“2.5”不是 0 或正整数",
                           "5: 编号“E1”与第 2 行重复", "6: 编号为空"}
            << true << QStringList{"OLD", "E1"};
        // No header names a code, so the runner maps column 1 by hand; confirm must be off until
        // it does.
        QTest::newRow("code column chosen") << QByteArray("甲,乙\n张三,T9\n") << 1 << QStringList{}
                                            << true << QStringList{"OLD", "T9"};
        QTest::newRow("cancelled")
            << QByteArray("编号\nN1\n") << -1 << QStringList{} << false << QStringList{"OLD"};
    }
    void importPreview()
    {
        QFETCH(QByteArray, csv);
        QFETCH(int, codeColumn);
        QFETCH(QStringList, badRows);
        QFETCH(bool, confirm);
        QFETCH(QStringList, stored);
        ParticipantStore::add(session().MainDb, {"OLD", "", "", 1, 0});
        auto window = openWindow();
        QStringList seenBad;
        bool ran = false;
        bool confirmableUnmapped = false;
        // Stands in for running the preview: it records the bad rows, can map a column by emitting
        // activated as a user's pick would, and returns the dialog's result.
        window->setPreviewRunner([&](frmPeopleImport *preview) {
            ran = true;
            checkNamed(preview);
            if (codeColumn >= 0) {
                confirmableUnmapped = preview->cmdConfirm->isEnabled();
                QComboBox *box = preview->fieldBox(codeColumn);
                box->setCurrentIndex(box->findText("编号"));
                emit box->activated(box->currentIndex());
            }
            seenBad = badRowsOf(preview->tblBad);
            if (!confirm)
                return int(QDialog::Rejected);
            preview->cmdConfirm->click();
            return preview->result();
        });
        m_dialogs->fileNames << file("list.csv", csv);
        window->cmdImport->click();
        QVERIFY(ran);
        QVERIFY(!confirmableUnmapped);
        QCOMPARE(seenBad, badRows);
        QCOMPARE(storedCodes(), stored);
        QCOMPARE(window->model()->rowCount(), stored.size());
    }

    void damagedFileIsRefused()
    {
        auto window = openWindow();
        bool ran = false;
        // int(ran = true) marks that the preview ran and returns 1; for a damaged file it must
        // never run.
        window->setPreviewRunner([&](frmPeopleImport *) { return int(ran = true); });
        // An .xlsx that is not a readable workbook must be refused with a message before any
        // preview.
        m_dialogs->fileNames << file("bad.xlsx", "PK\x03\x04not a workbook");
        window->cmdImport->click();
        QVERIFY(!ran);
        QVERIFY2(m_dialogs->lastText().contains("已损坏"), qPrintable(m_dialogs->lastText()));
        QVERIFY(storedCodes().isEmpty());
    }

    void exportReadsBackWithWins()
    {
        const Database &db = session().MainDb;
        db.exec("INSERT INTO JPList (ID, JPName, JXNum, JXGroup, OrderNum) VALUES (5, '冰箱', 1, "
                "1, 1)");
        ParticipantStore::addAll(db,
                                 {{"13812345678", "张三", "一组", 2, 1}, {"A2", "李四", "", 1, 0}});
        // Links the first participant to prize 5, so the prize name appears in its last exported
        // column.
        db.exec("UPDATE UserList SET JxID = 5 WHERE Code = '13812345678'");
        auto window = openWindow();
        // The whole list goes out, whatever the search shows.
        window->txtSearch->setText("李");
        const QString path = session().AppPath + "名单.xlsx";
        m_dialogs->fileNames << path;
        window->cmdExport->click();
        QVERIFY2(m_dialogs->lastText().contains("已导出"), qPrintable(m_dialogs->lastText()));
        const Sheet sheet = XlsxSheet::read(path);
        QCOMPARE(sheet.error, QString());
        // A row read back ends at its last cell that holds something.
        QList<QStringList> cells;
        for (SheetRow row : sheet.rows) {
            // Pads each row to six cells so A2's empty trailing prize cell compares as "".
            row.cells.resize(6);
            cells << row.cells;
        }
        QCOMPARE(cells,
                 (QList<QStringList>{{"编号", "姓名", "分组", "可抽次数", "已抽次数", "中奖奖项"},
                                     {"13812345678", "张三", "一组", "2", "1", "冰箱"},
                                     {"A2", "李四", "", "1", "0", ""}}));
    }
};

QTEST_MAIN(FrmPeopleTest)
#include "tst_frmpeople.moc"
