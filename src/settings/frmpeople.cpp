/*
 * Manages the participant list in the main database through a searchable table over PeopleModel,
 * with buttons to add, edit, delete, import and export, and three switches for draws by ticket.
 * Every change goes through ParticipantStore. After it, reload reads the list again under the
 * search text and recomputes the count label and the button states. Adding and editing go through
 * a replaceable editor function, and importing goes through a replaceable preview runner; the
 * constructor sets these to a modal frmPerson and to frmPeopleImport::exec. Database failures
 * arrive as DbError and are shown to the operator in message boxes.
 */
#include "settings/frmpeople.h"

#include "core/people/participantstore.h"
#include "core/people/peopletable.h"
#include "core/people/sheetfile.h"
#include "core/people/ticketmode.h"
#include "data/dberror.h"
#include "settings/frmpeopleimport.h"
#include "settings/frmperson.h"
#include "settings/peoplemodel.h"
#include "settings/settingsdialog.h"
#include "ui/dialogservice.h"
#include "ui/modfunction.h"
#include "ui/session.h"
#include "ui/valuelabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace
{

constexpr QSize listSize(780, 520);
const QString listTitle = QStringLiteral("参与者名单");

// Runs frmPerson modally. Any result other than Accepted, such as closing the window, counts as a
// cancel.
std::optional<ParticipantValues> editInDialog(QWidget *parent, const QString &caption,
                                              const ParticipantValues &initial)
{
    frmPerson dialog(parent, caption, initial);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.values();
}

// The wait cursor while the list is read or written.
struct Busy {
    Busy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // Because the cursor is restored in the destructor, it comes back even when a DbError leaves
    // the try block, before the catch shows its message.
    ~Busy() { QApplication::restoreOverrideCursor(); }
};

} // namespace

