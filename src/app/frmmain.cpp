/*
 * Builds the frameless launcher window. The constructor makes the centre, bottom strip, title band
 * and menu, sets the contacts, renders every picture for the current device pixel ratio, then adds
 * edge resizing and the start-up look. Placements are given in twips and turned into pixels
 * through MainGeometry. m_renderedRatio stays 0 until the first render, and setContacts checks it
 * so it only places the bottom labels once pictures exist.
 */
#include "app/frmmain.h"

#include "app/glyphs.h"
#include "app/languagedialog.h"
#include "app/launcherart.h"
#include "app/mainwindowart.h"
#include "app/mainwindowgeometry.h"
#include "core/store/storesettings.h"
#include "ui/clicklabel.h"
#include "ui/dialogservice.h"
#include "ui/picturebutton.h"
#include "ui/uifont.h"
#include "ui/widgetaccessible.h"
#include "ui/windowedges.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QUrl>

using namespace MainGeometry;
using MainRules::Entry;

namespace
{

// These indices select slots of m_caption and m_captionShown, which hold five entries each.
const int captionIndices[] = {MainRules::captionMinimise, MainRules::captionMaximise,
                              MainRules::captionClose, MainRules::captionHelp};

// The texts are kept untranslated and marked for the "frmMain" context, so every tr() call at use
// translates them anew.
struct Launcher

{
    const char *title;
    const char *subtitle;
};
// Array order is the launcher index i passed to launcherPlacement, launcherEntry and the launcher
// pictures.
const Launcher launchers[3] = {
    {QT_TRANSLATE_NOOP("frmMain", "1.奖项设置"),
     QT_TRANSLATE_NOOP("frmMain", "设置奖品内容、中奖概率")},
    {QT_TRANSLATE_NOOP("frmMain", "2.界面设置"),
     QT_TRANSLATE_NOOP("frmMain", "设置界面背景、界面风格")},
    {QT_TRANSLATE_NOOP("frmMain", "3.开始抽奖"), QT_TRANSLATE_NOOP("frmMain", "点击开始抽奖活动")},
};

QWidget *panel(const QString &name, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(name);
    return widget;
}

} // namespace

// Without autoFillBackground, a child widget would not paint its Window colour and the parent
// would show through.
void frmMain::fill(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

// A step whose size came out negative is skipped, as with a window shrunk to nothing.
void frmMain::place(QWidget *widget, const MainGeometry::TwipRect &r)
{
    if (r.applicable())
        widget->setGeometry(r.toPixels());
}

// m_gate is built from m_windows, not windows, because windows has already been moved. This relies
// on m_windows being declared before m_gate.
frmMain::frmMain(AppWindows windows, QWidget *parent)
    : QWidget(parent), m_windows(std::move(windows)), m_gate(promptGate(m_windows.passwordPrompt))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(tr("Tamsu商场抽奖"));
    setWindowIcon(MainWindowArt::windowIcon());
    // There is no system frame, so dragging, the caption buttons and resizing come from the title
    // band and WindowEdges.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinMaxButtonsHint);
    setMinimumSize(MainGeometry::toPixels(MainGeometry::minimumWidth),
                   MainGeometry::toPixels(MainGeometry::minimumHeight));
    fill(this, MainWindowArt::formWhite);

    buildCentre();
    buildBottomStrip();
    buildTitleBand();
    buildMenu();
    // The bottom strip must exist first, since setContacts fills its labels. It runs before the
    // first render, so m_renderedRatio is still 0 and label placement waits for renderPictures.
    setContacts(MakerInfo::read(MakerInfo::distributorFile(QCoreApplication::applicationDirPath()),
                                MakerInfo::userFile()));
    renderPictures();
    new WindowEdges(this);
    applyStartupLook();
}

