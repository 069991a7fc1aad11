// The property panels filled from the selected element's row, and every edit stored as a step.
#include "designer/designpanels.h"

#include "core/design/colorhex.h"
#include "core/design/designdocument.h"
#include "core/design/designelements.h"
#include "core/design/designlayout.h"
#include "core/design/designrows.h"
#include "core/design/fontlist.h"
#include "core/design/propertysteps.h"
#include "core/payload/payload.h"
#include "data/dberror.h"
#include "ui/clicklabel.h"
#include "ui/colorpicker.h"
#include "ui/dialogservice.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolBar>

#include <algorithm>
#include <functional>

namespace
{

using Kind = DesignElements::Kind;

// What a system text shows instead of its content, which the draw fills in.
QString systemTextShown()
{
    // This is shown in place of a system text's content. The box is then disabled, so this text is
    // never stored.
    return DesignPanels::tr("系统变量$");
}

// Merge keys: repeated edits of one control merge into one undo step.
enum MergeKey { SliderMerge = 100, TypingMerge = 200 };

// These are column lookups by name; the three helpers differ only in how they convert the value.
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
    // True for a text that Payload::parseBool accepts, or for any value whose integer form is
    // nonzero.
    return Payload::parseBool(v.toString().trimmed()) || v.toInt() != 0;
}

void showColor(ClickLabel *swatch, const QColor &color)
{
    // The swatch fills its background from the palette's window role.
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, color);
    swatch->setPalette(palette);
    // The colour is kept on the swatch so storeColor can open the picker at the current colour.
    swatch->setProperty("color", color);
    // Screen readers get the colour as text.
    swatch->setAccessibleDescription(colorText(color));
}

// setText does not emit textEdited, so filling a border box never triggers storeBorder. It also
// clears the modified flag that storeNumber checks.
void showText(QLineEdit *box, const QString &text)
{
    // Setting the same text again would move the cursor of a box being typed into.
    if (box->text() != text)
        box->setText(text);
}

void showChecked(QCheckBox *box, bool checked)
{
    // Signals are blocked so that a programmatic check does not look like the user's change.
    const QSignalBlocker blocker(box);
    box->setChecked(checked);
}

// The equal entry, or the first entry when none is equal.
void SelectListEntry(QComboBox *list, const QString &entry)
{
    const int index = list->findText(entry);
    // A findText miss gives -1, which falls back to index 0.
    list->setCurrentIndex(index >= 0 ? index : 0);
}

// The stored size, also one the list does not offer (the shipped design uses such sizes):
// showing another size would misstate the text.
void showFontSize(QComboBox *list, int size)
{
    // Example: size 25 with the shipped list walks past 10px through 24px and stops at 30px, index
    // 6. It inserts 25px there, keeping the list ascending. A size of 0 or less is not inserted,
    // so the first entry is shown.
    const QString entry = QString::number(size) + QStringLiteral("px");
    if (size > 0 && list->findText(entry) < 0) {
        int at = 0;
        // chopped(2) drops the px suffix so the numbers can be compared.
        while (at < list->count() && list->itemText(at).chopped(2).toInt() < size)
            ++at;
        list->insertItem(at, entry);
    }
    SelectListEntry(list, entry);
}

} // namespace

void DesignPanels::setDocument(DesignDocument *document)
{
    // Old connections go first, so a replaced document no longer refreshes these panels.
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (document) {
        connect(document, &DesignDocument::selectionChanged, this, &DesignPanels::showSelection);
        // A change to some other element is filtered out in showElementIfSelected.
        connect(document, &DesignDocument::elementChanged, this,
                &DesignPanels::showElementIfSelected);
        connect(document, &DesignDocument::allElementsChanged, this, &DesignPanels::showSelection);
    }
    showSelection();
}

QString DesignPanels::selectedName() const
{
    return m_document ? m_document->selectedName() : QString();
}

void DesignPanels::showElementIfSelected(const QString &name)
{
    if (!name.isEmpty() && name == selectedName())
        showSelection();
}

