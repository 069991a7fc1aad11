// The designer's opening, loading the design into the canvas movie, and what the movie says.
#include "designer/frmdesign.h"

#include "core/design/basicset.h"
#include "core/design/designdocument.h"
#include "core/design/designelements.h"
#include "core/design/designlayout.h"
#include "core/records/recordtime.h"
#include "data/dberror.h"
#include "designer/designcommands.h"
#include "designer/designpanels.h"
#include "movies/flashhost.h"
#include "ui/dialogservice.h"
#include "ui/modfunction.h"
#include "ui/session.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QUndoStack>

#include <algorithm>

namespace
{

// The player's first place and size, in twips, until loading gives it the canvas's.
constexpr int playerWidthTwips = 3000;
constexpr int playerHeightTwips = 1000;
// The canvas of a design whose background settings are missing.
constexpr int fallbackWidth = 1920;
constexpr int fallbackHeight = 1080;

// Centred over a smaller main window, a window that takes most of the screen would reach past
// its edges.
void keepOnScreen(QWidget *window, const QRect &available)
{
    const QSize size = window->frameGeometry().size();
    // Each coordinate is clamped into the available area, and the upper bound is never below the
    // lower, so std::clamp gets a valid range. A 2000-px-wide frame at x 100 on a 1920-px area
    // starting at 0 gets the bound max(0, −80) = 0 and moves to x 0.
    window->move(std::clamp(window->x(), available.left(),
                            std::max(available.left(), available.right() + 1 - size.width())),
                 std::clamp(window->y(), available.top(),
                            std::max(available.top(), available.bottom() + 1 - size.height())));
}

} // namespace