void frmMain::buildTitleBand()
{
    m_titleBand = panel(QStringLiteral("picBoxTitle"), this);
    fill(m_titleBand, MainWindowArt::titleRed);
    // Slots 1 to 3 of m_logo are used; slot 0 stays null.
    for (int i = 1; i <= 3; ++i) {
        m_logo[i] =
            new PictureButton(QStringLiteral("imgLogo%1").arg(i), windowTitle(), m_titleBand);
        // A press records the button, the global point and the window's position. moveTarget is
        // told whether the window is in normal state, and when it gives no position the window
        // stays where it is.
        connect(m_logo[i], &PictureButton::pressed, this,
                [this](Qt::MouseButton b, QPoint, QPoint at) { m_drag.press(b, at, pos()); });
        connect(m_logo[i], &PictureButton::moved, this,
                [this](Qt::MouseButtons, QPoint, QPoint at) {
                    if (const auto target = m_drag.moveTarget(at, isNormalState()))
                        move(*target);
                });
        connect(m_logo[i], &PictureButton::released, this, [this] { m_drag.release(); });
        connect(m_logo[i], &PictureButton::doubleClicked, this, &frmMain::toggleMaximised);
        m_logo[i]->setAccessibleRole(QAccessible::Graphic);
    }
    // The middle piece is rendered only 32 px wide and stretched to fill the space between the end
    // pieces.
    m_logo[2]->setStretch(true);
    m_logo[3]->raise();

    for (int index : captionIndices) {
        auto *button = new PictureButton(QStringLiteral("imgC%1").arg(index), {}, m_titleBand);
        m_caption[index] = button;
        // Pressing shows the pressed picture and releasing shows the normal one. showCaption does
        // nothing when the picture would not change.
        connect(button, &PictureButton::pressed, this, [this, index] { showCaption(index, true); });
        connect(button, &PictureButton::released, this,
                [this, index] { showCaption(index, false); });
        connect(button, &PictureButton::clicked, this, [this, index] { captionClicked(index); });
    }
    m_caption[MainRules::captionHelp]->setCursor(Qt::PointingHandCursor);
}

void frmMain::buildCentre()
{
    m_main = panel(QStringLiteral("picMain"), this);
    m_boxMain =
        new PictureButton(QStringLiteral("picBoxMain"), LauncherArt::welcomeHeading(), m_main);
    m_boxMain->setAccessibleRole(QAccessible::Grouping);
    m_icoFrm = new PictureButton(QStringLiteral("picIcoFrm"), {}, m_boxMain);
    m_icoFrm->setAccessibleRole(QAccessible::Pane);
    for (int i = 0; i < 3; ++i) {
        auto *button =
            new PictureButton(QStringLiteral("imgLabs%1").arg(i), tr(launchers[i].title), m_icoFrm);
        button->setAccessibleDescription(tr(launchers[i].subtitle));
        button->setCursor(Qt::PointingHandCursor);
        // Each launcher has two placements. A left press moves it to the pressed one and the
        // release moves it back, which gives the press its look; other buttons leave it alone.
        place(button, launcherPlacement(i, false));
        m_launchers[i] = button;
        connect(button, &PictureButton::pressed, this, [button, i](Qt::MouseButton b) {
            if (b == Qt::LeftButton)
                place(button, launcherPlacement(i, true));
        });
        connect(button, &PictureButton::released, this, [button, i](Qt::MouseButton b) {
            if (b == Qt::LeftButton)
                place(button, launcherPlacement(i, false));
        });
        connect(button, &PictureButton::clicked, this,
                [this, i] { open(MainRules::launcherEntry(i)); });
    }
}

void frmMain::buildBottomStrip()
{
    m_contect = panel(QStringLiteral("picContect"), this);
    m_line2 = panel(QStringLiteral("bLine2"), m_contect);
    m_line1 = panel(QStringLiteral("bLine1"), m_contect);
    fill(m_line2, MainWindowArt::lineRose);
    fill(m_line1, Qt::white);
    setWidgetRole(m_line2, QAccessible::Separator);
    setWidgetRole(m_line1, QAccessible::Separator);
    m_bottomLab1 = new PictureButton(QStringLiteral("picBottomLab1"), {}, m_contect);
    m_bottomLab2 = new PictureButton(QStringLiteral("picBottomLab2"), {}, m_contect);
    m_bottomLab1->setAccessibleRole(QAccessible::Pane);
    m_bottomLab2->setAccessibleRole(QAccessible::Pane);
    // Only the sizes are fixed here, from twips; the positions come from placeBottomLabels.
    m_bottomLab1->resize(TwipRect{0, 0, bottomLab1Width, bottomLabHeight}.toPixels().size());
    m_bottomLab2->resize(TwipRect{0, 0, bottomLab2Width, bottomLabHeight}.toPixels().size());

    // Slot 2 is the hotline, which stays empty until setContacts fills it. Label 0 sits in
    // m_bottomLab1 and the rest in m_bottomLab2. Label 0 is bold, labels 1 and 3 are underlined
    // links, and label 2 gets no hand cursor.
    const QString texts[4] = {tr("更多设置》"), tr("官方主页"), {}, tr("官方店铺")};
    for (int i = 0; i < 4; ++i) {
        auto *label = new ClickLabel(QStringLiteral("labCt%1").arg(i), texts[i],
                                     i == 0 ? m_bottomLab1 : m_bottomLab2);
        QFont font(cjkFontFamily(), 9);
        font.setBold(i == 0);
        font.setUnderline(i == 1 || i == 3);
        label->setFont(font);
        // The texts come partly from the contacts files, so they are shown as plain text and never
        // read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TranslucentBackground);
        if (i != 2)
            label->setCursor(Qt::PointingHandCursor);
        m_labCt[i] = label;
    }
    m_labCt[1]->setAccessibleRole(QAccessible::Link);
    m_labCt[2]->setAccessibleRole(QAccessible::StaticText);
    m_labCt[3]->setAccessibleRole(QAccessible::Link);
    m_labCt[1]->setToolTip(tr("点击打开网站"));
    m_labCt[3]->setToolTip(tr("点击浏览官方店铺"));
    m_storeLabel = new QLabel(m_contect);
    m_storeLabel->setObjectName(QStringLiteral("labStore"));
    m_storeLabel->setAlignment(Qt::AlignCenter);
    m_storeLabel->setFont(QFont(cjkFontFamily(), 9));
    // Stays hidden until showStore decides whether there is a store to show.
    m_storeLabel->hide();
    connect(m_labCt[0], &ClickLabel::clicked, this, &frmMain::popupMenu);
    connect(m_labCt[1], &ClickLabel::clicked, this, [this] { openAddress(m_contacts.homePage); });
    connect(m_labCt[3], &ClickLabel::clicked, this, [this] { openAddress(m_contacts.shop); });
}

