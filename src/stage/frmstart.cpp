// The draw window's opening, its load sequence and its closing.
#include "stage/frmstart.h"

#include "core/draw/randomarray.h"
#include "core/draw/stagecontent.h"
#include "core/records/recordtime.h"
#include "core/store/databasecheck.h"
#include "data/dberror.h"
#include "movies/flashhost.h"
#include "stage/drawmusic.h"
#include "stage/loadingpicture.h"
#include "stage/operatorpanel.h"
#include "ui/dialogservice.h"
#include "ui/mainstore.h"
#include "ui/session.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace
{

constexpr int tmLoadInterval = 800;
// The player's first place and size, in twips, until the background gives it the stage's.
constexpr int playerWidthTwips = 8000;
constexpr int playerHeightTwips = 6000;
const QColor captionColor(224, 224, 224);
constexpr int captionTop = 88;
constexpr int captionHeight = 40;
const QString unwritableMessage =
    QStringLiteral("无法写入数据库 \"%1\"，中奖记录将无法保存，不能开始抽奖。\n%2");

void fillWith(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Rows the draw leaves out are named once, as the window loads, so the operator can mend
// them; the sound prizes stay drawable.
void nameDamagedPrizes(QWidget *window)
{
    QString message;
    try {
        message = StoredPrize::faultsMessage(RandomArray::readPrizes(session().MainDb).faults);
    } catch (const DbError &) {
        return; // a read that fails is reported by the draw that needs it
    }
    if (!message.isEmpty())
        showWarning(window, message, StoredPrize::faultsTitle());
}

} // namespace

frmStart::frmStart(QWidget *mainWindow)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("frmStart"));
    setWindowTitle(QStringLiteral("抽奖"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    openWindow();
}

frmStart::~frmStart()
{
    delete m_panel;
    if (!m_closing && m_mainWindow)
        m_mainWindow->show();
}

void frmStart::setRecordsOpener(RecordsOpener open)
{
    m_openRecords = std::move(open);
}

void frmStart::buildControls()
{
    fillWith(this, Qt::black);
    picShow = new QWidget(this);
    picShow->setObjectName(QStringLiteral("picShow"));
    picShow->setAccessibleName(QStringLiteral("抽奖画面"));
    picShow->setFocusPolicy(Qt::StrongFocus);
    fillWith(picShow, Qt::black);
    picShow->installEventFilter(this);

    picInfo = new QWidget(picShow);
    picInfo->setObjectName(QStringLiteral("picInfo"));
    picInfo->setAccessibleName(QStringLiteral("加载进度"));
    // The picture as the panel's background: it keeps its colours while picShow is disabled.
    const QPixmap picture = loadingPicture();
    QPalette panel = picInfo->palette();
    panel.setBrush(QPalette::Window, QBrush(picture));
    picInfo->setPalette(panel);
    picInfo->setAutoFillBackground(true);
    picInfo->resize(picture.size());

    labMsg = new QLabel(picInfo);
    labMsg->setObjectName(QStringLiteral("labMsg"));
    labMsg->setAlignment(Qt::AlignCenter);
    labMsg->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = labMsg->palette();
    palette.setColor(QPalette::WindowText, captionColor);
    labMsg->setPalette(palette);
    QFont font = labMsg->font();
    font.setPixelSize(20);
    labMsg->setFont(font);
    labMsg->setGeometry(0, captionTop, picInfo->width(), captionHeight);
    setCaption(QStringLiteral("正在加载控件..."));

    tmLoad.setObjectName(QStringLiteral("tmLoad"));
    tmLoad.setInterval(tmLoadInterval);
    connect(&tmLoad, &QTimer::timeout, this, &frmStart::tmLoadTimer);
}

void frmStart::openWindow()
{
    // Refused before the audience sees a stage: a win it could not record would be lost.
    QString why = MainStore::reconnect();
    if (why.isEmpty())
        why = DatabaseCheck::writeProblem(session().MainDb);
    if (!why.isEmpty()) {
        showError(this, unwritableMessage.arg(MainStore::name(), why));
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // Asked before the audience sees a stage; the taskbar keeps saying it while it runs.
    if (!MainStore::confirmLocalDraw(this)) {
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (MainStore::localInsteadOfServer())
        setWindowTitle(QStringLiteral("抽奖 — ") + MainStore::localInsteadNotice());
    try {
        const Screens screens = chooseScreens();
        if (m_mainWindow)
            m_mainWindow->hide();
        m_screen = screens.stage->geometry();
        setScreen(screens.stage);
        // Sized by hand too: without a window manager the full-screen state alone does nothing.
        setGeometry(m_screen);
        setWindowState(Qt::WindowFullScreen);
        picShow->setGeometry(0, 0, m_screen.width(), m_screen.height());
        placeLoadingPanel();

        m_flash = new FlashHost(picShow, QStringLiteral("MainFlash"));
        m_flash->setAccessibleName(QStringLiteral("抽奖舞台"));
        m_flash->Move(0, 0, playerWidthTwips, playerHeightTwips);
        m_flash->hide();
        m_flash->setMovie(session().StageMovie);
        connect(m_flash, &FlashHost::FSCommand, this, &frmStart::onFSCommand);

        m_skinDb = Database::open(session().SkinDbConnStr);
        // The commitment goes on the stage with the design; the session is stored once the
        // stage is ready, so a load that fails leaves the main database as it was.
        m_drawSession = DrawClaim::create();
        m_drawSession.station = session().store.station;
        QPointer<frmStart> self(this);
        m_flash->setInputHook([self](QEvent *event) { return self && self->inputHook(event); });
        tmLoad.start();
        m_music = new DrawMusic(session().AppPath, this);
        m_drawRunning = false;
        // Ask the stage as soon as it has loaded instead of a whole tick later.
        QTimer::singleShot(0, this, &frmStart::tmLoadTimer);
        if (screens.panel)
            openPanel(screens.panel);
    } catch (const DbError &e) {
        showDbError(this, QStringLiteral("启动抽奖错误!"), e);
        // The audience would face the loading panel until Escape; the main window is back.
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

// The seed and the prizes are committed to, and stored, before the audience sees the stage.
void frmStart::openDrawSession()
{
    DrawClaim::store(session().MainDb, m_drawSession, storedTimeText(QDateTime::currentDateTime()));
}

void frmStart::closeDrawSession()
{
    if (m_drawSession.id == 0)
        return;
    try {
        DrawClaim::close(session().MainDb, m_drawSession,
                         storedTimeText(QDateTime::currentDateTime()));
    } catch (const DbError &) {
        // The session stays open in the log; the check reports it as not ended.
    }
    m_drawSession = {};
}

void frmStart::placeLoadingPanel()
{
    picInfo->move((picShow->width() - picInfo->width()) / 2,
                  (picShow->height() - picInfo->height()) / 2);
}

void frmStart::setCaption(const QString &caption)
{
    labMsg->setText(caption);
    labMsg->setAccessibleName(caption);
}

void frmStart::tmLoadTimer()
{
    if (!m_flash || m_flash->ReadyState() != 4)
        return;
    if (m_stageLoaded)
        tmLoad.stop();
    else
        m_flash->SetVariable(QStringLiteral("getIsOk"), QStringLiteral("yes"));
}

bool frmStart::letEventsRun()
{
    QPointer<frmStart> self(this);
    QCoreApplication::processEvents();
    return self && !m_closing;
}

void frmStart::runLoadSequence()
{
    // A second "okobj" while the content is being sent would send it all twice over.
    if (m_loading || m_closing)
        return;
    m_loading = true;
    // The page is cleared, notice and all.
    m_noticeShown = false;
    QPointer<frmStart> self(this);
    StageContent::Sink sink;
    sink.send = [this](const QString &name, const QString &value) {
        keepSeedElement(name, value);
        m_flash->SetVariable(name, value);
    };
    sink.progress = [this](const QString &caption) {
        setCaption(caption);
        return letEventsRun();
    };
    sink.caption = [this](const QString &caption) { setCaption(caption); };
    sink.settingsRead = [this](const BasicSet &settings) { takeSettings(settings); };
    // Keys wait while the prizes go out.
    sink.prizesStart = [this] { picShow->setEnabled(false); };
    sink.prizesSent = [this](const QList<int> &ids) { m_severalPrizes = ids.size() > 1; };
    // The stage shows the pictures other stations gave prizes since this one started.
    MainStore::fetchPrizePhotos();
    try {
        // The prizes are committed to with the stage's load; the first draw logs any change.
        DrawClaim::commitPrizes(session().MainDb, m_drawSession);
        sink.seedText = commitmentCaption(false);
        const auto loaded = StageContent::load(m_skinDb, session().MainDb, session().AppPath,
                                               m_screen.size(), sink);
        m_winnerElement = loaded.winnerElement;
        if (loaded.outcome == StageContent::Loaded::Outcome::NoPrizes) {
            showWarning(this, QStringLiteral("未设置任何奖品，无法抽奖!!"));
            close();
        } else if (loaded.outcome == StageContent::Loaded::Outcome::Complete) {
            nameDamagedPrizes(this);
            if (self && !m_closing)
                showContent();
        }
    } catch (const StageContent::DesignError &e) {
        // Nothing of the design can be shown: say what is missing and leave.
        if (self) {
            showError(this, e.description());
            close();
        }
    } catch (const DbError &e) {
        // Never a silent stall in front of the audience: say which file failed and leave.
        if (self) {
            showDbError(
                this, QStringLiteral("读取抽奖数据错误: 数据库 \"%1\"").arg(MainStore::name()), e);
            close();
        }
    }
    if (self)
        m_loading = false;
}

void frmStart::takeSettings(const BasicSet &settings)
{
    m_settings = settings;
    const BasicSet::Background &b = settings.background;
    if (b.type == 1) {
        picShow->setGeometry((m_screen.width() - b.width) / 2, (m_screen.height() - b.height) / 2,
                             b.width, b.height);
    } else {
        picShow->setGeometry(0, 0, m_screen.width(), m_screen.height());
    }
    m_flash->setGeometry(0, 0, picShow->width(), picShow->height());
    placeLoadingPanel();
    m_music->setSettings(settings.music);
}

void frmStart::showContent()
{
    // Only now, with the stage ready to draw: a load that fails leaves the main database as
    // it was.
    DrawClaim::prepareStore(session().MainDb);
    openDrawSession();
    readTicketMode();
    // The idle page and the cycle show only prizes that can still be won.
    ReloadRndArr();
    picInfo->hide();
    m_flash->show();
    picShow->setEnabled(true);
    m_flash->setFocus();
    m_music->startBackground();
    m_contentShown = true;
    emit contentShown();
    offerUnshownWins();
    refreshPanelPrizes();
    if (m_ticketMode.on)
        openTicketEntry();
}

void frmStart::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // With a panel the operator's keyboard stays on the operator's screen.
    if (m_panel)
        m_panel->activateWindow();
    else
        activateWindow();
    if (m_contentShown)
        m_flash->setFocus();
    else
        picShow->setFocus();
}

void frmStart::closeEvent(QCloseEvent *event)
{
    m_closing = true;
    tmLoad.stop();
    markShownWins();
    closeDrawSession();
    if (m_panel) {
        m_panel->hide();
        m_panel->deleteLater();
    }
    if (m_mainWindow)
        m_mainWindow->show();
    m_skinDb.close();
    delete m_music;
    m_music = nullptr;
    QWidget::closeEvent(event);
}