void frmDesign::openWindow()
{
    // The opening size comes from the full and available areas of the parent's screen, or of the
    // primary screen when there is no parent screen.
    QScreen *screen = parentWidget() && parentWidget()->screen() ? parentWidget()->screen()
                                                                 : QGuiApplication::primaryScreen();
    resize(
        DesignLayout::openingSize(screen->geometry().size(), screen->availableGeometry().size()));
    timLoad.stop();

    // The host lives inside picMainBox, so placeCanvas's offsets are relative to the box; it stays
    // hidden until finishLoading.
    m_flash = new FlashHost(picMainBox, QStringLiteral("MainP"));
    m_flash->setAccessibleName(tr("设计画布"));
    m_flash->Move(0, 0, playerWidthTwips, playerHeightTwips);
    m_flash->hide();
    m_flash->setMovie(session().DesignMovie);
    connect(m_flash, &FlashHost::FSCommand, this, &frmDesign::onFSCommand);
    QCoreApplication::processEvents();

    LayoutDesigner();
    CenterOnMain(this);
    keepOnScreen(this, screen->availableGeometry());
    // The hook holds a QPointer, so once the window is gone it returns false and lets events
    // through.
    QPointer<frmDesign> self(this);
    m_flash->setInputHook([self](QEvent *event) { return self && self->canvasHook(event); });

    if (!openWorkingCopy()) {
        // Nothing to edit: the window goes as soon as it is shown.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // LayoutDesigner runs again after the font list is filled, since the panels' minimum width,
    // read for the right column, may change.
    m_panels->FillFontList();
    LayoutDesigner();
    // The window starts at 100 % with m_zoomPicked still false, so setSbar can later switch to the
    // fit entry when the design does not fit.
    comboSize->setCurrentIndex(0);
    comboSizeChosen();
    timLoad.start();
    // Load as soon as the movie is ready instead of a whole tick later.
    QTimer::singleShot(0, this, &frmDesign::timLoadTimer);
}

void frmDesign::timLoadTimer()
{
    // Repeated calls do nothing once loading is done. Loading waits for a host whose ReadyState is
    // 4 and for an open document.
    if (m_loaded || !m_flash || m_flash->ReadyState() != 4 || !m_document)
        return;
    finishLoading();
}

void frmDesign::finishLoading()
{
    timLoad.stop();
    picInfoBox->hide();
    m_flash->show();
    // This size holds only until setBg sets MrealW and MrealH and setSbar resizes the host to the
    // zoomed design.
    m_flash->resize(picMainBox->size());
    // A recovered working copy holds changes not yet saved.
    if (m_recovered)
        m_document->markModified();
    // m_loaded is set before the elements go out, so later timer ticks and the queued call return
    // at once.
    m_loaded = true;
    m_commands->setReady(true);
    LoadAllElements();
    setBg();
    m_flash->setFocus();
    emit loaded();
}

// The canvas, the panels and the commands follow the document whatever changed it.
void frmDesign::connectDocument()
{
    DesignDocument *doc = m_document.get();
    connect(doc, &DesignDocument::send, this, &frmDesign::send);
    connect(doc, &DesignDocument::allElementsChanged, this, &frmDesign::LoadAllElements);
    connect(doc, &DesignDocument::backgroundChanged, this, &frmDesign::setBg);
    // selectOnCanvas passes document selections on to the movie, except while selectAsCanvasShows
    // is changing them.
    connect(doc, &DesignDocument::selectionChanged, this, &frmDesign::selectOnCanvas);
    connect(doc, &DesignDocument::failed, this,
            [this](const QString &message) { showError(this, tr("保存修改失败: ") + message); });
    m_panels->setDocument(doc);
    m_commands->setDocument(doc);
}

void frmDesign::send(const QString &name, const QString &value)
{
    if (m_flash)
        m_flash->SetVariable(name, value);
}

void frmDesign::LoadAllElements()
{
    if (!m_document)
        return;
    try {
        // If reading throws DbError, nothing is sent and the selection is left as it was.
        const auto variables = DesignElements::loadAll(m_document->workDb(), session().AppPath);
        // The canvas starts again with nothing selected.
        selectAsCanvasShows({});
        for (const auto &[name, value] : variables)
            send(name, value);
    } catch (const DbError &e) {
        showError(this, tr("读取界面数据错误!") + e.description());
    }
}

void frmDesign::RefreshElement(const QString &name)
{
    if (!m_document)
        return;
    m_document->refresh(name);
    m_document->markModified();
}

void frmDesign::setBg()
{
    if (!m_document)
        return;
    std::optional<BasicSet> settings;
    try {
        // The two failures differ: a DbError stops here with the canvas unchanged, while an empty
        // result falls back to 1920×1080.
        settings = BasicSet::read(m_document->workDb());
    } catch (const DbError &e) {
        showError(this, tr("读取背景设置错误!") + e.description());
        return;
    }
    BasicSet::Background background;
    if (settings) {
        background = settings->background;
    } else {
        showError(this, tr("找不到抽奖界面的基本设置 (BasicSet)，画布按 %1×%2 显示。")
                            .arg(fallbackWidth)
                            .arg(fallbackHeight));
        background.width = fallbackWidth;
        background.height = fallbackHeight;
    }
    send(QStringLiteral("setAsBgColor"),
         Payload::format(
             Payload::BackgroundColor{background.width, background.height, background.color}));
    // The real size is stored in twips, and setSbar runs before the image goes out, so the host
    // already has its zoomed size when the picture is sent.
    MrealW = background.width * twipsPerPixel;
    MrealH = background.height * twipsPerPixel;
    setSbar();
    send(QStringLiteral("setAsBgImg"),
         Payload::format(Payload::BackgroundImage{
             hostPath(background.picture, StoredPath::Folder::SkinSrc), background.picturePosition,
             background.pictureView, background.width, background.height}));
}

// Commands other than these four are ignored.
void frmDesign::onFSCommand(const QString &command, const QString &args)
{
    if (command == QLatin1String("msg"))
        showDiagnostic(args);
    else if (command == QLatin1String("setVbDepth"))
        m_depthBase = qint16(Payload::parseInt(args));
    else if (command == QLatin1String("selObj"))
        selectFromCanvas(args);
    else if (command == QLatin1String("ObjChang"))
        changeFromCanvas(args);
}

void frmDesign::showDiagnostic(const QString &args)
{
    const QString title = QGuiApplication::applicationDisplayName();
    dialogs().message(this, QMessageBox::NoIcon, title,
                      tr("AS返回消息：") + args + tr("时间：") +
                          shortDateLongTime(QDateTime::currentDateTime()));
}

void frmDesign::selectFromCanvas(const QString &args)
{
    using Outcome = DesignElements::CanvasSelection::Outcome;
    const DesignElements::CanvasSelection selection = DesignElements::parseCanvasSelection(args);
    // TooFewFields reports an error and leaves the selection alone. Select chooses the named
    // element, and any other outcome clears the selection.
    if (selection.outcome == Outcome::TooFewFields) {
        showError(this, tr("参数传递错误,数组数量少于5"));
        return;
    }
    selectAsCanvasShows(selection.outcome == Outcome::Select ? selection.geometry.name : QString());
}

void frmDesign::selectAsCanvasShows(const QString &name)
{
    if (!m_document)
        return;
    // The flag is set only around this call, so selectOnCanvas, reached through selectionChanged
    // during it, does not send the change back to the movie.
    m_canvasShowsSelection = true;
    m_document->setSelectedName(name);
    m_canvasShowsSelection = false;
}

void frmDesign::selectOnCanvas(const QString &name)
{
    if (m_canvasShowsSelection)
        return;
    // Null tells the movie to drop its selection; otherwise the name goes to selMcByName with
    // |true added.
    if (name.isEmpty())
        send(QStringLiteral("selObj"), QStringLiteral("Null"));
    else
        send(QStringLiteral("selMcByName"), name + QStringLiteral("|true"));
}

void frmDesign::changeFromCanvas(const QString &args)
{
    using Outcome = DesignElements::CanvasChange::Outcome;
    const DesignElements::CanvasChange change = DesignElements::parseCanvasChange(args);
    const Payload::ElementGeometry &g = change.geometry;
    switch (change.outcome) {
    case Outcome::BadCoordinates:
        showError(this, tr("坐标数据错误,非数字类型"), tr("警告"));
        return;
    case Outcome::NotStored:
        // A change that is not stored still marks the design modified when the first field of args
        // names an element of kind Other.
        if (m_document && DesignElements::kindOf(args.section(Payload::separator, 0, 0)) ==
                              DesignElements::Kind::Other)
            m_document->markModified();
        return;
    case Outcome::Store:
        if (m_document)
            m_document->moveElement(g);
        return;
    }
}

// Returns true to keep an event from the host. A right press opens the menu and a right release is
// kept too. Other presses and releases, and every move, pass through after their position is
// stored in host coordinates for the menu key.
bool frmDesign::canvasHook(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const bool right = mouse->button() == Qt::RightButton;
        if (event->type() == QEvent::MouseButtonPress && right) {
            m_commands->popupMenu(mouse->globalPosition().toPoint());
            return true;
        }
        m_lastMouse = m_flash->mapFromGlobal(mouse->globalPosition().toPoint());
        return right;
    }
    case QEvent::KeyPress:
        // The menu key opens the menu where the mouse last was over the canvas.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Menu) {
            m_commands->popupMenu(m_flash->mapToGlobal(m_lastMouse));
            return true;
        }
        return false;
    case QEvent::ContextMenu: {
        // The mouse's menu request was answered on the press; the keyboard's is answered here.
        auto *request = static_cast<QContextMenuEvent *>(event);
        if (request->reason() == QContextMenuEvent::Keyboard)
            m_commands->popupMenu(m_flash->mapToGlobal(m_lastMouse));
        // Every context-menu event is kept, so none reaches the host.
        return true;
    }
    default:
        return false;
    }
}

bool frmDesign::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the box beside the canvas clears the selection.
    if (watched == picMainBox && event->type() == QEvent::MouseButtonPress) {
        // The press is sent to the movie and to the document separately, then still goes on to the
        // box through the base filter.
        send(QStringLiteral("selObj"), QStringLiteral("Null"));
        selectAsCanvasShows({});
    }
    return QDialog::eventFilter(watched, event);
}