frmPeople::frmPeople(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint),
      m_editor(editInDialog), m_runPreview([](frmPeopleImport *preview) { return preview->exec(); })
{
    setObjectName(QStringLiteral("frmPeople"));
    setWindowTitle(listTitle);
    setAccessibleName(listTitle);

    auto *searchCaption = new QLabel(QStringLiteral("查找(&F):"), this);
    txtSearch = named(new QLineEdit(this), QStringLiteral("查找编号、姓名或分组"));
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setPlaceholderText(QStringLiteral("编号、姓名或分组"));
    txtSearch->setClearButtonEnabled(true);
    searchCaption->setBuddy(txtSearch);
    labCount = new ValueLabel(QStringLiteral("人数"), this);
    labCount->setObjectName(QStringLiteral("labCount"));

    m_model = new PeopleModel(this);
    lstPeople = named(new QTableView(this), listTitle);
    lstPeople->setObjectName(QStringLiteral("lstPeople"));
    lstPeople->setModel(m_model);
    lstPeople->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstPeople->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstPeople->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstPeople->setAlternatingRowColors(true);
    lstPeople->verticalHeader()->hide();
    lstPeople->horizontalHeader()->setStretchLastSection(true);
    lstPeople->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    lstPeople->setColumnWidth(PeopleTable::Code, 150);
    lstPeople->setColumnWidth(PeopleTable::Name, 110);
    lstPeople->setColumnWidth(PeopleTable::Group, 130);
    lstPeople->setColumnWidth(PeopleTable::Entries, 80);
    lstPeople->setColumnWidth(PeopleTable::Used, 80);

    // Each button gets its caption as accessible name with the mnemonic removed. The pattern drops
    // a bracketed '&' plus one character, so '添加(&A)' becomes '添加' and '导入(&I)...' becomes
    // '导入...'.
    const auto button = [this](const char *name, const QString &caption) {
        QString plain = caption;
        plain.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
        auto *b = named(new QPushButton(caption, this), plain);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    cmdAdd = button("cmdAdd", QStringLiteral("添加(&A)"));
    cmdEdit = button("cmdEdit", QStringLiteral("修改(&E)"));
    cmdDelete = button("cmdDelete", QStringLiteral("删除(&D)"));
    cmdImport = button("cmdImport", QStringLiteral("导入(&I)..."));
    cmdExport = button("cmdExport", QStringLiteral("导出(&X)..."));
    cmdClose = button("cmdClose", QStringLiteral("关闭"));

    chkTicket =
        named(new QCheckBox(QStringLiteral("凭券抽奖(&T)"), this), QStringLiteral("凭券抽奖"));
    chkTicket->setObjectName(QStringLiteral("chkTicket"));
    chkTicket->setToolTip(QStringLiteral("每次抽奖前输入或扫描参与者编号，按可抽次数抽奖"));
    chkWalkIn =
        named(new QCheckBox(QStringLiteral("现场登记(&R)"), this), QStringLiteral("现场登记"));
    chkWalkIn->setObjectName(QStringLiteral("chkWalkIn"));
    chkWalkIn->setToolTip(QStringLiteral("不在名单中的编号当场加入名单，可抽 1 次"));
    chkMaskCodes = named(new QCheckBox(QStringLiteral("中奖者编号打码(&M)"), this),
                         QStringLiteral("中奖者编号打码"));
    chkMaskCodes->setObjectName(QStringLiteral("chkMaskCodes"));
    chkMaskCodes->setToolTip(
        QStringLiteral("抽奖画面上中奖者的编号只显示首尾几位，如 138****5678"));
    auto *mode = new QHBoxLayout;
    mode->addWidget(chkTicket);
    mode->addWidget(chkWalkIn);
    mode->addWidget(chkMaskCodes);
    mode->addStretch(1);

    auto *top = new QHBoxLayout;
    top->addWidget(searchCaption);
    top->addWidget(txtSearch, 1);
    top->addSpacing(12);
    top->addWidget(labCount);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdAdd, cmdEdit, cmdDelete})
        buttons->addWidget(b);
    buttons->addSpacing(12);
    buttons->addWidget(cmdImport);
    buttons->addWidget(cmdExport);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto *main = new QVBoxLayout(this);
    main->addLayout(mode);
    main->addLayout(top);
    main->addWidget(lstPeople, 1);
    main->addLayout(buttons);

    // A failed read shows a default-constructed TicketMode and reports the error, and the dialog
    // still opens.
    try {
        const TicketMode stored = TicketMode::read(session().MainDb);
        showTicketMode(stored);
    } catch (const DbError &e) {
        showTicketMode({});
        showDbError(this, QStringLiteral("读取抽奖方式时发生错误。"), e);
    }
    // These connect to clicked rather than toggled, so the setChecked calls in showTicketMode do
    // not write the mode back.
    connect(chkTicket, &QCheckBox::clicked, this, &frmPeople::saveTicketMode);
    connect(chkWalkIn, &QCheckBox::clicked, this, &frmPeople::saveTicketMode);
    connect(chkMaskCodes, &QCheckBox::clicked, this, &frmPeople::saveTicketMode);
    // The list is read again at every change of the search text.
    connect(txtSearch, &QLineEdit::textChanged, this, &frmPeople::reload);
    connect(cmdAdd, &QPushButton::clicked, this, &frmPeople::cmdAddClick);
    connect(cmdEdit, &QPushButton::clicked, this, &frmPeople::cmdEditClick);
    connect(cmdDelete, &QPushButton::clicked, this, &frmPeople::cmdDeleteClick);
    connect(cmdImport, &QPushButton::clicked, this, &frmPeople::cmdImportClick);
    connect(cmdExport, &QPushButton::clicked, this, &frmPeople::cmdExportClick);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // A double click edits only when exactly one row is selected, which cmdEditClick checks.
    connect(lstPeople, &QTableView::doubleClicked, this, &frmPeople::cmdEditClick);
    connect(lstPeople->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmPeople::updateButtons);

    resize(listSize);
    CenterOnMain(this);
    // The list is read last, once the model, the view and the selection model are connected, so
    // the count and the buttons start out correct.
    reload();
}

