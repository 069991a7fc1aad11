// The designer window's controls, its layout and the canvas's zoom and scrolling.
#include "designer/frmdesign.h"

#include "core/design/designdocument.h"
#include "core/design/designlayout.h"
#include "designer/designcommands.h"
#include "designer/designpanels.h"
#include "movies/flashhost.h"
#include "ui/modfunction.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>

namespace
{

// Every twips measure below becomes pixels by integer division by tw, which drops the remainder,
// so a value smaller than tw becomes 0.
constexpr int tw = twipsPerPixel;
// Measures of the layout, in twips. The window's outer height once held the title bar and the
// tool bar too; here the room under the canvas is the zoom list's row.
constexpr int rightColumnTwips = 3650;
constexpr int barGapTwips = 50;
constexpr int comboGapTwips = 10;
constexpr int xBarOverhangTwips = 40;
constexpr int panelRightMarginTwips = 170;
// listZoom finds the fit entry by comparing text, so the item added to the list and this string
// must stay the same translated text.
QString fitEntry()
{
    return frmDesign::tr("适合窗口");
}
// This is the position of fitEntry among the five items added in buildControls (100%, 75%, 50%,
// 25%, fit), counting from 0, so reordering those items must change it.
constexpr int fitEntryIndex = 4;
constexpr int panelGap = 4;
constexpr int infoBoxWidth = 240;
constexpr int infoBoxHeight = 60;
const QColor canvasBoxColor(64, 64, 64);

void fillWith(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Each bar starts with a range of 0 to 100 and a page step of 10. placeCanvas hands the bar's
// value to DesignLayout::place.
QScrollBar *makeBar(Qt::Orientation orientation, const QString &name, const QString &label,
                    QWidget *parent)
{
    auto *bar = new QScrollBar(orientation, parent);
    bar->setObjectName(name);
    bar->setAccessibleName(label);
    bar->setRange(0, 100);
    bar->setPageStep(10);
    return bar;
}

} // namespace

// The controls are built before openWindow, which sizes the window, lays the controls out and puts
// the canvas host inside picMainBox.
frmDesign::frmDesign(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDesign"));
    setWindowTitle(tr("Tamsu抽奖 - 界面设计"));
    setAccessibleName(windowTitle());
    setMinimumSize(DesignLayout::minimumWidth, DesignLayout::minimumHeight);
    buildControls();
    openWindow();
}

frmDesign::~frmDesign()
{
    // Clearing the input hook first stops the host from calling canvasHook while the window is
    // being destroyed.
    if (m_flash)
        m_flash->setInputHook({});
    // Left unclosed (the program ended), the working copy stays for the next opening to offer.
    m_document.reset();
}

void frmDesign::buildControls()
{
    m_commands = new DesignCommands(this);
    connectCommands();

    picMainBox = new QWidget(this);
    picMainBox->setObjectName(QStringLiteral("picMainBox"));
    picMainBox->setAccessibleName(tr("画布区域"));
    fillWith(picMainBox, canvasBoxColor);
    // The filter routes presses on the box to eventFilter, which clears the selection.
    picMainBox->installEventFilter(this);

    picInfoBox = new QWidget(picMainBox);
    picInfoBox->setObjectName(QStringLiteral("picInfoBox"));
    picInfoBox->resize(infoBoxWidth, infoBoxHeight);
    fillWith(picInfoBox, palette().color(QPalette::Window));
    labloadinfo = new QLabel(tr("正在加载页面..."), picInfoBox);
    labloadinfo->setObjectName(QStringLiteral("labloadinfo"));
    labloadinfo->setAlignment(Qt::AlignCenter);
    labloadinfo->setGeometry(picInfoBox->rect());

    comboSize = new QComboBox(this);
    comboSize->setObjectName(QStringLiteral("comboSize"));
    comboSize->setAccessibleName(tr("缩放"));
    comboSize->setToolTip(tr("缩放编辑窗口"));
    comboSize->addItems({QStringLiteral("100%"), QStringLiteral("75%"), QStringLiteral("50%"),
                         QStringLiteral("25%"), fitEntry()});
    // Editable with NoInsert: a typed zoom reaches zoomPicked through textActivated and is read by
    // DesignLayout::zoomOf, but it is never added as a new item.
    comboSize->setEditable(true);
    comboSize->lineEdit()->setAccessibleName(comboSize->accessibleName());
    comboSize->setInsertPolicy(QComboBox::NoInsert);
    comboSize->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // None of these controls is in a layout, so the combo takes its hint size once; LayoutDesigner
    // only moves it and reads its height.
    comboSize->resize(comboSize->sizeHint());
    connect(comboSize, &QComboBox::textActivated, this, &frmDesign::zoomPicked);

    xBar = makeBar(Qt::Horizontal, QStringLiteral("xBar"), tr("水平滚动"), this);
    yBar = makeBar(Qt::Vertical, QStringLiteral("yBar"), tr("垂直滚动"), this);
    connect(xBar, &QScrollBar::valueChanged, this, &frmDesign::placeCanvas);
    connect(yBar, &QScrollBar::valueChanged, this, &frmDesign::placeCanvas);

    // A short window scrolls the panels rather than cutting off their last rows.
    panelScroller = new QScrollArea(this);
    panelScroller->setObjectName(QStringLiteral("panelScroller"));
    panelScroller->setFrameShape(QFrame::NoFrame);
    panelScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panelScroller->setWidgetResizable(true);
    m_panels = new DesignPanels;
    panelScroller->setWidget(m_panels);
    addCanvasShortcuts();

    timLoad.setObjectName(QStringLiteral("timLoad"));
    timLoad.setInterval(1000);
    connect(&timLoad, &QTimer::timeout, this, &frmDesign::timLoadTimer);
}

// Delete, copy and paste from the keyboard while the canvas has the focus; elsewhere (a panel's
// box) the keys keep their usual meaning.
void frmDesign::addCanvasShortcuts()
{
    const std::pair<QKeySequence, void (frmDesign::*)()> keys[] = {
        {QKeySequence::Delete, &frmDesign::deleteElement},
        {QKeySequence::Copy, &frmDesign::copyElement},
        {QKeySequence::Paste, &frmDesign::pasteElement},
    };
    for (const auto &[key, command] : keys) {
        auto *shortcut = new QAction(picMainBox);
        shortcut->setShortcut(key);
        // Each shortcut fires only while picMainBox or one of its children, such as the canvas
        // host, has the focus.
        shortcut->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QAction::triggered, this, command);
        picMainBox->addAction(shortcut);
    }
}

