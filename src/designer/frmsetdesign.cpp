/*
 * Builds the background-settings dialog, fills it from the BasicSet row in the document's working
 * database, and on "应用" hands a BackgroundChoice to applyBackground. The constructor builds both
 * group boxes, connects the handlers and only then calls load(), so the loaded values pass through
 * the same rules as the operator's edits. If reading fails, m_loaded stays false and exec()
 * returns Rejected without showing anything. Sizes are corrected when a box loses focus or Enter
 * is pressed, and again in choice(). m_pictureChosen tells a picture picked here, which must exist
 * on disk, from one kept from the stored design.
 */
#include "designer/frmsetdesign.h"

#include "core/design/basicset.h"
#include "core/design/colorhex.h"
#include "core/design/designdocument.h"
#include "core/design/twips.h"
#include "core/files/files.h"
#include "data/dberror.h"
#include "designer/picturechoice.h"
#include "movies/flashhost.h"
#include "ui/clicklabel.h"
#include "ui/colorpicker.h"
#include "ui/dialogservice.h"
#include "ui/modfunction.h"
#include "ui/session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// The preview area in screen pixels; the FlashHost inside it is placed in twips, so
// buildPictureFrame multiplies both by twipsPerPixel.
constexpr int pictureBoxWidth = 185;
constexpr int pictureBoxHeight = 147;
constexpr int swatchWidth = 60;
constexpr int bgSwatchHeight = 20;
constexpr int sizeBoxWidth = 50;
// Four digits are enough for largestSize (2048); together with the digits-only validator, a size
// box holds either empty text or a non-negative whole number.
constexpr int sizeDigits = 4;
// A size box limits width and height to 2048 at most, width to 80 at least and height to 60 at
// least; empty or unreadable text becomes 800 by 600.
constexpr int largestSize = 2048;
constexpr int smallestWidth = 80;
constexpr int smallestHeight = 60;
constexpr int defaultWidth = 800;
constexpr int defaultHeight = 600;
const QString defaultColor = QStringLiteral("0x000000");

// The size a box's text stands for: not a number gives the default, then the limits apply.
int correctedSize(const QString &text, int fallback, int smallest)
{
    // Worked cases: " 3000 " gives 2048, width "50" gives 80, height "05" gives 60, and "" fails
    // toInt and gives the fallback. The upper limit is applied first, then the lower one.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return fallback;
    return std::max(std::min(value, largestSize), smallest);
}

// Sets the object name and the accessible name and returns the same pointer, so a widget can be
// made, named and stored in one expression.
template <typename Widget>
Widget *named(Widget *widget, const QString &name, const QString &accessibleName)
{
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    return widget;
}

QComboBox *makeList(QWidget *parent, const QString &name, const QString &caption,
                    const QStringList &items)
{
    auto *list = named(new QComboBox(parent), name, caption);
    list->addItems(items);
    return list;
}

QLineEdit *makeSizeBox(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = named(new QLineEdit(parent), name, caption);
    box->setMaxLength(sizeDigits);
    // The validator is parented to the box, so it is destroyed with it; "[0-9]*" also accepts
    // empty text, which correctedSize later turns into the default.
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    box->setFixedWidth(sizeBoxWidth);
    selectAllOnFocus(box);
    return box;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = named(new QPushButton(caption, parent), name, caption);
    // Without auto-default, pressing Enter in a size box does not press a button just because that
    // button had focus earlier.
    button->setAutoDefault(false);
    return button;
}

QLabel *caption(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setAccessibleName(text);
    return label;
}

} // namespace