void frmPeople::reload()
{
    const Database &db = session().MainDb;
    try {
        m_model->setPeople(ParticipantStore::list(db, txtSearch->text()));
        // Without a search, the shown rows are the whole list; with one, a separate count gives
        // the total. For a search showing 3 of 120 people the label reads '找到 3 人 / 共 120 人', and
        // when every row matches it reads just '共 120 人'.
        const int total = txtSearch->text().trimmed().isEmpty() ? int(m_model->rowCount())
                                                                : ParticipantStore::count(db);
        labCount->setValue(
            total == m_model->rowCount()
                ? QStringLiteral("共 %1 人").arg(total)
                : QStringLiteral("找到 %1 人 / 共 %2 人").arg(m_model->rowCount()).arg(total));
    } catch (const DbError &e) {
        // On failure the table is emptied and the count cleared, so no stale rows remain.
        m_model->setPeople({});
        labCount->setValue(QString());
        showDbError(this, QStringLiteral("读取参与者名单时发生错误。"), e);
    }
    // Runs on both paths, because the row count changed and the old selection may be gone.
    updateButtons();
}

void frmPeople::showTicketMode(const TicketMode &mode)
{
    chkTicket->setChecked(mode.on);
    chkWalkIn->setChecked(mode.walkIn);
    // Walk-in registration applies only with tickets on, and its box keeps its tick while
    // disabled.
    chkWalkIn->setEnabled(mode.on);
    chkMaskCodes->setChecked(mode.maskCodes);
}

void frmPeople::saveTicketMode()
{
    const TicketMode wanted{chkTicket->isChecked(), chkWalkIn->isChecked(),
                            chkMaskCodes->isChecked()};
    try {
        TicketMode::write(session().MainDb, wanted);
        // The mode is shown again from what was written, which also enables or disables the
        // walk-in box.
        showTicketMode(wanted);
    } catch (const DbError &e) {
        showDbError(this, QStringLiteral("保存抽奖方式时发生错误。"), e);
        // After a failed write, the boxes show what the database holds, or the defaults when even
        // that read fails.
        try {
            const TicketMode stored = TicketMode::read(session().MainDb);
            showTicketMode(stored);
        } catch (const DbError &) {
            showTicketMode({});
        }
    }
}

QList<int> frmPeople::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : lstPeople->selectionModel()->selectedRows())
        rows << index.row();
    // Sorted ascending, so the rows come out in table order whatever order the selection was made
    // in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void frmPeople::updateButtons()
{
    const int selected = int(selectedRows().size());
    // Edit needs exactly one selected row; delete needs at least one.
    cmdEdit->setEnabled(selected == 1);
    cmdDelete->setEnabled(selected > 0);
    cmdExport->setEnabled(m_model->rowCount() > 0);
}

bool frmPeople::store(int id, const ParticipantValues &values)
{
    try {
        // id 0 marks a new participant; any other id is updated in place.
        if (id == 0)
            ParticipantStore::add(session().MainDb, values);
        else
            ParticipantStore::update(session().MainDb, id, values);
        return true;
    } catch (const DbError &e) {
        showDbError(this, QStringLiteral("保存参与者时发生错误。"), e);
        return false;
    }
}

void frmPeople::cmdAddClick()
{
    ParticipantValues values;
    // A refused code is typed again over what was typed, not over an empty form.
    while (const auto typed = m_editor(this, QStringLiteral("添加参与者"), values)) {
        values = *typed;
        if (store(0, values))
            break;
    }
    reload();
}

void frmPeople::cmdEditClick()
{
    const QList<int> rows = selectedRows();
    if (rows.size() != 1)
        return;
    // The participant is copied out of the model, so its id stays fixed across repeated edit
    // attempts.
    const Participant participant = m_model->at(rows.first());
    ParticipantValues values = participant.values;
    while (const auto typed = m_editor(this, QStringLiteral("修改参与者"), values)) {
        values = *typed;
        if (store(participant.id, values))
            break;
    }
    reload();
}

