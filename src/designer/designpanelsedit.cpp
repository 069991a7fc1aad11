// The property panels filled from the selected element's row, and every edit stored as a step.
#include "designer/designpanels.h"

#include "core/colorhex.h"
#include "core/designdocument.h"
#include "core/designelements.h"
#include "core/designrows.h"
#include "core/fontlist.h"
#include "core/payload.h"
#include "core/propertysteps.h"
#include "data/dberror.h"
#include "ui/clicklabel.h"
#include "ui/colorpicker.h"
#include "ui/dialogservice.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolBar>

namespace {

using Field = PropertySteps::Field;
using Kind = DesignElements::Kind;

// What a system text shows instead of its content, which the draw fills in.
const QString systemTextShown = QStringLiteral("系统变量$");

// Merge keys: repeated edits of one control merge into one undo step.
enum MergeKey { SliderMerge = 100, TypingMerge = 200 };

QString text(const DesignRows::Row &row, const char *column)
{
    return row.value(QString::fromLatin1(column)).toString();
}

int number(const DesignRows::Row &row, const char *column)
{
    return row.value(QString::fromLatin1(column)).toInt();
}

bool flag(const DesignRows::Row &row, const char *column)
{
    const QVariant v = row.value(QString::fromLatin1(column));
    return Payload::parseBool(v.toString().trimmed()) || v.toInt() != 0;
}

void showColor(ClickLabel *swatch, const QColor &color)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, color);
    swatch->setPalette(palette);
    swatch->setProperty("color", color);
    swatch->setAccessibleDescription(colorText(color));
}

// The equal entry, or the first entry when none is equal.
void SelectListEntry(QComboBox *list, const QString &entry)
{
    const int index = list->findText(entry);
    list->setCurrentIndex(index >= 0 ? index : 0);
}

// The stored size, also one the list does not offer (the shipped design uses such sizes):
// showing another size would misstate the text.
void showFontSize(QComboBox *list, int size)
{
    const QString entry = QString::number(size) + QStringLiteral("px");
    if (size > 0 && list->findText(entry) < 0) {
        int at = 0;
        while (at < list->count() && list->itemText(at).chopped(2).toInt() < size)
            ++at;
        list->insertItem(at, entry);
    }
    SelectListEntry(list, entry);
}

} // namespace

void DesignPanels::ShowPanelsForSelection(const QString &selectedName)
{
    m_name = selectedName.trimmed();
    const bool selected = !m_name.isEmpty();
    for (QGroupBox *panel : {frmTxt, frmTxtBg, ifmImg, frmScr})
        panel->hide();
    frm1->setEnabled(selected);
    chkIsVisible->setEnabled(selected);
    for (QLineEdit *box : {txtX, txtY, txtW, txtH}) {
        box->setEnabled(selected);
        if (!selected)
            box->clear();
    }
    if (!selected)
        return;
    switch (DesignElements::kindOf(m_name)) {
    case Kind::Text:
        frmTxt->show();
        txtContent->show();
        txtSfcontent->hide();
        frmTxtBg->show();
        FillTextPanel(false);
        break;
    case Kind::Picture:
        ifmImg->show();
        fillPicturePanel();
        break;
    case Kind::ScrollText:
        frmTxt->show();
        txtContent->hide();
        txtSfcontent->show();
        frmScr->show();
        FillTextPanel(true);
        break;
    case Kind::Toolbar:
        fillVisibility();
        break;
    case Kind::PrizeBox:
    case Kind::Other:
        break;
    }
}

void DesignPanels::FillGeneralPanel(int x, int y, int w, int h, const QString &name)
{
    const Kind kind = DesignElements::kindOf(name);
    const bool sized = kind == Kind::Picture || kind == Kind::ScrollText || kind == Kind::PrizeBox;
    txtW->setEnabled(sized);
    txtH->setEnabled(sized);
    txtW->setText(sized ? QString::number(w) : QString());
    txtH->setText(sized ? QString::number(h) : QString());
    if (kind == Kind::PrizeBox) {
        // The prize box always shows.
        chkIsVisible->setChecked(true);
        chkIsVisible->setEnabled(false);
    }
    txtX->setText(QString::number(x));
    txtY->setText(QString::number(y));
}

std::optional<DesignRows::Row> DesignPanels::selectedRow() const
{
    try {
        if (m_document)
            return DesignRows::read(m_document->workDb(), m_name);
    } catch (const DbError &) {
    }
    return std::nullopt;
}