frmSetDesign::frmSetDesign(DesignDocument &doc, QWidget *parent) : QDialog(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("frmSetDesign"));
    setWindowTitle(tr("设置"));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    auto *main = new QVBoxLayout(this);
    // The layout fixes the dialog to its size hint, which matches the fixed-size window hint; the
    // operator cannot resize it.
    main->setSizeConstraint(QLayout::SetFixedSize);
    main->addWidget(buildBackgroundFrame());
    main->addWidget(buildPictureFrame());
    cmdSave = makeButton(this, QStringLiteral("cmdSave"), tr("应用"));
    cmdExit = makeButton(this, QStringLiteral("cmdExit"), tr("取消"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    main->addLayout(buttons);

    // These connections exist before load() runs, so load's setCurrentIndex on the mode list
    // already triggers applyTypeRule whenever the index actually changes.
    connect(comboBgType, &QComboBox::currentIndexChanged, this, &frmSetDesign::applyTypeRule);
    connect(labColor, &ClickLabel::clicked, this, &frmSetDesign::chooseColor);
    connect(txtSW, &QLineEdit::editingFinished, this, &frmSetDesign::correctWidth);
    connect(txtSH, &QLineEdit::editingFinished, this, &frmSetDesign::correctHeight);
    connect(cmdChang, &QPushButton::clicked, this, &frmSetDesign::choosePicture);
    connect(cmdDel, &QPushButton::clicked, this, &frmSetDesign::clearPicture);
    connect(cmdSave, &QPushButton::clicked, this, &frmSetDesign::save);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);

    // adjustSize runs after load so that centring uses the final size of the filled dialog.
    m_loaded = load();
    adjustSize();
    CenterOnMain(this);
}

QWidget *frmSetDesign::buildBackgroundFrame()
{
    const QString title = tr("背景设置");
    auto *frame = named(new QGroupBox(title, this), QStringLiteral("frmBgSet"), title);
    comboBgType = makeList(frame, QStringLiteral("comboBgType"), tr("背景模式"),
                           {tr("全屏显示"), tr("固定大小")});
    labColor = new ClickLabel(QStringLiteral("labColor"), QString(), frame);
    labColor->setAccessibleName(tr("背景颜色"));
    labColor->setFixedSize(swatchWidth, bgSwatchHeight);
    labColor->setCursor(Qt::PointingHandCursor);
    txtColor = named(new QLineEdit(frame), QStringLiteral("txtColor"), tr("颜色值"));
    // The hidden box holds the colour as text; choice() reads it and chooseColor starts the picker
    // from it, while the label only shows the swatch.
    txtColor->hide();
    txtSW = makeSizeBox(frame, QStringLiteral("txtSW"), tr("背景宽"));
    txtSH = makeSizeBox(frame, QStringLiteral("txtSH"), tr("背景高"));

    auto *grid = new QGridLayout(frame);
    grid->addWidget(caption(frame, tr("背景模式：")), 0, 0);
    grid->addWidget(comboBgType, 0, 1, 1, 2);
    grid->addWidget(caption(frame, tr("背景颜色：")), 1, 0);
    grid->addWidget(labColor, 1, 1);
    grid->addWidget(caption(frame, tr("背景宽：")), 2, 0);
    grid->addWidget(txtSW, 2, 1);
    grid->addWidget(caption(frame, tr("像素")), 2, 2);
    grid->addWidget(caption(frame, tr("背景高：")), 3, 0);
    grid->addWidget(txtSH, 3, 1);
    grid->addWidget(caption(frame, tr("像素")), 3, 2);
    // The empty stretching fourth column keeps the narrow boxes and the "像素" captions packed to
    // the left.
    grid->setColumnStretch(3, 1);
    return frame;
}

