/*
 * The prize settings dialog: a toolbar, a nine-column prize list showing planned and current odds,
 * a note, and an editor made of a picture panel and fields above "保存" and "取消". Every change goes
 * through PrizeStore: adding through frmAddJP, saving, deleting, moving and resetting places.
 * After it, rdJXLst rebuilds the whole list and reselects the prize by its key, or the last row
 * when that key is absent. Choosing a row reloads that prize from the database into the editor.
 * Database failures arrive as DbError and are shown in a message box.
 */
#include "prizes/frmjp.h"

#include "core/files/storedpath.h"
#include "core/prizes/prizeodds.h"
#include "core/prizes/prizepicture.h"
#include "core/prizes/prizestore.h"
#include "data/dberror.h"
#include "movies/flashhost.h"
#include "prizes/dialogparts.h"
#include "prizes/frmaddjp.h"
#include "prizes/prizefields.h"
#include "prizes/prizepicturepanel.h"
#include "ui/dialogservice.h"
#include "ui/mainstore.h"
#include "ui/modfunction.h"
#include "ui/session.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include <memory>

namespace
{

constexpr int listWidth = 760;
constexpr int listHeight = 230;
// Each row keeps its prize key under this role on the Check column.
constexpr int keyRole = Qt::UserRole;
// This is the 1-based index of "重置名额" in m_toolActions, as toolButton counts.
constexpr int resetButton = 8;

QString participantQuestion()
{
    return frmJP::tr("注意：当前编辑奖项已经存在中奖记录\r\n本操作将清除所有与之对应的中奖记录!"
                     "\r\n确认要编辑么?");
}
QString deleteQuestion()
{
    return frmJP::tr("“删除奖项”将清除与之对应的中奖记录\r\n确认要删除么?");
}
QString resetQuestion()
{
    return frmJP::tr(
        "“重置名额”将把每个奖项的奖品名额恢复为设定时的名额，中奖记录保留。\r\n确认要重置么?");
}
QString oddsNote()
{
    return frmJP::tr("当前几率 = 下一次抽奖时的真实机会；其他奖品抽完后，剩余奖品的机会会上升。");
}

// The picture's file name ("JP1.jpg") says enough; a path the stored-path rule refuses is
// shown as it stands, so the operator sees what is wrong.
QString shownPhoto(const QString &stored)
{
    const QString name = StoredPath::fileName(stored, StoredPath::Folder::Photos);
    return name.isEmpty() ? stored : name;
}

QString keyOf(const QTreeWidgetItem *item)
{
    // rdJXLst stores the key on every row it builds, so this works for any item in the list.
    return item->data(frmJP::Check, keyRole).toString();
}

} // namespace