void DesignPanels::showSelection()
{
    const QString name = selectedName();
    const bool selected = !name.isEmpty();
    const Kind kind = selected ? DesignElements::kindOf(name) : Kind::Other;
    // Panels already shown stay as they are, so a box being typed into keeps the focus.
    const bool isText = selected && kind == Kind::Text;
    const bool isScrolling = selected && kind == Kind::ScrollText;
    // Ordinary text shows the text and text background panels, scrolling text shows the text and
    // scroll panels, and a picture shows the picture panel. Other kinds get only the general
    // panel.
    frmTxt->setVisible(isText || isScrolling);
    txtContent->setVisible(isText);
    txtSfcontent->setVisible(isScrolling);
    frmTxtBg->setVisible(isText);
    ifmImg->setVisible(selected && kind == Kind::Picture);
    frmScr->setVisible(isScrolling);
    frm1->setEnabled(selected);
    // The box is re-enabled on every refresh; fillGeneralPanel disables it again for the prize
    // box.
    chkIsVisible->setEnabled(selected);
    for (QLineEdit *box : {txtX, txtY, txtW, txtH}) {
        box->setEnabled(selected);
        // With nothing selected, the position boxes are emptied as well as disabled.
        if (!selected)
            box->clear();
    }
    if (!selected)
        return;
    std::optional<DesignRows::Row> row;
    // On a read error the panels keep their earlier values behind the message.
    try {
        row = selectedRow();
    } catch (const DbError &e) {
        showDbError(this, tr("读取数据错误!"), e);
        return;
    }
    if (!row) {
        // With no row, texts and pictures report it; other kinds stay unfilled without a message.
        if (isText || isScrolling)
            showError(this, tr("读取数据错误!"));
        else if (kind == Kind::Picture)
            showError(this, tr("数据库中找不到图片数据!"));
        return;
    }
    // m_loading makes storeField and storeText ignore anything the filling sets off, on top of the
    // signal blockers in the fill methods.
    m_loading = true;
    fillGeneralPanel(*row);
    if (isText || isScrolling)
        fillTextPanel(*row, isScrolling);
    else if (kind == Kind::Picture)
        fillPicturePanel(*row);
    else if (kind == Kind::Toolbar)
        showChecked(chkIsVisible, flag(*row, "isVisible"));
    m_loading = false;
}

void DesignPanels::fillGeneralPanel(const DesignRows::Row &row)
{
    const Kind kind = DesignElements::kindOf(selectedName());
    // Only pictures, scrolling texts and the prize box have an editable size; the others show
    // empty, disabled size boxes.
    const bool sized = kind == Kind::Picture || kind == Kind::ScrollText || kind == Kind::PrizeBox;
    txtW->setEnabled(sized);
    txtH->setEnabled(sized);
    showText(txtW, sized ? QString::number(number(row, "ObjW")) : QString());
    showText(txtH, sized ? QString::number(number(row, "ObjH")) : QString());
    if (kind == Kind::PrizeBox) {
        // The prize box always shows.
        showChecked(chkIsVisible, true);
        chkIsVisible->setEnabled(false);
    }
    showText(txtX, QString::number(number(row, "ObjX")));
    showText(txtY, QString::number(number(row, "ObjY")));
}

std::optional<DesignRows::Row> DesignPanels::selectedRow() const
{
    if (!m_document)
        return std::nullopt;
    return DesignRows::read(m_document->workDb(), selectedName());
}