QWidget *frmSetDesign::buildPictureFrame()
{
    const QString title = tr("背景图片");
    auto *frame = named(new QGroupBox(title, this), QStringLiteral("frmBgImg"), title);
    bgPicBox = named(new QLabel(frame), QStringLiteral("bgPicBox"), tr("图片预览"));
    bgPicBox->setFixedSize(pictureBoxWidth, pictureBoxHeight);
    // The FlashHost is a child of the preview label and covers it from its top-left corner; it
    // shows the picture through its vbAddImg variable, which showPicture sets.
    bgImgBox = new FlashHost(bgPicBox, QStringLiteral("bgImgBox"));
    bgImgBox->Move(0, 0, pictureBoxWidth * twipsPerPixel, pictureBoxHeight * twipsPerPixel);
    bgImgBox->setMovie(session().AppPath + QStringLiteral("sys/") + MovieFiles::pictureView);
    comboBgPos = makeList(frame, QStringLiteral("comboBgPos"), tr("位置"),
                          {tr("左上角"), tr("左下角"), tr("居中"), tr("右上角"), tr("右下角")});
    comboBgView =
        makeList(frame, QStringLiteral("comboBgView"), tr("显示"), {tr("普通"), tr("拉伸")});
    cmdDel = makeButton(frame, QStringLiteral("cmdDel"), tr("清除"));
    cmdChang = makeButton(frame, QStringLiteral("cmdChang"), tr("选择.."));
    txtImg = named(new QLineEdit(frame), QStringLiteral("txtImg"), tr("图片文件"));
    txtImg->setReadOnly(true);
    // Hidden and read-only, this box holds the picture path that choice() reads; only
    // choosePicture, clearPicture and load change it.
    txtImg->hide();

    auto *grid = new QGridLayout;
    grid->addWidget(caption(frame, tr("位置：")), 0, 0);
    grid->addWidget(comboBgPos, 0, 1);
    grid->addWidget(caption(frame, tr("显示：")), 1, 0);
    grid->addWidget(comboBgView, 1, 1);
    // The stretching empty row pushes the clear and choose buttons to the bottom of the picture
    // frame.
    grid->setRowStretch(2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdDel);
    buttons->addWidget(cmdChang);
    grid->addLayout(buttons, 3, 0, 1, 2);
    auto *row = new QHBoxLayout(frame);
    row->addWidget(bgPicBox);
    row->addLayout(grid);
    return frame;
}

bool frmSetDesign::load()
{
    std::optional<BasicSet> stored;
    try {
        stored = BasicSet::read(m_doc.workDb());
    } catch (const DbError &e) {
        showError(parentWidget(), tr("读取背景设置错误!\n") + e.description());
        return false;
    }
    if (!stored) {
        // Without a row the size is the default one and not the operator's to change.
        comboBgType->setCurrentIndex(0);
        // Called directly because addItems already made index 0 current, so setCurrentIndex(0)
        // emits no currentIndexChanged and the rule would otherwise not run.
        applyTypeRule();
        setColor(defaultColor);
        txtSW->setText(QString::number(defaultWidth));
        txtSH->setText(QString::number(defaultHeight));
        txtSW->setEnabled(false);
        txtSH->setEnabled(false);
        showPicture(QString());
        return true;
    }
    const BasicSet::Background &b = stored->background;
    // Any stored type other than 1 is shown as full-screen. Choosing index 1 emits a signal that
    // already runs applyTypeRule; the direct call that follows repeats it with the same result.
    comboBgType->setCurrentIndex(b.type == 1 ? 1 : 0);
    applyTypeRule();
    setColor(b.color);
    txtSW->setText(QString::number(b.width));
    txtSH->setText(QString::number(b.height));
    // Stored values win over the mode's; one out of range keeps the mode's.
    if (b.picturePosition >= 0 && b.picturePosition < comboBgPos->count())
        comboBgPos->setCurrentIndex(b.picturePosition);
    if (b.pictureView >= 0 && b.pictureView < comboBgView->count())
        comboBgView->setCurrentIndex(b.pictureView);
    // A stored path outside Skin\Src is not shown, so applying never reads or backs it up.
    const QString picture =
        StoredPath::hostFile(session().AppPath, b.picture, StoredPath::Folder::SkinSrc);
    // A refused path gets a warning only if it was not blank; a blank stored path just means there
    // is no picture.
    if (picture.isEmpty() && !b.picture.trimmed().isEmpty())
        showWarning(parentWidget(),
                    StoredPath::refusedMessage(b.picture, StoredPath::Folder::SkinSrc));
    // m_pictureChosen stays false here, so a kept picture that is missing on disk does not block
    // "应用".
    showPicture(picture);
    return true;
}

