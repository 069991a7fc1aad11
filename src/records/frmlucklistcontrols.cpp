// The controls of frmLuckList and their wiring.
#include "records/frmlucklist.h"

#include "ui/uifont.h"
#include "ui/valuelabel.h"

#include "records/lucklistmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

namespace
{

// Buttons are not auto-default, so a focused button does not become the one Enter presses; an
// empty tip leaves the button without a tooltip.
QPushButton *button(const QString &caption, QWidget *parent, const QString &tip = {})
{
    auto *b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

// The group box is created without a parent and takes one when a layout on the window adopts it;
// its row holds the two buttons in the order given.
QGroupBox *frame(const QString &caption, QPushButton *first, QPushButton *second)
{
    auto *box = new QGroupBox(caption);
    box->setAccessibleName(caption);
    auto *row = new QHBoxLayout(box);
    row->addWidget(first);
    row->addWidget(second);
    return box;
}

QLabel *label(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAccessibleName(text);
    return l;
}

// "宋体" where it is installed, else a font that has the Chinese characters.
QFont listFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), cjkFontFamily()});
    return font;
}

} // namespace

QLayout *frmLuckList::buildProofLine()
{
    comboSession = new QComboBox(this);
    comboSession->setObjectName(QStringLiteral("comboSession"));
    comboSession->setAccessibleName(tr("抽奖场次"));
    // Its width follows the minimum contents length rather than the longest session text, so long
    // entries do not widen the fixed-size window; the stretch of 1 gives it the row's spare space.
    comboSession->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmdVerify = button(tr("验证抽奖"), this, tr("用每场的种子重算每次抽奖,核对中奖记录"));
    cmdVerify->setObjectName(QStringLiteral("cmdVerify"));
    cmdProof = button(tr("导出校验文件"), this, tr("导出所选场次的种子和每次抽奖,供他人独立验证"));
    cmdProof->setObjectName(QStringLiteral("cmdProof"));
    auto *row = new QHBoxLayout;
    row->addWidget(label(tr("抽奖场次:"), this));
    row->addWidget(comboSession, 1);
    row->addWidget(cmdVerify);
    row->addWidget(cmdProof);
    // The buttons reach the handlers through lambdas, so the handlers can stay ordinary public
    // methods that tests can call directly.
    connect(cmdVerify, &QPushButton::clicked, this, [this] { cmdVerifyClick(); });
    connect(cmdProof, &QPushButton::clicked, this, [this] { cmdProofClick(); });
    return row;
}

QWidget *frmLuckList::buildCountLine()
{
    // The count sits in the gap of "当前共有：     条信息".
    auto *lab1 = new QWidget(this);
    lab1->setObjectName(QStringLiteral("lab1"));
    lab1->setAccessibleName(tr("当前共有：     条信息"));
    Label1 = new ValueLabel(tr("记录条数"), lab1);
    Label1->setValue(QStringLiteral("0"));
    QFont arial(QStringLiteral("Arial"), 9, QFont::Bold);
    Label1->setFont(arial);
    Label1->setStyleSheet(QStringLiteral("color: blue"));
    Label1->setAlignment(Qt::AlignCenter);
    // Wide enough for seven zeros in bold 9-point Arial, so counts up to 9,999,999 fit without the
    // line changing width.
    Label1->setMinimumWidth(QFontMetrics(arial).horizontalAdvance(QStringLiteral("0000000")));
    auto *row = new QHBoxLayout(lab1);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(label(tr("当前共有："), lab1));
    row->addWidget(Label1);
    row->addWidget(label(tr("条信息"), lab1));
    return lab1;
}

// Object names are the documented control names, so that tests and tools find them.
void frmLuckList::nameControls()
{
    // Each pointer must already exist when this list is built, so nameControls can only run after
    // every control has been created; comboSession, chkVoided, cmdVerify and cmdProof get their
    // names where they are built.
    const QList<std::pair<QObject *, const char *>> names{
        {chkAll, "chkAll"},         {Label1, "Label1"},     {comboRs, "comboRs"},
        {lstUser, "lstUser"},       {frm1, "frm1"},         {frm2, "frm2"},
        {cmdToExcel, "cmdToExcel"}, {cmdTotxt, "cmdTotxt"}, {cmdDelSel, "cmdDelSel"},
        {cmdDelAll, "cmdDelAll"},   {cmdExit, "cmdExit"}};
    for (const auto &[object, name] : names)
        object->setObjectName(QString::fromLatin1(name));
}