void DesignPanels::fillTextPanel(const DesignRows::Row &row, bool scrolling)
{
    // Every text control is silenced while it is filled. The style actions are blocked one by one
    // below, since blocking the toolbar does not block the actions in it.
    const QSignalBlocker blockers[] = {
        QSignalBlocker(toolTxtBar),     QSignalBlocker(txtAlpha),     QSignalBlocker(ComboFontName),
        QSignalBlocker(CombofontSize),  QSignalBlocker(txtContent),   QSignalBlocker(txtSfcontent),
        QSignalBlocker(comboTxtBgType), QSignalBlocker(txtBgBorder),  QSignalBlocker(txtBgAlpha),
        QSignalBlocker(comboScrType),   QSignalBlocker(txtScrRound),  QSignalBlocker(StxtBgAlpha),
        QSignalBlocker(StxtV),          QSignalBlocker(StxtDirection)};
    const std::pair<QAction *, const char *> styles[] = {
        {boldButton, "fBold"}, {italicButton, "fItalic"}, {underlineButton, "fUnderline"}};
    for (const auto &[button, column] : styles) {
        const QSignalBlocker blocker(button);
        button->setChecked(flag(row, column));
    }
    txtAlpha->setValue(number(row, "ObjAlpha"));
    const QString font = text(row, "fFont");
    // A stored font that is not in the list is added at the top so it can be shown; a blank font
    // falls back to the first entry.
    if (ComboFontName->findText(font) < 0 && !font.trimmed().isEmpty())
        ComboFontName->insertItem(0, font);
    SelectListEntry(ComboFontName, font);
    showColor(labFontColor, HexToColor(text(row, "fColor")));
    showFontSize(CombofontSize, number(row, "fSize"));
    // Only the text round, trimmed, means round corners; anything else is the box kind.
    const bool round = text(row, "borderType").trimmed() == QLatin1String("round");
    const QColor background = HexToColor(text(row, "bgColor"));
    const bool system = !scrolling && DesignElements::isSystemName(selectedName());
    QPlainTextEdit *content = scrolling ? txtSfcontent : txtContent;
    // The box's text is compared through PropertySteps::storedText, so a box that would store the
    // same value as the row is not reset while someone types into it.
    const QString stored = system ? systemTextShown() : text(row, "fTxt");
    // A box that already holds what is stored is left alone: typing goes on where it was.
    if ((system ? content->toPlainText()
                : PropertySteps::storedText(content->toPlainText(), scrolling)) != stored)
        content->setPlainText(stored);
    if (scrolling) {
        comboScrType->setCurrentIndex(round ? 1 : 0);
        // The corner size applies only to round backgrounds.
        txtScrRound->setEnabled(round);
        showText(txtScrRound, QString::number(number(row, "borderNum")));
        showColor(labScrBgColor, background);
        StxtBgAlpha->setValue(number(row, "bgAlpha"));
        StxtV->setValue(number(row, "SrcV"));
        // Example: a stored direction of 5 shows as index 1, and -1 shows as index 0.
        StxtDirection->setCurrentIndex(std::clamp(number(row, "ObjDirection"), 0, 1));
    } else {
        // A system text's content comes from the draw, so its box is locked; storeText skips
        // disabled boxes.
        txtContent->setEnabled(!system);
        comboTxtBgType->setCurrentIndex(round ? 1 : 0);
        showText(txtBgBorder, QString::number(number(row, "borderNum")));
        showColor(labTxtBgColor, background);
        txtBgAlpha->setValue(number(row, "bgAlpha"));
    }
    fillTextSlot(row, scrolling);
    showChecked(chkIsVisible, flag(row, "isVisible"));
}

// Only the prize's name and message have a slot; the other texts size themselves.
void DesignPanels::fillTextSlot(const DesignRows::Row &row, bool scrolling)
{
    const QSize slot = scrolling ? QSize()
                                 : DesignElements::textSlot(selectedName(), number(row, "ObjW"),
                                                            number(row, "ObjH"));
    auto *form = static_cast<QFormLayout *>(frmTxt->layout());
    // QSize() and any zero-sized slot count as empty and hide both rows.
    form->setRowVisible(txtSlotW, !slot.isEmpty());
    form->setRowVisible(txtSlotH, !slot.isEmpty());
    showText(txtSlotW, slot.isEmpty() ? QString() : QString::number(slot.width()));
    showText(txtSlotH, slot.isEmpty() ? QString() : QString::number(slot.height()));
}

void DesignPanels::fillPicturePanel(const DesignRows::Row &row)
{
    // Blocked because imgAlpha's valueChanged would otherwise store the value just read.
    const QSignalBlocker alpha(imgAlpha);
    // The reflection box is checked for every stored text except false, after trimming.
    showChecked(chkFilter, text(row, "isImgFilter").trimmed() != QLatin1String("false"));
    imgAlpha->setValue(number(row, "ObjAlpha"));
    showChecked(chkIsVisible, flag(row, "isVisible"));
}

