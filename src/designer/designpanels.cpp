// The property panels' controls and their places.
#include "designer/designpanels.h"

#include "core/design/designlayout.h"
#include "designer/elidingcombobox.h"
#include "designer/valueslider.h"
#include "ui/clicklabel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{

// Room between two panels (100 twips).
constexpr int panelSpacing = 100 / twipsPerPixel;
// The longest number a position, size or slot box accepts is four digits, so at most 9999.
constexpr int positionBoxLength = 4;
// Border and corner sizes take two digits, so at most 99.
constexpr int borderBoxLength = 2;
constexpr int panelSwatchHeight = 20;
const QString percent = QStringLiteral("%");
// Longer font names are cut in the middle rather than widening the column further.
constexpr int widestFontName = 240;

// The sizes are in ascending order and each ends in px; showFontSize relies on both to place a
// stored size the list lacks.
const QStringList fontSizes{"10px", "12px", "14px", "16px", "20px", "24px",
                            "30px", "36px", "38px", "40px", "42px", "46px",
                            "52px", "56px", "62px", "70px", "72px", "128px"};

// Installs the form as the panel's layout. The row helpers cast panel->layout() back to
// QFormLayout, so every panel must get its form here.
QFormLayout *formOf(QGroupBox *panel)
{
    auto *form = new QFormLayout(panel);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

// A label for the row that names the control for screen readers too.
void addRow(QGroupBox *panel, const QString &label, QWidget *control)
{
    // The accessible name is the label without its full-width colon and outer spaces, so a screen
    // reader reads only the name.
    control->setAccessibleName(QString(label).remove(QChar(u'：')).trimmed());
    static_cast<QFormLayout *>(panel->layout())->addRow(label, control);
}

QLineEdit *numberBox(const char *name, int length, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // With the length limit and the digits-only validator, no negative value can be typed, but an
    // empty box is still possible.
    box->setMaxLength(length);
    // Digits only: anything else typed is dropped.
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    return box;
}

QSlider *slider(const char *name, int minimum, int maximum, int page, int step, QWidget *parent,
                const QString &suffix = {})
{
    // The slider is returned as QSlider but built as ValueSlider. addSliderRow casts it back, so
    // only sliders made here may go through that helper.
    auto *s = new ValueSlider(suffix, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(minimum, maximum);
    s->setPageStep(page);
    s->setSingleStep(step);
    return s;
}

// A slider's row shows its value beside it.
void addSliderRow(QGroupBox *panel, const QString &label, QSlider *slider)
{
    auto *valued = static_cast<ValueSlider *>(slider);
    valued->setAccessibleName(QString(label).remove(QChar(u'：')).trimmed());
    // The row holds the widget returned by withValueLabel, not the bare slider.
    static_cast<QFormLayout *>(panel->layout())->addRow(label, valued->withValueLabel());
}

QComboBox *list(const char *name, const QStringList &entries, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(entries);
    return combo;
}

ClickLabel *swatch(const char *name, QWidget *parent)
{
    auto *label = new ClickLabel(QString::fromLatin1(name), QString(), parent);
    label->setFrameShape(QFrame::Box);
    label->setMinimumHeight(panelSwatchHeight);
    // autoFillBackground makes the palette's window colour, which showColor sets, fill the swatch.
    label->setAutoFillBackground(true);
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(DesignPanels::tr("单击选择颜色"));
    return label;
}

QPlainTextEdit *contentBox(const char *name, bool horizontalBar, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // With the horizontal flag, lines do not wrap and long ones scroll sideways; otherwise lines
    // wrap at the box's width.
    box->setLineWrapMode(horizontalBar ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    // Tab moves the focus on instead of being typed into the content.
    box->setTabChangesFocus(true);
    box->setFixedHeight(80);
    return box;
}

} // namespace

DesignPanels::DesignPanels(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DesignPanels"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(panelSpacing);
    // Panels are added top to bottom in this order. The stretch after them keeps them packed at
    // the top while some are hidden.
    buildGeneralPanel();
    buildTextPanel();
    buildTextBackgroundPanel();
    buildPicturePanel();
    buildScrollPanel();
    column->addStretch(1);
    // This is only a floor for the column; FillFontList may widen it once the machine's fonts are
    // known.
    setMinimumWidth(panelWidthTwips / twipsPerPixel);
    // Connections come after every control exists, since the lambdas use the member pointers.
    connectGeneralPanel();
    connectTextPanels();
    connectOtherPanels();
    // With no document yet, the kind panels are hidden and the general panel is disabled.
    showSelection();
}

QGroupBox *DesignPanels::addPanel(const QString &name, const QString &title)
{
    auto *panel = new QGroupBox(title, this);
    panel->setObjectName(name);
    panel->setAccessibleName(title);
    // The panel joins the column in build order, and formOf then gives it its form.
    static_cast<QVBoxLayout *>(layout())->addWidget(panel);
    formOf(panel);
    return panel;
}

void DesignPanels::buildGeneralPanel()
{
    frm1 = addPanel(QStringLiteral("frm1"), tr("通用设置"));
    txtX = numberBox("txtX", positionBoxLength, frm1);
    txtY = numberBox("txtY", positionBoxLength, frm1);
    txtW = numberBox("txtW", positionBoxLength, frm1);
    txtH = numberBox("txtH", positionBoxLength, frm1);
    addRow(frm1, tr("X坐标："), txtX);
    addRow(frm1, tr("Y坐标："), txtY);
    addRow(frm1, tr("宽度："), txtW);
    addRow(frm1, tr("高度："), txtH);
    chkIsVisible = new QCheckBox(tr("抽奖时是否显示"), frm1);
    chkIsVisible->setObjectName(QStringLiteral("chkIsVisible"));
    chkIsVisible->setToolTip(tr("设置对象在抽奖界面上是否显示"));
    // The box stays checked until a selected element's row says otherwise.
    chkIsVisible->setChecked(true);
    // This row has no label and spans both columns.
    static_cast<QFormLayout *>(frm1->layout())->addRow(chkIsVisible);
}

void DesignPanels::buildTextPanel()
{
    frmTxt = addPanel(QStringLiteral("frmTxt"), tr("字体设置"));
    toolTxtBar = new QToolBar(frmTxt);
    toolTxtBar->setObjectName(QStringLiteral("toolTxtBar"));
    toolTxtBar->setAccessibleName(tr("字形"));
    auto toggle = [this](const char *name, const QString &caption) {
        QAction *action = toolTxtBar->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        return action;
    };
    // The actions are checkable: toggled drives storing, and fillTextPanel sets their state from
    // the row.
    boldButton = toggle("boldButton", tr("粗体"));
    toolTxtBar->addSeparator();
    italicButton = toggle("italicButton", tr("斜体"));
    toolTxtBar->addSeparator();
    underlineButton = toggle("underlineButton", tr("下划线"));
    static_cast<QFormLayout *>(frmTxt->layout())->addRow(toolTxtBar);
    // Text transparency runs from 10 to 100 percent, with pages of 10 and steps of 5.
    txtAlpha = slider("txtAlpha", 10, 100, 10, 5, frmTxt, percent);
    addSliderRow(frmTxt, tr("透明："), txtAlpha);
    // The list stays empty until FillFontList adds the fonts; a stored font missing from it is
    // inserted when shown.
    ComboFontName = new ElidingComboBox(widestFontName, frmTxt);
    ComboFontName->setObjectName(QStringLiteral("ComboFontName"));
    addRow(frmTxt, tr("字体："), ComboFontName);
    labFontColor = swatch("labFontColor", frmTxt);
    addRow(frmTxt, tr("颜色："), labFontColor);
    CombofontSize = list("CombofontSize", fontSizes, frmTxt);
    addRow(frmTxt, tr("大小："), CombofontSize);
    // Passing true means the ordinary text's box does not wrap.
    txtContent = contentBox("txtContent", true, frmTxt);
    addRow(frmTxt, tr("内容："), txtContent);
    // The scrolling text's content box shares the row; one of the two shows at a time.
    txtSfcontent = contentBox("txtSfcontent", false, frmTxt);
    txtSfcontent->setAccessibleName(tr("滚动内容"));
    // The row has no label, so the box gets its accessible name separately.
    static_cast<QFormLayout *>(frmTxt->layout())->addRow(txtSfcontent);
    // These slot rows are hidden unless the selected text has a slot; see fillTextSlot.
    txtSlotW = numberBox("txtSlotW", positionBoxLength, frmTxt);
    txtSlotW->setToolTip(tr("抽奖时文字排入的区域宽度"));
    addRow(frmTxt, tr("区域宽："), txtSlotW);
    txtSlotH = numberBox("txtSlotH", positionBoxLength, frmTxt);
    txtSlotH->setToolTip(tr("抽奖时文字排入的区域高度"));
    addRow(frmTxt, tr("区域高："), txtSlotH);
}

void DesignPanels::buildTextBackgroundPanel()
{
    frmTxtBg = addPanel(QStringLiteral("frmTxtBg"), tr("文字背景"));
    // Index 0 is the square kind and 1 the round one; storeBorderType maps them to box and round.
    comboTxtBgType = list("comboTxtBgType", {tr("方形边角"), tr("圆形边角")}, frmTxtBg);
    addRow(frmTxtBg, tr("边框类型："), comboTxtBgType);
    txtBgBorder = numberBox("txtBgBorder", borderBoxLength, frmTxtBg);
    // The box starts at 0, the same value storeBorder writes for an emptied box.
    txtBgBorder->setText(QStringLiteral("0"));
    addRow(frmTxtBg, tr("边框大小："), txtBgBorder);
    labTxtBgColor = swatch("labTxtBgColor", frmTxtBg);
    addRow(frmTxtBg, tr("边框颜色："), labTxtBgColor);
    // Border transparency may reach 0, unlike the text's transparency.
    txtBgAlpha = slider("txtBgAlpha", 0, 100, 10, 5, frmTxtBg, percent);
    addSliderRow(frmTxtBg, tr("边框透明："), txtBgAlpha);
}

void DesignPanels::buildPicturePanel()
{
    ifmImg = addPanel(QStringLiteral("ifmImg"), tr("图片设置"));
    imgAlpha = slider("imgAlpha", 10, 100, 10, 5, ifmImg, percent);
    addSliderRow(ifmImg, tr("图片透明："), imgAlpha);
    chkFilter = new QCheckBox(tr("启用图片倒影"), ifmImg);
    chkFilter->setObjectName(QStringLiteral("chkFilter"));
    static_cast<QFormLayout *>(ifmImg->layout())->addRow(chkFilter);
}

void DesignPanels::buildScrollPanel()
{
    frmScr = addPanel(QStringLiteral("frmScr"), tr("滚屏设置"));
    // This list uses the same index meaning as the text background's kind list.
    comboScrType = list("comboScrType", {tr("方形背景"), tr("圆角背景")}, frmScr);
    addRow(frmScr, tr("背景类型："), comboScrType);
    txtScrRound = numberBox("txtScrRound", borderBoxLength, frmScr);
    // The corner box is enabled only for the round kind, by fillTextPanel and by this list's
    // handler.
    txtScrRound->setText(QStringLiteral("0"));
    txtScrRound->setToolTip(tr("设置背景圆角弧度大小"));
    addRow(frmScr, tr("圆角大小："), txtScrRound);
    labScrBgColor = swatch("labScrBgColor", frmScr);
    addRow(frmScr, tr("背景颜色："), labScrBgColor);
    StxtBgAlpha = slider("StxtBgAlpha", 0, 100, 10, 5, frmScr, percent);
    addSliderRow(frmScr, tr("背景透明："), StxtBgAlpha);
    // Speed runs from 1 to 10 with no suffix, with page step 5 and single step 1.
    StxtV = slider("StxtV", 1, 10, 5, 1, frmScr);
    addSliderRow(frmScr, tr("滚动速度："), StxtV);
    // Only indexes 0 and 1 exist; fillTextPanel clamps the stored direction into that range.
    StxtDirection = list("StxtDirection", {tr("从右向左"), tr("从左向右")}, frmScr);
    addRow(frmScr, tr("滚动方向："), StxtDirection);
}
