/*
 * Previews a sheet that has been read, before its rows are imported. The sheet's first row gives
 * the column names, a row of combo boxes lets the operator choose which participant field each
 * column fills, and the following rows show the data read-only. The constructor guesses a mapping,
 * builds both tables and calls replan. Each choice goes through chooseField, which updates the
 * mapping, resynchronises every combo and plans again. replan checks against the codes already
 * stored, lists the rejected rows, writes a summary, and allows confirming only for a plan that
 * has no error and has rows.
 */
#include "settings/frmpeopleimport.h"

#include "settings/settingsdialog.h"
#include "ui/modfunction.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

constexpr QSize previewSize(760, 560);
// A sheet of many thousand bad rows lists the first ones and counts the others.
constexpr int listedBadRows = 1000;

QTableWidgetItem *readOnly(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    // Items are enabled and selectable but lack ItemIsEditable.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

frmPeopleImport::frmPeopleImport(QWidget *parent, Sheet sheet, QSet<QString> storedCodes)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_sheet(std::move(sheet)), m_stored(std::move(storedCodes))
{
    setObjectName(QStringLiteral("frmPeopleImport"));
    setWindowTitle(QStringLiteral("导入参与者名单"));
    setAccessibleName(windowTitle());

    // An empty sheet gives no header, so there are no columns and no combos.
    const QStringList header = m_sheet.rows.isEmpty() ? QStringList() : m_sheet.rows.first().cells;
    m_mapping = PeopleImport::guessMapping(header);

    auto *hint = named(new QLabel(QStringLiteral("第一行是列名。请为每一列选择导入为哪一项，"
                                                 "至少要有一列是编号。"),
                                  this),
                       QStringLiteral("导入说明"));
    hint->setWordWrap(true);
    tblPreview = named(new QTableWidget(this), QStringLiteral("文件内容预览"));
    tblPreview->setObjectName(QStringLiteral("tblPreview"));
    // Data rows exclude the header and are capped at shownRows, so a sheet holding only its
    // header, or nothing at all, shows 0.
    const int shown =
        int(std::min<qsizetype>(shownRows, std::max<qsizetype>(0, m_sheet.rows.size() - 1)));
    tblPreview->setColumnCount(int(header.size()));
    // Table row 0 holds the combos, so data row i of the preview sits at table row i + 1.
    tblPreview->setRowCount(shown + 1);
    tblPreview->setHorizontalHeaderLabels(header);
    QStringList rowLabels{QStringLiteral("导入为")};
    for (int r = 0; r < int(header.size()); ++r) {
        auto *box =
            named(new QComboBox(tblPreview), QStringLiteral("“%1”列导入为").arg(header.at(r)));
        box->setObjectName(QStringLiteral("cmbField%1").arg(r));
        // Each item carries its field as int data, and the current index is the mapping's position
        // in fields().
        for (const PeopleField field : PeopleImport::fields())
            box->addItem(PeopleImport::fieldName(field), int(field));
        box->setCurrentIndex(int(PeopleImport::fields().indexOf(m_mapping.at(r))));
        // activated fires only for the operator's choice, not for setCurrentIndex calls.
        connect(box, &QComboBox::activated, this, [this, r, box](int index) {
            chooseField(r, PeopleField(box->itemData(index).toInt()));
        });
        tblPreview->setCellWidget(0, r, box);
        m_fields << box;
    }
    for (int i = 0; i < shown; ++i) {
        const SheetRow &row = m_sheet.rows.at(i + 1);
        // Rows are labelled with their number in the sheet, not their position in the preview.
        rowLabels << QString::number(row.number);
        for (int c = 0; c < int(header.size()); ++c)
            tblPreview->setItem(i + 1, c, readOnly(row.cells.value(c)));
    }
    tblPreview->setVerticalHeaderLabels(rowLabels);
    tblPreview->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tblPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *badCaption =
        named(new QLabel(QStringLiteral("不能导入的行:"), this), QStringLiteral("不能导入的行"));
    tblBad = named(new QTableWidget(0, 2, this), QStringLiteral("不能导入的行"));
    tblBad->setObjectName(QStringLiteral("tblBad"));
    tblBad->setHorizontalHeaderLabels({QStringLiteral("行号"), QStringLiteral("原因")});
    tblBad->verticalHeader()->hide();
    tblBad->horizontalHeader()->setStretchLastSection(true);
    tblBad->setEditTriggers(QAbstractItemView::NoEditTriggers);
    badCaption->setBuddy(tblBad);

    labSummary = named(new QLabel(this), QStringLiteral("导入结果"));
    labSummary->setObjectName(QStringLiteral("labSummary"));
    cmdConfirm =
        named(new QPushButton(QStringLiteral("确认导入"), this), QStringLiteral("确认导入"));
    cmdConfirm->setObjectName(QStringLiteral("cmdConfirm"));
    cmdCancel = named(new QPushButton(QStringLiteral("取消"), this), QStringLiteral("取消"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdConfirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(labSummary, 1);
    buttons->addWidget(cmdConfirm);
    buttons->addWidget(cmdCancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(hint);
    main->addWidget(tblPreview, 3);
    main->addWidget(badCaption);
    main->addWidget(tblBad, 2);
    main->addLayout(buttons);
    resize(previewSize);
    CenterOnMain(this);
    replan();
}

void frmPeopleImport::chooseField(int column, PeopleField field)
{
    // assign may change other columns too, so every combo is reset from the mapping afterwards,
    // with its signals blocked.
    PeopleImport::assign(m_mapping, column, field);
    for (int c = 0; c < m_fields.size(); ++c) {
        const QSignalBlocker quiet(m_fields.at(c));
        m_fields.at(c)->setCurrentIndex(int(PeopleImport::fields().indexOf(m_mapping.at(c))));
    }
    replan();
}

void frmPeopleImport::replan()
{
    m_plan = PeopleImport::plan(m_sheet, m_mapping, m_stored);
    // At most listedBadRows reasons are listed, plus one closing row for the rest. For example,
    // 1500 bad rows give 1001 table rows, and the last reads '另有 500 行不能导入'.
    const int listed = int(std::min<qsizetype>(m_plan.bad.size(), listedBadRows));
    const int unlisted = int(m_plan.bad.size()) - listed;
    tblBad->setRowCount(listed + (unlisted > 0 ? 1 : 0));
    for (int i = 0; i < listed; ++i) {
        tblBad->setItem(i, 0, readOnly(QString::number(m_plan.bad.at(i).row)));
        tblBad->setItem(i, 1, readOnly(m_plan.bad.at(i).reason));
    }
    if (unlisted > 0) {
        tblBad->setItem(listed, 0, readOnly(QStringLiteral("…")));
        tblBad->setItem(listed, 1, readOnly(QStringLiteral("另有 %1 行不能导入").arg(unlisted)));
    }
    // A plan error replaces the counts in the summary.
    if (!m_plan.error.isEmpty())
        labSummary->setText(m_plan.error);
    else
        labSummary->setText(QStringLiteral("可导入 %1 行，不能导入 %2 行。")
                                .arg(m_plan.rows.size())
                                .arg(m_plan.bad.size()));
    labSummary->setAccessibleDescription(labSummary->text());
    // Confirming needs a plan without error and at least one importable row.
    cmdConfirm->setEnabled(m_plan.error.isEmpty() && !m_plan.rows.isEmpty());
}
