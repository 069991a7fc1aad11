/*
 * Runs the winner-record window's list, delete and export actions over LuckListModel and the
 * record store. LoadRecords reloads the model in the order picked in comboRs, then enables or
 * disables the list controls depending on whether any row came back. Every delete passes
 * confirmDelete and then runDelete, which reloads the list whether or not the deletion failed.
 * Both exports share runExport, which asks for a path, runs a writer lambda with a LongWork
 * progress and reports either the file's full path or the writer's message. The constructor sets
 * the order before the first load and loads the sessions afterwards.
 */
#include "records/frmlucklist.h"

#include "core/records/recordstore.h"
#include "core/records/spreadsheetexport.h"
#include "core/records/textexport.h"
#include "data/dberror.h"
#include "records/longwork.h"
#include "records/lucklistmodel.h"
#include "ui/dialogservice.h"
#include "ui/modfunction.h"
#include "ui/session.h"
#include "ui/valuelabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace
{

constexpr QSize windowSize(680, 480);
QString exportTitle()
{
    return frmLuckList::tr("导出文件");
}
// Stored in the exported file: the same whatever the interface language.
const QString sheetName = QStringLiteral("中奖记录");
// Line feed then carriage return, as the questions have always been written.
QString irreversible()
{
    return QStringLiteral("\n\r") + frmLuckList::tr("注意：此操作不可还原。");
}

} // namespace

frmLuckList::frmLuckList(QWidget *parent, PasswordGate gate, qint64 runningSession)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_gate(std::move(gate)), m_runningSession(runningSession)
{
    setWindowTitle(tr("抽奖记录"));
    setAccessibleName(windowTitle());
    m_model = new LuckListModel(this);
    buildControls();
    // Wider where longer captions (another language) need it, never narrower.
    setFixedSize(windowSize.expandedTo(sizeHint()));
    CenterOnMain(this);
    // Index 0 (by time) must be set before the first load, because LoadRecords reads the order
    // from comboRs.
    comboRs->setCurrentIndex(0);
    LoadRecords();
    loadSessions();
}

ExportTable frmLuckList::exportTable() const
{
    return m_model->exportTable(chkVoided->isChecked());
}

void frmLuckList::LoadRecords()
{
    LongWork work(this, 0);
    // The model is cleared first, so after a database error the list stays empty and the list
    // controls are disabled.
    m_model->clear();
    try {
        m_model->setRecords(
            loadLuckRecords(session().MainDb, RecordOrder(comboRs->currentIndex())));
    } catch (const DbError &e) {
        setListUsable(false);
        // The long work is ended before the modal error box appears.
        work.finish();
        showError(this, e.description());
        return;
    }
    // An empty result disables the select-all check, both exports and both deletes; the count then
    // shows 0.
    setListUsable(m_model->rowCount() > 0);
}

// Checks are lost on every reload, so chkAll starts unchecked too.
void frmLuckList::setListUsable(bool usable)
{
    chkAll->setChecked(false);
    Label1->setValue(QString::number(m_model->rowCount()));
    chkAll->setEnabled(usable);
    for (QPushButton *b : {cmdToExcel, cmdTotxt, cmdDelSel, cmdDelAll})
        b->setEnabled(usable);
}

void frmLuckList::chkAllClick()
{
    m_model->setAllChecked(chkAll->isChecked());
}

void frmLuckList::cmdDelSelClick()
{
    const QList<qint64> ids = m_model->checkedIds();
    // With nothing checked, an error message is shown and neither the password nor the question is
    // asked.
    if (ids.isEmpty()) {
        dialogs().message(this, QMessageBox::Critical, tr("提示"), tr("请选择需要删除的名单!"));
        return;
    }
    if (confirmDelete(tr("确认要删除选中的中奖人名单么?")))
        runDelete([&ids] { deleteLuckRecords(session().MainDb, ids); });
}

void frmLuckList::cmdDelAllClick()
{
    if (confirmDelete(tr("确认要清空所有中奖人名单么?")))
        runDelete([] { deleteAllLuckRecords(session().MainDb); });
}

bool frmLuckList::confirmDelete(const QString &firstLine)
{
    // A refused password ends here, so the question is never shown.
    if (!m_gate.pass(this))
        return false;
    // Only Yes confirms; No, or closing the box, cancels.
    return dialogs().message(this, QMessageBox::NoIcon, tr("警告"), firstLine + irreversible(),
                             QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void frmLuckList::runDelete(const std::function<void()> &deletion)
{
    try {
        // A failing deletion is reported, and the list is still reloaded so that it shows what the
        // store now holds.
        deletion();
    } catch (const DbError &e) {
        showError(this, e.description());
    }
    LoadRecords();
}

void frmLuckList::runExport(QPushButton *button, const QString &filter, const QString &suggested,
                            const QString &doneText, const ExportWriter &write)
{
    // The button stays disabled through the dialog and the write, and is enabled again afterwards
    // only if the list still has rows.
    button->setEnabled(false);
    const QString path = dialogs().saveFileName(this, exportTitle(), filter, suggested);
    if (!path.isEmpty()) {
        // The progress range is the model's row count.
        LongWork work(this, m_model->rowCount());
        const QString failure = write(path, work.progress());
        work.finish();
        // The operator has to find the file afterwards, often on another computer's share.
        if (failure.isEmpty())
            showInfo(this, doneText + QStringLiteral("\n") +
                               QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
        else
            showError(this, failure);
    }
    button->setEnabled(m_model->rowCount() > 0);
}

void frmLuckList::cmdTotxtClick()
{
    runExport(cmdTotxt, QStringLiteral("Text Files (*.txt)|*.txt"), QStringLiteral("中奖记录.txt"),
              tr("导出名单完毕"), [this](const QString &path, const ExportProgress &progress) {
                  const QString error = writeTextExport(path, exportTable(), progress);
                  if (error.isEmpty())
                      return QString();
                  // The writer's own error text follows the path in parentheses.
                  return tr("导出名单失败，无法写入文件“%1”，请确认文件夹存在并且可以写入（%2）")
                      .arg(path, error);
              });
}

// The file is an xlsx workbook, so the dialog proposes that name; the caption stays.
void frmLuckList::cmdToExcelClick()
{
    runExport(cmdToExcel, QStringLiteral("Excel Files (*.xlsx)|*.xlsx"),
              QStringLiteral("中奖记录.xlsx"), tr("名单导出完毕!"),
              [this](const QString &path, const ExportProgress &progress) {
                  const SpreadsheetError error =
                      ExportToSpreadsheet(exportTable(), path, sheetName, progress);
                  if (!error.failed())
                      return QString();
                  // Spreadsheet failures are shown as number, colon, description and a trailing
                  // space: number 3 with description "x" gives "3:x ".
                  return QStringLiteral("%1:%2 ").arg(error.number).arg(error.description);
              });
}