// Puts the toolbar on top, the canvas box at left, then the y bar and the panel column, with the
// zoom list and x bar under the box. A 1200-px window with a 300-px right column puts the y bar at
// x 900.
void frmDesign::LayoutDesigner()
{
    QToolBar *toolbar = m_commands->toolbar();
    const int top = toolbar->sizeHint().height();
    toolbar->setGeometry(0, 0, width(), top);
    // The gap is never under 1 px, even when the twips value divides to 0.
    const int gap = std::max(1, comboGapTwips / tw);
    const int boxHeight = std::max(0, height() - top - comboSize->height() - 2 * gap);
    // The panels' column widens for its longest entries, with room for its own scroll bar.
    const int panelsWidth =
        m_panels->minimumWidth() + panelScroller->verticalScrollBar()->sizeHint().width();
    // The column takes whichever is wider: the fixed width, or what the y bar, the gap, the panels
    // and the right margin need.
    const int rightColumn =
        std::max(rightColumnTwips / tw,
                 yBar->sizeHint().width() + panelGap + panelsWidth + panelRightMarginTwips / tw);
    const int yBarLeft = width() - rightColumn;
    const int boxWidth = std::max(0, yBarLeft - barGapTwips / tw);
    picMainBox->setGeometry(0, top, boxWidth, boxHeight);
    // The panels keep their column whatever the canvas does.
    const int panelsLeft = yBarLeft + yBar->sizeHint().width() + panelGap;
    panelScroller->setGeometry(panelsLeft, top,
                               std::max(0, width() - panelsLeft - panelRightMarginTwips / tw),
                               std::max(0, height() - top));

    comboSize->move(picMainBox->x(), top + boxHeight + gap);
    const int xBarLeft = comboSize->x() + comboSize->width() + gap;
    xBar->setGeometry(xBarLeft, comboSize->y(),
                      std::max(0, boxWidth - xBarLeft + xBarOverhangTwips / tw),
                      comboSize->height());
    yBar->setGeometry(yBarLeft, top, yBar->sizeHint().width(), boxHeight);
    // Dividing the free height by 2.5 sets the label above centre: with 500 px to spare, it sits
    // 200 px down rather than 250.
    picInfoBox->move((boxWidth - picInfoBox->width()) / 2,
                     int((boxHeight - picInfoBox->height()) / 2.5));
}