void DesignPanels::FillFontList()
{
    const QSignalBlocker blocker(ComboFontName);
    // Blocked so that clearing and refilling does not report index changes.
    ComboFontName->clear();
    ComboFontName->addItems(chineseFontFamilies());
    ComboFontName->setCurrentIndex(0);
    // The column is as wide as its widest panel with the fonts of this machine, hidden ones too.
    int widest = panelWidthTwips / twipsPerPixel;
    for (const QWidget *panel : {frm1, frmTxt, frmTxtBg, ifmImg, frmScr})
        widest = std::max(widest, panel->minimumSizeHint().width());
    setMinimumWidth(widest);
}

void DesignPanels::storeField(Field field, const QVariant &value, int mergeKey)
{
    // While filling is in progress, the value came from the row, not from the user.
    if (m_loading)
        return;
    edit([&](DesignDocument &doc, const QString &name) {
        PropertySteps::set(doc, name, field, value, mergeKey);
    });
}

void DesignPanels::edit(const std::function<void(DesignDocument &, const QString &)> &change)
{
    // The name is read once, so the change applies to the element that was selected when the edit
    // began.
    const QString name = selectedName();
    if (!m_document || name.isEmpty())
        return;
    try {
        // PropertySteps makes the document step; a DbError means nothing was stored.
        change(*m_document, name);
    } catch (const DbError &e) {
        // The row could not be read: nothing was changed.
        showError(this, tr("保存修改失败: ") + e.description());
        return;
    }
    // A value the row refused leaves the control showing what is stored, not what was asked.
    showSelection();
}

void DesignPanels::storeNumber(QLineEdit *box, Field field)
{
    bool ok = false;
    const int value = box->text().toInt(&ok);
    // Only a parseable number the user changed is stored, so an empty box stores nothing. Clearing
    // the flag keeps a later editingFinished, such as focus leaving after Enter, from storing the
    // same value twice.
    if (ok && box->isModified()) {
        box->setModified(false);
        storeField(field, value);
    }
}

void DesignPanels::storeColor(ClickLabel *swatch, Field field)
{
    if (selectedName().isEmpty())
        return;
    // The picker starts at the swatch's colour; a cancelled pick leaves everything as it was.
    const auto chosen = PickColor(window(), swatch->property("color").value<QColor>());
    if (!chosen)
        return;
    showColor(swatch, *chosen);
    // The colour is shown first and then stored; the refresh in edit then shows what the row kept.
    storeField(field, colorText(*chosen));
}

// Whichever way the slider moved (dragged, clicked, keys, wheel), its value is stored once
// the move ends; the steps of one slider merge into one undo step.
void DesignPanels::storeWhenMoved(QSlider *slider, Field field)
{
    // The key is SliderMerge plus the field's number, the same for every move of this slider.
    const int mergeKey = SliderMerge + int(field);
    connect(slider, &QSlider::sliderReleased, this,
            [this, slider, field, mergeKey] { storeField(field, slider->value(), mergeKey); });
    connect(slider, &QSlider::valueChanged, this, [this, slider, field, mergeKey](int value) {
        // During a drag each value is skipped and sliderReleased stores the last one, while
        // clicks, keys and the wheel store each change. Example: dragging from 50 to 80 stores 80
        // once.
        if (!slider->isSliderDown())
            storeField(field, value, mergeKey);
    });
}

void DesignPanels::storeText(QPlainTextEdit *box, bool scrolling)
{
    // textChanged fires on each keystroke and on setPlainText; loading and disabled (system) boxes
    // are skipped.
    if (m_loading || !box->isEnabled())
        return;
    edit([&](DesignDocument &doc, const QString &name) {
        PropertySteps::setText(doc, name, box->toPlainText(), scrolling);
    });
}

// An emptied border box means no border.
void DesignPanels::storeBorder(QLineEdit *box)
{
    // textEdited comes only from typing, so this never runs while the panel is being filled.
    if (box->text().isEmpty())
        box->setText(QStringLiteral("0"));
    // Example: typing 1 then 2 stores 1 and then 12, both under the same merge key.
    storeField(Field::BorderNum, box->text().toInt(), TypingMerge + int(Field::BorderNum));
}