void frmMain::setContacts(const MakerInfo::Contacts &contacts)
{
    m_contacts = contacts;
    // For example, with only a hotline set, label 2 reads "客服热线 " plus the number, labels 1 and 3
    // are hidden, and m_bottomLab2 shows. With every field empty, the whole second box is hidden.
    m_labCt[2]->setText(contacts.hotline.isEmpty() ? QString()
                                                   : tr("客服热线 ") + contacts.hotline);
    m_labCt[1]->setVisible(!contacts.homePage.isEmpty());
    m_labCt[2]->setVisible(!contacts.hotline.isEmpty());
    m_labCt[3]->setVisible(!contacts.shop.isEmpty());
    m_bottomLab2->setVisible(contacts != MakerInfo::Contacts{});
    m_labCt[1]->setAccessibleDescription(contacts.homePage);
    m_labCt[3]->setAccessibleDescription(contacts.shop);
    // Before the first render there are no pictures to place against, so placement waits for
    // renderPictures.
    if (m_renderedRatio > 0)
        placeBottomLabels();
}

// A desktop without a browser gives no sign of its own, so the window says so.
void frmMain::openAddress(const QString &address)
{
    // An empty address does nothing, and a successful open needs no message. Only a failure shows
    // the address so it can be typed elsewhere.
    if (address.isEmpty() || QDesktopServices::openUrl(QUrl(address)))
        return;
    dialogs().message(this, QMessageBox::Information, tr("提示"),
                      tr("无法打开网页：这台电脑没有可以打开网页的浏览器。\n"
                         "可以在手机或其他电脑上打开这个地址：\n%1")
                          .arg(address),
                      QMessageBox::Ok);
}