void frmPeople::cmdDeleteClick()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    QList<int> ids;
    int winners = 0;
    for (int row : rows) {
        ids << m_model->at(row).id;
        // Winners are rows with a non-zero prizeId. Deleting 5 rows of which 2 have won asks about
        // 5 participants and adds a line saying 2 wins go too.
        winners += m_model->at(row).prizeId != 0 ? 1 : 0;
    }
    QString question = QStringLiteral("确认要删除选中的 %1 名参与者么?").arg(ids.size());
    if (winners > 0)
        question += QStringLiteral("\n其中 %1 名已中奖，其中奖信息将一并删除。").arg(winners);
    if (!askYesNo(this, question + QStringLiteral("\n\r注意：此操作不可还原。"),
                  QStringLiteral("警告"), QMessageBox::Warning))
        return;
    try {
        // All ids go to the store in one call, and the list is read again whether or not the call
        // failed.
        ParticipantStore::remove(session().MainDb, ids);
    } catch (const DbError &e) {
        showDbError(this, QStringLiteral("删除参与者时发生错误。"), e);
    }
    reload();
}

void frmPeople::cmdImportClick()
{
    const QString path =
        dialogs().openFileName(this, QStringLiteral("导入参与者名单"), SheetFile::openFilter());
    // An empty path means the file dialog was cancelled.
    if (!path.isEmpty())
        importSheet(path);
}

void frmPeople::importSheet(const QString &path)
{
    Sheet sheet;
    QSet<QString> stored;
    try {
        // The wait cursor covers only the reading of the file and of the stored codes, so it is
        // gone before any message or the preview appears.
        Busy busy;
        sheet = SheetFile::read(path);
        // Stored codes are read only for a sheet that parsed. A failed sheet is reported from its
        // own error text, not through an exception.
        if (!sheet.failed())
            stored = ParticipantStore::codes(session().MainDb);
    } catch (const DbError &e) {
        showDbError(this, QStringLiteral("读取参与者名单时发生错误。"), e);
        return;
    }
    if (sheet.failed()) {
        showError(
            this,
            QStringLiteral("无法导入“%1”：\n%2").arg(QDir::toNativeSeparators(path), sheet.error));
        return;
    }
    frmPeopleImport preview(this, std::move(sheet), std::move(stored));
    // Nothing is stored when the preview is cancelled or its plan holds no rows.
    if (m_runPreview(&preview) != QDialog::Accepted || preview.plan().rows.isEmpty())
        return;
    try {
        Busy busy;
        // All planned rows go in one call. On failure the message states that the list is
        // unchanged, and the list is read again.
        ParticipantStore::addAll(session().MainDb, preview.plan().rows);
    } catch (const DbError &e) {
        showDbError(this, QStringLiteral("导入失败，名单没有任何改动。"), e);
        reload();
        return;
    }
    // Clearing the search makes the imported rows visible. reload follows explicitly because
    // textChanged does not fire when the text was already empty.
    txtSearch->clear();
    reload();
    showInfo(this, QStringLiteral("已导入 %1 名参与者。").arg(preview.plan().rows.size()));
}

void frmPeople::cmdExportClick()
{
    const QString path = dialogs().saveFileName(this, QStringLiteral("导出文件"),
                                                QStringLiteral("Excel 工作簿(*.xlsx)|*.xlsx"),
                                                QStringLiteral("参与者名单.xlsx"));
    if (path.isEmpty())
        return;
    // The whole list, whatever the search shows.
    SpreadsheetError error;
    try {
        Busy busy;
        // Workbook failures come back in SpreadsheetError; only reading the list throws.
        error = PeopleTable::exportWorkbook(ParticipantStore::list(session().MainDb), path);
    } catch (const DbError &e) {
        showDbError(this, QStringLiteral("读取参与者名单时发生错误。"), e);
        return;
    }
    if (error.failed())
        showError(this, QStringLiteral("导出失败：%1").arg(error.description));
    else
        showInfo(this, QStringLiteral("参与者名单已导出到:\n%1")
                           .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
}