void DesignPanels::storeBorderType(int index)
{
    // Index 1 means round; every other index means box.
    storeField(Field::BorderType, index == 1 ? QStringLiteral("round") : QStringLiteral("box"));
}

void DesignPanels::connectGeneralPanel()
{
    // The slot boxes store into the element's width and height fields.
    const std::pair<QLineEdit *, Field> boxes[] = {{txtX, Field::X},     {txtY, Field::Y},
                                                   {txtW, Field::W},     {txtH, Field::H},
                                                   {txtSlotW, Field::W}, {txtSlotH, Field::H}};
    for (const auto &[box, field] : boxes) {
        // Init-captures copy the structured bindings, which a lambda cannot capture directly
        // before C++20. editingFinished fires on Enter and on focus loss.
        connect(box, &QLineEdit::editingFinished, this,
                [this, box = box, field = field] { storeNumber(box, field); });
    }
    // clicked comes only from the user, so showChecked's programmatic changes store nothing.
    connect(chkIsVisible, &QCheckBox::clicked, this, [this](bool checked) {
        edit([checked](DesignDocument &doc, const QString &name) {
            PropertySteps::setVisible(doc, name, checked);
        });
    });
}

void DesignPanels::connectTextPanels()
{
    const std::pair<QAction *, Field> styles[] = {{boldButton, Field::Bold},
                                                  {italicButton, Field::Italic},
                                                  {underlineButton, Field::Underline}};
    for (const auto &[button, field] : styles) {
        // toggled also fires on setChecked, which fillTextPanel blocks per action.
        connect(button, &QAction::toggled, this,
                [this, field = field](bool on) { storeField(field, on); });
    }
    storeWhenMoved(txtAlpha, Field::Alpha);
    // textActivated comes only from the user's choice, not from filling the list.
    connect(ComboFontName, &QComboBox::textActivated, this,
            [this](const QString &font) { storeField(Field::FontName, font); });
    connect(labFontColor, &ClickLabel::clicked, this,
            [this] { storeColor(labFontColor, Field::FontColor); });
    connect(CombofontSize, &QComboBox::textActivated, this, [this](QString size) {
        // The entry's text without px is stored; for example, 24px stores 24.
        storeField(Field::FontSize, size.remove(QStringLiteral("px")).toInt());
    });
    connect(txtContent, &QPlainTextEdit::textChanged, this,
            [this] { storeText(txtContent, false); });
    connect(txtSfcontent, &QPlainTextEdit::textChanged, this,
            [this] { storeText(txtSfcontent, true); });
    // activated rather than currentIndexChanged, so only the user's choice is stored.
    connect(comboTxtBgType, &QComboBox::activated, this, &DesignPanels::storeBorderType);
    connect(txtBgBorder, &QLineEdit::textEdited, this, [this] { storeBorder(txtBgBorder); });
    connect(labTxtBgColor, &ClickLabel::clicked, this,
            [this] { storeColor(labTxtBgColor, Field::BgColor); });
    storeWhenMoved(txtBgAlpha, Field::BgAlpha);
}

void DesignPanels::connectOtherPanels()
{
    // The picture's transparency writes the same Alpha field as the text's; only one of the two
    // panels shows at a time.
    storeWhenMoved(imgAlpha, Field::Alpha);
    connect(chkFilter, &QCheckBox::clicked, this, [this](bool on) {
        edit([on](DesignDocument &doc, const QString &name) {
            PropertySteps::setReflection(doc, name, on);
        });
    });
    connect(comboScrType, &QComboBox::activated, this, [this](int index) {
        // The corner box follows the kind at once, before the store refreshes the panels.
        txtScrRound->setEnabled(index == 1);
        storeBorderType(index);
    });
    connect(txtScrRound, &QLineEdit::textEdited, this, [this] { storeBorder(txtScrRound); });
    connect(labScrBgColor, &ClickLabel::clicked, this,
            [this] { storeColor(labScrBgColor, Field::BgColor); });
    storeWhenMoved(StxtBgAlpha, Field::BgAlpha);
    storeWhenMoved(StxtV, Field::Speed);
    connect(StxtDirection, &QComboBox::activated, this,
            [this](int index) { storeField(Field::Direction, index); });
}