void frmMain::buildMenu()
{
    m_menu = new QMenu(tr("更多设置"), this);
    m_menu->setObjectName(QStringLiteral("muMoreSet"));
    const struct {
        const char *name;
        const char *caption;
        Glyph glyph;
        Entry entry;
    } entries[] = {
        {"muPassWord", QT_TRANSLATE_NOOP("frmMain", "密码设置"), Glyph::Lock,
         Entry::PasswordSettings},
        {"muSetMusic", QT_TRANSLATE_NOOP("frmMain", "音乐设置"), Glyph::Music, Entry::Music},
        {"muSetKey", QT_TRANSLATE_NOOP("frmMain", "键盘设置"), Glyph::Keyboard, Entry::Keys},
        {"muSetSpeed", QT_TRANSLATE_NOOP("frmMain", "滚动速度"), Glyph::Speed, Entry::Speed},
        {"muView", QT_TRANSLATE_NOOP("frmMain", "查看抽奖记录"), Glyph::List, Entry::Records},
        {"muBackup", QT_TRANSLATE_NOOP("frmMain", "备份数据"), Glyph::SaveToTray, Entry::Backup},
        {"muRestore", QT_TRANSLATE_NOOP("frmMain", "恢复数据"), Glyph::TakeFromTray,
         Entry::Restore},
        {"muDatabase", QT_TRANSLATE_NOOP("frmMain", "数据库设置"), Glyph::Gear,
         Entry::DatabaseSettings},
        {"muPeople", QT_TRANSLATE_NOOP("frmMain", "参与者名单"), Glyph::List, Entry::People}};
    // A popup menu is out of reach of screen readers' and UI automation's walk through the
    // windows, so each entry also answers a key of its own, shown beside it in the menu.
    int key = Qt::Key_1;
    // The nine entries get Ctrl+1 to Ctrl+9, since Qt's digit keys are consecutive. Separators go
    // between entries, named muLine0 to muLine7, and the one before the language entry gets
    // muLine8.
    int line = 0;
    for (const auto &e : entries) {
        if (!m_menuEntries.isEmpty())
            m_menu->addSeparator()->setObjectName(QStringLiteral("muLine%1").arg(line++));
        QAction *action = m_menu->addAction(tr(e.caption));
        action->setObjectName(QString::fromLatin1(e.name));
        action->setIcon(glyphIcon(e.glyph, MainWindowArt::titleRed, devicePixelRatioF()));
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(key++)));
        // Adding the action to the window as well lets its shortcut work while the menu is closed.
        addAction(action);
        const Entry entry = e.entry;
        connect(action, &QAction::triggered, this, [this, entry] { open(entry); });
        m_menuEntries.append({action, entry});
    }
    // Open whatever the password says: the language is each operator's own, kept per user.
    m_menu->addSeparator()->setObjectName(QStringLiteral("muLine%1").arg(line));
    // The caption is bilingual and not translated, so it can be found whichever language is shown.
    QAction *language = m_menu->addAction(QStringLiteral("界面语言 / Language"));
    language->setObjectName(QStringLiteral("muLanguage"));
    language->setIcon(glyphIcon(Glyph::Gear, MainWindowArt::titleRed, devicePixelRatioF()));
    language->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    addAction(language);
    connect(language, &QAction::triggered, this, [this] {
        // A new dialog is made for each use and deleted when closed. open() returns at once rather
        // than running its own loop.
        auto *dialog = new LanguageDialog(StoreSettings::defaultFile(), this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
    // Enabled states are worked out again each time the menu opens, since passwords and windows
    // may have changed.
    connect(m_menu, &QMenu::aboutToShow, this, &frmMain::refreshEntries);
}

// At the pointer when clicked there, else (pressed from the keyboard or by automation) below
// the caption.
void frmMain::popupMenu()
{
    ClickLabel *caption = m_labCt[0];
    const QPoint pointer = QCursor::pos();
    // For example, when the menu is opened by a key while the pointer rests elsewhere, the pointer
    // is outside the caption, so the menu opens at the caption's bottom-left corner.
    const bool atPointer = caption->rect().contains(caption->mapFromGlobal(pointer));
    m_menu->popup(atPointer ? pointer : caption->mapToGlobal(caption->rect().bottomLeft()));
}

void frmMain::renderPictures()
{
    using namespace LauncherArt;
    using namespace MainWindowArt;
    const qreal ratio = devicePixelRatioF();
    // The ratio is remembered so that a later show can tell whether the pictures must be drawn
    // again.
    m_renderedRatio = ratio;
    const int h = MainGeometry::toPixels(titleHeight);
    const int leftWidth = MainGeometry::toPixels(logo1Width);
    const int rightWidth = MainGeometry::toPixels(logo3Width);
    m_logo[1]->setPicture(titlePicture(TitlePiece::Left, QSize(leftWidth, h), ratio));
    m_logo[2]->setPicture(titlePicture(TitlePiece::Middle, QSize(32, h), ratio));
    m_logo[3]->setPicture(titlePicture(TitlePiece::Right, QSize(rightWidth, h), ratio));
    for (int index : captionIndices) {
        // Resetting to 0 defeats showCaption's "picture unchanged" check, so every caption gets
        // new pictures at the new ratio.
        m_captionShown[index] = 0;
        showCaption(index, false);
    }

    const QSize boxSize = TwipRect{0, 0, boxMainWidth, boxMainHeight}.toPixels().size();
    m_boxMain->setPicture(welcomePicture(boxSize, ratio));
    QList<QRect> row;
    // The launcher rectangles are collected so the row picture behind them is drawn to match their
    // unpressed placements.
    for (int i = 0; i < 3; ++i) {
        const QRect r = launcherPlacement(i, false).toPixels();
        row << r;
        const QString title = tr(launchers[i].title);
        const QString subtitle = tr(launchers[i].subtitle);
        m_launchers[i]->setPicture(launcherPicture(i, title, subtitle, r.size(), ratio, false));
        m_launchers[i]->setHoverPicture(launcherPicture(i, title, subtitle, r.size(), ratio, true));
    }
    m_icoFrm->setPicture(launcherRowPicture(icoFrmPlacement().toPixels().size(), row, ratio));
    placeBottomLabels();
}
