#include "designer/designpanels.h"

#include "core/designelements.h"
#include "core/designlayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Four digits are enough for any place on a screen.
constexpr int numberBoxLength = 4;
// Room between two panels, in pixels (100 twips).
constexpr int panelSpacing = 100 / DesignLayout::twipsPerPixel;

} // namespace

DesignPanels::DesignPanels(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DesignPanels"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(panelSpacing);

    frm1 = addPanel(QStringLiteral("frm1"), QStringLiteral("通用设置"));
    auto *grid = new QGridLayout(frm1);
    txtX = addNumberBox(QStringLiteral("txtX"), QStringLiteral("X坐标："), 0);
    txtY = addNumberBox(QStringLiteral("txtY"), QStringLiteral("Y坐标："), 1);
    txtW = addNumberBox(QStringLiteral("txtW"), QStringLiteral("宽度："), 2);
    txtH = addNumberBox(QStringLiteral("txtH"), QStringLiteral("高度："), 3);
    chkIsVisible = new QCheckBox(QStringLiteral("抽奖时是否显示"), frm1);
    chkIsVisible->setObjectName(QStringLiteral("chkIsVisible"));
    chkIsVisible->setToolTip(QStringLiteral("设置对象在抽奖界面上是否显示"));
    chkIsVisible->setChecked(true);
    grid->addWidget(chkIsVisible, 4, 0, 1, 2);

    frmTxt = addPanel(QStringLiteral("frmTxt"), QStringLiteral("字体设置"));
    frmTxtBg = addPanel(QStringLiteral("frmTxtBg"), QStringLiteral("文字背景"));
    ifmImg = addPanel(QStringLiteral("ifmImg"), QStringLiteral("图片设置"));
    frmScr = addPanel(QStringLiteral("frmScr"), QStringLiteral("滚屏设置"));
    column->addStretch(1);
    setFixedWidth(panelWidthTwips / DesignLayout::twipsPerPixel);
    ShowPanelsForSelection(QString());
}

QGroupBox *DesignPanels::addPanel(const QString &name, const QString &title)
{
    auto *panel = new QGroupBox(title, this);
    panel->setObjectName(name);
    panel->setAccessibleName(title);
    static_cast<QVBoxLayout *>(layout())->addWidget(panel);
    return panel;
}

QLineEdit *DesignPanels::addNumberBox(const QString &name, const QString &label, int row)
{
    auto *grid = static_cast<QGridLayout *>(frm1->layout());
    auto *caption = new QLabel(label, frm1);
    auto *box = new QLineEdit(frm1);
    box->setObjectName(name);
    box->setAccessibleName(label.chopped(1));
    box->setMaxLength(numberBoxLength);
    // Values come from the canvas for now; typing them in comes with the panels' editing.
    box->setReadOnly(true);
    caption->setBuddy(box);
    grid->addWidget(caption, row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

void DesignPanels::ShowPanelsForSelection(const QString &selectedName)
{
    const bool selected = !selectedName.trimmed().isEmpty();
    for (QGroupBox *panel : {frmTxt, frmTxtBg, ifmImg, frmScr})
        panel->hide();
    frm1->setEnabled(selected);
    for (QLineEdit *box : {txtX, txtY, txtW, txtH}) {
        box->setEnabled(selected);
        if (!selected)
            box->clear();
    }
    chkIsVisible->setEnabled(false);
}

void DesignPanels::FillGeneralPanel(int x, int y, int w, int h, const QString &name)
{
    using DesignElements::Kind;
    const Kind kind = DesignElements::kindOf(name);
    const bool sized = kind == Kind::Picture || kind == Kind::ScrollText || kind == Kind::PrizeBox;
    txtW->setEnabled(sized);
    txtH->setEnabled(sized);
    txtW->setText(sized ? QString::number(w) : QString());
    txtH->setText(sized ? QString::number(h) : QString());
    if (kind == Kind::PrizeBox)
        chkIsVisible->setChecked(true);
    txtX->setText(QString::number(x));
    txtY->setText(QString::number(y));
}