// Picks a default zoom if none was chosen and tells the movie when the zoom changed. It then
// resizes the host to the zoomed design and places it.
void frmDesign::setSbar()
{
    if (!m_flash)
        return;
    if (!m_zoomPicked)
        chooseDefaultZoom();
    // The fit entry's zoom changes with the box; the movie draws at whatever the host shows.
    if (const int zoom = listZoom(); zoom != m_zoom) {
        m_zoom = zoom;
        send(QStringLiteral("autoSize"), QString::number(m_zoom));
    }
    m_flash->resize(DesignLayout::zoomed(MrealW, m_zoom) / tw,
                    DesignLayout::zoomed(MrealH, m_zoom) / tw);
    placeCanvas();
}

void frmDesign::placeCanvas()
{
    if (!m_flash)
        return;
    // Both axes go to DesignLayout::place in twips together with the bar's value. The result
    // enables or disables the bar and gives the host's offset inside the box.
    const auto across =
        DesignLayout::place(m_flash->width() * tw, picMainBox->width() * tw, xBar->value());
    const auto down =
        DesignLayout::place(m_flash->height() * tw, picMainBox->height() * tw, yBar->value());
    xBar->setEnabled(across.barEnabled);
    yBar->setEnabled(down.barEnabled);
    m_flash->move(across.offsetTwips / tw, down.offsetTwips / tw);
}

int frmDesign::listZoom() const
{
    // The fit zoom depends on the box's size, so it can change on every resize while the fit entry
    // stays chosen.
    if (comboSize->currentText() == fitEntry())
        return DesignLayout::fitZoom(picMainBox->size(), QSize(MrealW / tw, MrealH / tw));
    return DesignLayout::zoomOf(comboSize->currentText());
}

void frmDesign::chooseDefaultZoom()
{
    const QSize design(MrealW / tw, MrealH / tw);
    // Compares the design at 100 % in pixels with the box: a 1920×1080 design in a 1500×900 box
    // does not fit.
    const bool fits =
        design.width() <= picMainBox->width() && design.height() <= picMainBox->height();
    comboSize->setCurrentIndex(fits ? 0 : fitEntryIndex);
}

void frmDesign::comboSizeChosen()
{
    // autoSize is sent even when the zoom is unchanged. The following setSbar then finds m_zoom
    // equal to listZoom and does not send it again.
    m_zoom = listZoom();
    send(QStringLiteral("autoSize"), QString::number(m_zoom));
    setSbar();
}

void frmDesign::zoomPicked()
{
    // Once this is set, setSbar no longer calls chooseDefaultZoom, so resizing keeps the
    // operator's entry.
    m_zoomPicked = true;
    comboSizeChosen();
}

void frmDesign::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Layout must come first, since setSbar reads the box's new size for the default and fit
    // zooms.
    LayoutDesigner();
    setSbar();
}

bool frmDesign::DesignModified() const
{
    return m_document && m_document->isModified();
}

QString frmDesign::SelectedName() const
{
    return m_document ? m_document->selectedName() : QString();
}