frmJP::frmJP(QWidget *parent) : QDialog(parent)
{
    setUpFixedDialog(this, QStringLiteral("frmJP"), tr("奖项设置"));

    auto *column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    // Each build function creates its widget before it is added to the column.
    buildToolbar();
    column->addWidget(m_toolJX);
    buildList();
    column->addWidget(m_lstJX);
    m_oddsNote = new QLabel(oddsNote(), this);
    m_oddsNote->setObjectName(QStringLiteral("lblOdds"));
    m_oddsNote->setAccessibleName(oddsNote());
    m_oddsNote->setWordWrap(true);
    column->addWidget(m_oddsNote);

    auto *editRow = new QHBoxLayout;
    m_picture = new PrizePicturePanel(PrizePicturePanel::Kind::Editor, this);
    m_fields = new PrizeFields(tr("奖项编辑"), QStringLiteral("txtJPName"), this);
    editRow->addWidget(m_picture);
    editRow->addWidget(m_fields, 1);
    column->addLayout(editRow);

    m_cmdEdt = makeButton(this, tr("保存"), QStringLiteral("cmdEdt"));
    m_cmdExit = makeButton(this, tr("取消"), QStringLiteral("cmdExit"));
    column->addLayout(buttonRow({m_cmdEdt, m_cmdExit}));

    connect(m_cmdEdt, &QPushButton::clicked, this, &frmJP::saveSelected);
    connect(m_cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    // The picture panel's player sends commands here. Only "msg" is acted on.
    connect(m_picture->player(), &FlashHost::FSCommand, this, &frmJP::handleMovieCommand);

    adjustSize();
    CenterOnMain(this);
    // Pictures other stations gave prizes meanwhile.
    MainStore::fetchPrizePhotos();
    // An empty key selects the last row, if there is one.
    rdJXLst(QString());
}

void frmJP::buildToolbar()
{
    m_toolJX = new QToolBar(this);
    m_toolJX->setObjectName(QStringLiteral("toolJX"));
    m_toolJX->setAccessibleName(tr("奖项工具栏"));
    m_toolJX->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QStyle *s = style();
    // The hidden spacer fills position 1. The 1-based indices used below are then 2 add, 3 delete,
    // 4 and 7 separators, 5 down, 6 up and 8 reset.
    auto *spacer = new QAction(this); // button 1 carries no text and does nothing
    spacer->setVisible(false);
    m_toolActions << spacer;
    m_toolActions << m_toolJX->addAction(s->standardIcon(QStyle::SP_FileDialogNewFolder),
                                         tr("增加奖项"));
    m_toolActions << m_toolJX->addAction(s->standardIcon(QStyle::SP_TrashIcon), tr("删除奖项"));
    m_toolActions << m_toolJX->addSeparator();
    m_toolActions << m_toolJX->addAction(s->standardIcon(QStyle::SP_ArrowDown), tr("向下移动"));
    m_toolActions << m_toolJX->addAction(s->standardIcon(QStyle::SP_ArrowUp), tr("向上移动"));
    m_toolActions << m_toolJX->addSeparator();
    m_toolActions << m_toolJX->addAction(s->standardIcon(QStyle::SP_BrowserReload), tr("重置名额"));

    connect(toolButton(2), &QAction::triggered, this, [this] {
        // The add dialog is deleted when exec returns, whatever its result. While it is open, its
        // prizeAdded signal reloads this list.
        const std::unique_ptr<frmAddJP> add(createAddDialog());
        add->exec();
    });
    connect(toolButton(3), &QAction::triggered, this, &frmJP::deleteChecked);
    // A step of 1 moves the prize down and -1 moves it up; PrizeStore::move does the reordering.
    connect(toolButton(5), &QAction::triggered, this, [this] { moveSelected(1); });
    connect(toolButton(6), &QAction::triggered, this, [this] { moveSelected(-1); });
    connect(toolButton(resetButton), &QAction::triggered, this, &frmJP::resetPlaces);
}

void frmJP::buildList()
{
    m_lstJX = new QTreeWidget(this);
    m_lstJX->setObjectName(QStringLiteral("lstJX"));
    m_lstJX->setAccessibleName(tr("奖项列表"));
    m_lstJX->setRootIsDecorated(false);
    m_lstJX->setUniformRowHeights(true);
    m_lstJX->setAllColumnsShowFocus(true);
    m_lstJX->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstJX->setFixedSize(listWidth, listHeight);
    QFont font = m_lstJX->font();
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), font.family()});
    m_lstJX->setFont(font);
    m_lstJX->setHeaderLabels({QString(), tr("排序"), tr("奖品名称"), tr("名额"), tr("中奖率(比)"),
                              tr("中奖提示"), tr("奖品图片"), tr("中奖概率"), tr("当前几率")});
    // Each width is the larger of the base width and the caption's advance plus 12. For example, a
    // caption 70 wide in a 50 column gets 82.
    const int widths[ColumnCount] = {40, 44, 130, 50, 76, 140, 96, 76, 76};
    // A caption longer than its column (another language) widens it rather than being cut.
    const QFontMetrics captions = m_lstJX->header()->fontMetrics();
    for (int c = 0; c < ColumnCount; ++c) {
        const int needed = captions.horizontalAdvance(m_lstJX->headerItem()->text(c)) + 12;
        m_lstJX->setColumnWidth(c, std::max(widths[c], needed));
    }
    m_lstJX->headerItem()->setData(Check, Qt::AccessibleTextRole, tr("选择"));
    for (int c : {Chance, CurrentChance})
        m_lstJX->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);

    // A null current item, as during a clear, is ignored. Changes made inside rdJXLst are blocked,
    // and rdJXLst calls showPrize itself.
    connect(m_lstJX, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (current)
            showPrize(current);
    });
}

frmAddJP *frmJP::createAddDialog()
{
    auto *add = new frmAddJP(this);
    connect(add, &frmAddJP::prizeAdded, this, [this](int id) {
        PrizeRow added;
        // A row holding only the new id supplies the key, so the added prize is selected after the
        // reload.
        added.id = id;
        rdJXLst(added.key());
    });
    return add;
}