int frmSetDesign::exec()
{
    // When load() failed, the error has already been shown and the dialog is never displayed.
    return m_loaded ? QDialog::exec() : int(QDialog::Rejected);
}

void frmSetDesign::applyTypeRule()
{
    // Full-screen (index 0) resets the position to its first entry (左上角) and the view to its
    // second (拉伸), then locks both lists; fixed size (index 1) keeps the current choices and
    // unlocks them.
    const bool fixedSize = comboBgType->currentIndex() == 1;
    if (!fixedSize) {
        comboBgPos->setCurrentIndex(0);
        comboBgView->setCurrentIndex(1);
    }
    comboBgPos->setEnabled(fixedSize);
    comboBgView->setEnabled(fixedSize);
}

void frmSetDesign::correctWidth()
{
    // Runs on editingFinished, that is on Enter or loss of focus; the text is replaced by the
    // corrected number, so "05" becomes "80".
    txtSW->setText(QString::number(correctedSize(txtSW->text(), defaultWidth, smallestWidth)));
}

void frmSetDesign::correctHeight()
{
    txtSH->setText(QString::number(correctedSize(txtSH->text(), defaultHeight, smallestHeight)));
}

void frmSetDesign::setColor(const QString &text)
{
    txtColor->setText(text);
    // HexToColor turns the stored text into a QColor, and name() gives the "#rrggbb" form the
    // style sheet needs.
    labColor->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;")
                                .arg(HexToColor(text).name()));
    labColor->setAccessibleDescription(text);
}

void frmSetDesign::chooseColor()
{
    // When the picker yields no value, such as when it is cancelled, the colour stays as it was.
    if (const auto chosen = PickColor(this, HexToColor(txtColor->text())))
        setColor(colorText(*chosen));
}

void frmSetDesign::showPicture(const QString &path)
{
    txtImg->setText(path);
    bgImgBox->SetVariable(QStringLiteral("vbAddImg"), path);
}

void frmSetDesign::choosePicture()
{
    const QString chosen = PictureChoice::choose(this, PictureChoice::Purpose::Background);
    if (chosen.isEmpty())
        return;
    showPicture(chosen);
    // Marks the path as the operator's own choice, so save() checks that the file still exists
    // before storing it.
    m_pictureChosen = true;
}

void frmSetDesign::clearPicture()
{
    showPicture(QString());
    // Resetting the flag means an empty picture never fails save()'s existence check.
    m_pictureChosen = false;
}

BackgroundChoice frmSetDesign::choice()
{
    // The sizes are corrected first because "应用" can be pressed while a size box still has focus
    // and its editingFinished has not fired yet. Without this, "3000" could be stored as it
    // stands, and empty text would give 0 from toInt.
    correctWidth();
    correctHeight();
    BackgroundChoice c;
    // Type, position and view are stored as raw list indices, so reordering the list items would
    // change what stored values mean.
    c.type = comboBgType->currentIndex();
    c.color = txtColor->text();
    c.width = txtSW->text().toInt();
    c.height = txtSH->text().toInt();
    c.picture = txtImg->text();
    c.position = comboBgPos->currentIndex();
    c.view = comboBgView->currentIndex();
    return c;
}

bool frmSetDesign::save()
{
    const BackgroundChoice c = choice();
    // A kept picture that has gone is dropped; one chosen just now is the operator's wish.
    if (m_pictureChosen && !FileExists(c.picture)) {
        showError(this, tr("找不到图片文件 \"%1\"，请重新选择图片。").arg(c.picture));
        return false;
    }
    try {
        // If applyBackground throws, the error is shown and the dialog stays open with the
        // operator's values so "应用" can be tried again.
        applyBackground(m_doc, c);
    } catch (const DbError &e) {
        showError(this, tr("保存背景设置时发生错误!\n") + e.description());
        return false;
    }
    // The dialog is accepted only after the values have been stored.
    accept();
    return true;
}