void frmLuckList::buildControls()
{
    chkAll = new QCheckBox(tr("选择全部"), this);
    chkAll->setAccessibleName(chkAll->text());
    comboRs = new QComboBox(this);
    // The item order matters: LoadRecords casts the current index to RecordOrder, so index 0 must
    // stay by time and index 1 by prize.
    comboRs->addItems({tr("按时间查询"), tr("按奖品查询")});
    comboRs->setAccessibleName(tr("查询方式"));

    lstUser = new QTreeView(this);
    lstUser->setAccessibleName(tr("中奖记录"));
    // The view shares m_model, which the constructor creates before it calls buildControls.
    lstUser->setModel(m_model);
    lstUser->setFont(listFont());
    lstUser->setRootIsDecorated(false);
    lstUser->setUniformRowHeights(true);
    lstUser->setAllColumnsShowFocus(true);
    lstUser->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstUser->setSelectionMode(QAbstractItemView::SingleSelection);
    lstUser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstUser->header()->setSectionsMovable(false);
    // Widths are in pixels; columns not set here keep the view's default width.
    lstUser->setColumnWidth(LuckListModel::CheckColumn, 48);
    // Narrow enough that the station, the last column, shows without scrolling sideways.
    lstUser->setColumnWidth(LuckListModel::NameColumn, 160);
    lstUser->setColumnWidth(LuckListModel::TimeColumn, 150);
    lstUser->setColumnWidth(LuckListModel::MessageColumn, 180);

    cmdToExcel = button(tr("导出(*.xls)"), this, tr("导出为Excel文件"));
    cmdTotxt = button(tr("导出(*.txt)"), this, tr("导出为txt文件"));
    cmdDelSel = button(tr("删除选中"), this);
    cmdDelAll = button(tr("删除全部"), this);
    cmdExit = button(tr("退出"), this);
    frm1 = frame(tr("数据导出"), cmdToExcel, cmdTotxt);
    // Off by default: a list handed out names only the wins that stand.
    chkVoided = new QCheckBox(tr("包含已作废记录"), frm1);
    chkVoided->setObjectName(QStringLiteral("chkVoided"));
    chkVoided->setAccessibleName(chkVoided->text());
    chkVoided->setToolTip(tr("导出时也写出已作废的中奖记录,并加一列作废时间和原因"));
    // The check is added to frm1's own row, after the two export buttons.
    frm1->layout()->addWidget(chkVoided);
    frm2 = frame(tr("数据修改"), cmdDelSel, cmdDelAll);

    auto *top = new QHBoxLayout;
    top->addWidget(chkAll);
    top->addSpacing(24);
    top->addWidget(buildCountLine());
    top->addStretch();
    top->addWidget(comboRs);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(frm1);
    bottom->addWidget(frm2);
    bottom->addStretch();
    // The exit button sits at the bottom of the row, level with the frames' lower edge rather than
    // their middle.
    bottom->addWidget(cmdExit, 0, Qt::AlignBottom);
    auto *page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(lstUser, 1);
    page->addLayout(buildProofLine());
    page->addLayout(bottom);
    // The controls are named only now, once every control named in the list exists.
    nameControls();

    // activated fires only on a user choice, so the constructor's setCurrentIndex does not cause a
    // second load.
    connect(comboRs, &QComboBox::activated, this, [this] { LoadRecords(); });
    connect(chkAll, &QCheckBox::clicked, this, [this] { chkAllClick(); });
    // Toggling a row's check also makes that row's check cell the current index, so the selection
    // follows the clicked row.
    connect(m_model, &LuckListModel::rowCheckToggled, this, [this](int row) {
        lstUser->setCurrentIndex(m_model->index(row, LuckListModel::CheckColumn));
    });
    connect(cmdDelSel, &QPushButton::clicked, this, [this] { cmdDelSelClick(); });
    connect(cmdDelAll, &QPushButton::clicked, this, [this] { cmdDelAllClick(); });
    connect(cmdTotxt, &QPushButton::clicked, this, [this] { cmdTotxtClick(); });
    connect(cmdToExcel, &QPushButton::clicked, this, [this] { cmdToExcelClick(); });
    // The exit button simply closes the dialog; nothing else happens on the way out.
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);
}