QAction *frmJP::toolButton(int index) const
{
    // The index is 1-based, and anything outside 1..size gives nullptr.
    return index >= 1 && index <= m_toolActions.size() ? m_toolActions.at(index - 1) : nullptr;
}

QTreeWidgetItem *frmJP::selectedItem() const
{
    const auto items = m_lstJX->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

void frmJP::rdJXLst(const QString &key)
{
    // The blocker silences currentItemChanged through the clear and rebuild, so showPrize runs
    // once, at the end.
    const QSignalBlocker blocker(m_lstJX);
    m_lstJX->clear();
    try {
        // m_renumberPending goes to the load and is reset to false at the end, whether or not the
        // load succeeded.
        const QList<PrizeRow> rows = PrizeStore::load(session().MainDb, m_renumberPending);
        QList<PrizeOdds::Entry> entries;
        for (const PrizeRow &row : rows)
            entries.append({row.places, row.weight, row.fault.isEmpty(), row.planned});
        const QList<double> planned = PrizeOdds::plannedChances(entries);
        const QList<double> current = PrizeOdds::chances(entries);

        QTreeWidgetItem *chosen = nullptr;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const PrizeRow &row = rows.at(i);
            auto *item = new QTreeWidgetItem(
                m_lstJX,
                {QString(), QString::number(row.orderNum), row.name, QString::number(row.places),
                 QString::number(row.weight), row.message, shownPhoto(row.photo),
                 PrizeOdds::formatPercent(planned.at(i)), PrizeOdds::formatPercent(current.at(i))});
            item->setData(Check, keyRole, row.key());
            item->setCheckState(Check, Qt::Unchecked);
            // A screen reader names each check box by its prize.
            item->setData(Check, Qt::AccessibleTextRole, row.name);
            for (int c : {Chance, CurrentChance})
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            if (row.key() == key)
                chosen = item;
        }
        // With no rows the editor is emptied and disabled.
        if (rows.isEmpty()) {
            m_picture->removePicture();
            m_fields->clear();
            SetEditState(false);
        } else {
            // A key not found, empty included, falls back to the last row.
            if (!chosen)
                chosen = m_lstJX->topLevelItem(m_lstJX->topLevelItemCount() - 1);
            m_lstJX->setCurrentItem(chosen);
            m_lstJX->scrollToItem(chosen);
            showPrize(chosen);
            SetEditState(true);
        }
    } catch (const DbError &e) {
        showError(this, e.description());
    }
    m_renumberPending = false;
}

void frmJP::SetEditState(bool enabled)
{
    m_fields->setEditable(enabled);
    m_cmdEdt->setEnabled(enabled);
    m_picture->setEditable(enabled);
    // These are delete, move down, move up and reset. Add (2) stays enabled, so an empty list can
    // still get its first prize.
    for (int index : {3, 5, 6, resetButton})
        toolButton(index)->setEnabled(enabled);
}

void frmJP::showPrize(QTreeWidgetItem *item)
{
    std::optional<PrizeRow> prize;
    try {
        // A failed query leaves prize empty, so it ends in the same not-found message.
        prize = PrizeStore::find(session().MainDb, PrizeStore::idOfKey(keyOf(item)));
    } catch (const DbError &) {
        // Showing a prize skips what fails; the boxes keep what they held.
    }
    // The player is made visible before the check, so it shows even when the prize is not found.
    m_picture->player()->setVisible(true);
    if (!prize) {
        showError(this, tr("找不到对应的名单"));
        return;
    }
    m_picture->showFile(hostPath(prize->photo, StoredPath::Folder::Photos));
    m_fields->showPrize(*prize);
}