void DesignPanels::FillTextPanel(bool scrolling)
{
    const std::optional<DesignRows::Row> row = selectedRow();
    if (!row) {
        showError(this, QStringLiteral("读取数据错误!"));
        return;
    }
    m_loading = true;
    const QSignalBlocker blockers[] = {
        QSignalBlocker(toolTxtBar), QSignalBlocker(txtAlpha), QSignalBlocker(ComboFontName),
        QSignalBlocker(CombofontSize), QSignalBlocker(txtContent), QSignalBlocker(txtSfcontent),
        QSignalBlocker(comboTxtBgType), QSignalBlocker(txtBgBorder), QSignalBlocker(txtBgAlpha),
        QSignalBlocker(comboScrType), QSignalBlocker(txtScrRound), QSignalBlocker(StxtBgAlpha),
        QSignalBlocker(StxtV), QSignalBlocker(StxtDirection)};
    for (QAction *a : {boldButton, italicButton, underlineButton})
        a->blockSignals(true);
    boldButton->setChecked(flag(*row, "fBold"));
    italicButton->setChecked(flag(*row, "fItalic"));
    underlineButton->setChecked(flag(*row, "fUnderline"));
    for (QAction *a : {boldButton, italicButton, underlineButton})
        a->blockSignals(false);
    txtAlpha->setValue(number(*row, "ObjAlpha"));
    const QString font = text(*row, "fFont");
    if (ComboFontName->findText(font) < 0 && !font.trimmed().isEmpty())
        ComboFontName->insertItem(0, font);
    SelectListEntry(ComboFontName, font);
    showColor(labFontColor, HexToColor(text(*row, "fColor")));
    showFontSize(CombofontSize, number(*row, "fSize"));
    const bool round = text(*row, "borderType").trimmed() == QLatin1String("round");
    const QColor background = HexToColor(text(*row, "bgColor"));
    if (scrolling) {
        txtSfcontent->setPlainText(text(*row, "fTxt"));
        comboScrType->setCurrentIndex(round ? 1 : 0);
        txtScrRound->setEnabled(round);
        txtScrRound->setText(QString::number(number(*row, "borderNum")));
        showColor(labScrBgColor, background);
        StxtBgAlpha->setValue(number(*row, "bgAlpha"));
        StxtV->setValue(number(*row, "SrcV"));
        StxtDirection->setCurrentIndex(std::clamp(number(*row, "ObjDirection"), 0, 1));
    } else {
        const bool system = DesignElements::isSystemName(m_name);
        txtContent->setPlainText(system ? systemTextShown : text(*row, "fTxt"));
        txtContent->setEnabled(!system);
        comboTxtBgType->setCurrentIndex(round ? 1 : 0);
        txtBgBorder->setText(QString::number(number(*row, "borderNum")));
        showColor(labTxtBgColor, background);
        txtBgAlpha->setValue(number(*row, "bgAlpha"));
    }
    chkIsVisible->setChecked(flag(*row, "isVisible"));
    m_loading = false;
}

void DesignPanels::fillPicturePanel()
{
    const std::optional<DesignRows::Row> row = selectedRow();
    if (!row) {
        showError(this, QStringLiteral("数据库中找不到图片数据!"));
        return;
    }
    const QSignalBlocker alpha(imgAlpha);
    const QSignalBlocker reflection(chkFilter);
    chkFilter->setChecked(text(*row, "isImgFilter").trimmed() != QLatin1String("false"));
    imgAlpha->setValue(number(*row, "ObjAlpha"));
    chkIsVisible->setChecked(flag(*row, "isVisible"));
}

void DesignPanels::fillVisibility()
{
    if (const auto row = selectedRow())
        chkIsVisible->setChecked(flag(*row, "isVisible"));
}

void DesignPanels::FillFontList()
{
    const QSignalBlocker blocker(ComboFontName);
    ComboFontName->clear();
    ComboFontName->addItems(chineseFontFamilies());
    ComboFontName->setCurrentIndex(0);
}

void DesignPanels::storeField(int field, const QVariant &value, int mergeKey)
{
    if (!m_document || m_name.isEmpty() || m_loading)
        return;
    PropertySteps::set(*m_document, m_name, Field(field), value, mergeKey);
}

void DesignPanels::storeNumber(QLineEdit *box, int field)
{
    bool ok = false;
    const int value = box->text().toInt(&ok);
    if (ok && box->isModified()) {
        box->setModified(false);
        storeField(field, value);
    }
}

void DesignPanels::storeColor(ClickLabel *swatch, int field)
{
    if (m_name.isEmpty())
        return;
    const auto chosen = PickColor(window(), swatch->property("color").value<QColor>());
    if (!chosen)
        return;
    showColor(swatch, *chosen);
    storeField(field, colorText(*chosen));
}