void frmJP::saveSelected()
{
    QTreeWidgetItem *item = selectedItem();
    if (!item)
        return;
    const PrizeInput input = m_fields->input();
    if (const auto failure = PrizeChecks::check(input, PrizeChecks::editorTexts())) {
        showInfo(this, failure->message);
        m_fields->focusField(failure->field);
        return;
    }
    const QString key = keyOf(item);
    const int id = PrizeStore::idOfKey(key);
    const Database &db = session().MainDb;
    try {
        // If the prize already has winners, saving needs a yes. The same flag goes to update.
        const bool hasWinners = PrizeStore::hasParticipants(db, id);
        if (hasWinners && !askYesNo(this, participantQuestion(), tr("警告"), QMessageBox::NoIcon))
            return;
        // The picture goes first: if it cannot be put in place, nothing is written.
        const QString state = m_picture->state().trimmed();
        const auto picture =
            PrizePicture::store(session().AppPath, id, state, m_picture->cameraPicture());
        if (!picture.error.isEmpty()) {
            showWarning(this, picture.error);
            return;
        }
        // This runs only after the picture is in place, with the path the picture store returned.
        PrizeStore::update(db, session().AppPath, id, PrizeChecks::values(input),
                           picture.storedPath, hasWinners);
        // When the state is none, the camera file is removed only after the row has been written.
        if (state == PrizePicture::none)
            PrizePicture::removeCameraFile(session().AppPath, id);
    } catch (const DbError &e) {
        showError(this, tr("保存奖项失败:\r\n") + e.description());
        return;
    }
    // Reloading with the same key keeps the saved prize selected.
    rdJXLst(key);
    if (PrizeChecks::values(input).weight == 0)
        showInfo(this, PrizeChecks::neverDrawnNote());
}

void frmJP::deleteChecked()
{
    QList<int> ids;
    for (int i = 0; i < m_lstJX->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_lstJX->topLevelItem(i);
        // Checked rows take precedence. The selected row is used only when none are checked.
        if (item->checkState(Check) == Qt::Checked)
            ids << PrizeStore::idOfKey(keyOf(item));
    }
    if (ids.isEmpty()) {
        if (const QTreeWidgetItem *item = selectedItem())
            ids << PrizeStore::idOfKey(keyOf(item));
    }
    if (ids.isEmpty()) {
        showError(this, tr("请选择需要删除的奖项!"), tr("删除失败"));
        return;
    }
    if (!askYesNo(this, deleteQuestion(), tr("警告"), QMessageBox::NoIcon))
        return;
    QStringList photos;
    try {
        // remove returns the photos of the deleted prizes. Their files are deleted only after the
        // database change succeeded.
        photos = PrizeStore::remove(session().MainDb, ids);
    } catch (const DbError &e) {
        showError(this, tr("删除奖项失败:\r\n") + e.description());
        return;
    }
    const QStringList skipped = PrizePicture::deleteFiles(session().AppPath, photos);
    // The flag is passed to the next load in rdJXLst, which then clears it.
    m_renumberPending = true;
    rdJXLst(QString());
    // Files that could not be deleted are listed one per line after the list has been reloaded.
    if (!skipped.isEmpty())
        showWarning(this, skipped.join(QLatin1Char('\n')));
}

void frmJP::resetPlaces()
{
    if (!askYesNo(this, resetQuestion(), tr("警告"), QMessageBox::NoIcon))
        return;
    const QTreeWidgetItem *item = selectedItem();
    // The key is taken before the reset so the same prize is reselected. With no selection the
    // empty key selects the last row.
    const QString key = item ? keyOf(item) : QString();
    PrizeStore::PlacesReset reset;
    try {
        reset = PrizeStore::resetPlaces(session().MainDb);
    } catch (const DbError &e) {
        showError(this, tr("重置名额失败:\r\n") + e.description());
        return;
    }
    rdJXLst(key);
    // The message gives the count of prizes changed, followed by the names of any skipped prizes,
    // joined by 、.
    QString done = tr("已将 %1 个奖项的奖品名额恢复为设定的名额。").arg(reset.changed);
    if (!reset.skipped.isEmpty())
        done += QStringLiteral("\r\n") + tr("以下奖项没有有效的设定名额，未作改动：") +
                reset.skipped.join(tr("、"));
    showInfo(this, done);
}

void frmJP::moveSelected(int step)
{
    QTreeWidgetItem *item = selectedItem();
    if (!item)
        return;
    const QString key = keyOf(item);
    try {
        PrizeStore::move(session().MainDb, PrizeStore::idOfKey(key), step);
    } catch (const DbError &e) {
        showError(this, tr("移动奖项失败:\r\n") + e.description());
        return;
    }
    // Reloading with the same key keeps the moved prize selected at its new position.
    rdJXLst(key);
}

void frmJP::handleMovieCommand(const QString &command, const QString &args)
{
    // Only "msg" is handled; its arguments are shown as an information box. Other commands are
    // ignored.
    if (command == QLatin1String("msg"))
        dialogs().message(this, QMessageBox::Information, tr("AS 消息"), args);
}