// Whichever way the slider moved (dragged, clicked, keys, wheel), its value is stored once
// the move ends; the steps of one slider merge into one undo step.
void DesignPanels::storeWhenMoved(QSlider *slider, int field)
{
    connect(slider, &QSlider::sliderReleased, this,
            [this, slider, field] { storeField(field, slider->value(), SliderMerge + field); });
    connect(slider, &QSlider::valueChanged, this, [this, slider, field](int value) {
        if (!slider->isSliderDown())
            storeField(field, value, SliderMerge + field);
    });
}

void DesignPanels::connectGeneralPanel()
{
    const std::pair<QLineEdit *, Field> boxes[] = {
        {txtX, Field::X}, {txtY, Field::Y}, {txtW, Field::W}, {txtH, Field::H}};
    for (const auto &[box, field] : boxes) {
        connect(box, &QLineEdit::editingFinished, this,
                [this, box = box, field = field] { storeNumber(box, int(field)); });
    }
    connect(chkIsVisible, &QCheckBox::clicked, this, [this](bool checked) {
        if (m_document && !m_name.isEmpty())
            PropertySteps::setVisible(*m_document, m_name, checked);
    });
}

void DesignPanels::connectTextPanels()
{
    const std::pair<QAction *, Field> styles[] = {
        {boldButton, Field::Bold}, {italicButton, Field::Italic}, {underlineButton, Field::Underline}};
    for (const auto &[button, field] : styles) {
        connect(button, &QAction::toggled, this,
                [this, field = field](bool on) { storeField(int(field), on); });
    }
    storeWhenMoved(txtAlpha, int(Field::Alpha));
    connect(ComboFontName, &QComboBox::textActivated, this,
            [this](const QString &font) { storeField(int(Field::FontName), font); });
    connect(labFontColor, &ClickLabel::clicked, this,
            [this] { storeColor(labFontColor, int(Field::FontColor)); });
    connect(CombofontSize, &QComboBox::textActivated, this, [this](QString size) {
        storeField(int(Field::FontSize), size.remove(QStringLiteral("px")).toInt());
    });
    connect(txtContent, &QPlainTextEdit::textChanged, this, [this] {
        if (m_document && !m_name.isEmpty() && !m_loading && txtContent->isEnabled())
            PropertySteps::setText(*m_document, m_name, txtContent->toPlainText(), false);
    });
    connect(txtSfcontent, &QPlainTextEdit::textChanged, this, [this] {
        if (m_document && !m_name.isEmpty() && !m_loading)
            PropertySteps::setText(*m_document, m_name, txtSfcontent->toPlainText(), true);
    });
    connect(comboTxtBgType, &QComboBox::activated, this, [this](int index) {
        storeField(int(Field::BorderType), index == 1 ? QStringLiteral("round") : QStringLiteral("box"));
    });
    connect(txtBgBorder, &QLineEdit::textEdited, this, [this](const QString &text) {
        // An emptied box means no border.
        if (text.isEmpty())
            txtBgBorder->setText(QStringLiteral("0"));
        storeField(int(Field::BorderNum), txtBgBorder->text().toInt(),
                   TypingMerge + int(Field::BorderNum));
    });
    connect(labTxtBgColor, &ClickLabel::clicked, this,
            [this] { storeColor(labTxtBgColor, int(Field::BgColor)); });
    storeWhenMoved(txtBgAlpha, int(Field::BgAlpha));
}

void DesignPanels::connectOtherPanels()
{
    storeWhenMoved(imgAlpha, int(Field::Alpha));
    connect(chkFilter, &QCheckBox::clicked, this, [this](bool on) {
        if (m_document && !m_name.isEmpty())
            PropertySteps::setReflection(*m_document, m_name, on);
    });
    connect(comboScrType, &QComboBox::activated, this, [this](int index) {
        txtScrRound->setEnabled(index == 1);
        storeField(int(Field::BorderType), index == 1 ? QStringLiteral("round") : QStringLiteral("box"));
    });
    connect(txtScrRound, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text.isEmpty())
            txtScrRound->setText(QStringLiteral("0"));
        storeField(int(Field::BorderNum), txtScrRound->text().toInt(),
                   TypingMerge + int(Field::BorderNum));
    });
    connect(labScrBgColor, &ClickLabel::clicked, this,
            [this] { storeColor(labScrBgColor, int(Field::BgColor)); });
    storeWhenMoved(StxtBgAlpha, int(Field::BgAlpha));
    storeWhenMoved(StxtV, int(Field::Speed));
    connect(StxtDirection, &QComboBox::activated, this,
            [this](int index) { storeField(int(Field::Direction), index); });
}
