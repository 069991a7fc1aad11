// The draw window with a screen of its own: where the stage goes, and the operator's panel on
// the other screen.
#include "stage/frmstart.h"

#include "core/settings/stagescreens.h"
#include "data/dberror.h"
#include "stage/operatorpanel.h"
#include "ui/session.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace
{

// The panel's size where the screen has room.
constexpr int panelWidth = 520;
constexpr int panelHeight = 760;

} // namespace

OperatorPanel *frmStart::operatorPanel() const
{
    return m_panel;
}

frmStart::Screens frmStart::chooseScreens() const
{
    const QList<QScreen *> all = QGuiApplication::screens();
    QList<StageScreens::Screen> screens;
    for (const QScreen *screen : all)
        screens.append({screen->name(), screen->geometry()});
    QScreen *main = m_mainWindow && m_mainWindow->screen() ? m_mainWindow->screen()
                                                           : QGuiApplication::primaryScreen();
    const StageScreens::Placement placed =
        StageScreens::place(screens, int(all.indexOf(main)), session().store.stageScreen);
    if (placed.stage < 0)
        return {QGuiApplication::primaryScreen(), nullptr};
    return {all.at(placed.stage), placed.panel >= 0 ? all.at(placed.panel) : nullptr};
}

void frmStart::openPanel(QScreen *screen)
{
    m_panel = new OperatorPanel;
    m_panel->setScreen(screen);
    const QRect area = screen->availableGeometry();
    // Room is left for the window's frame, which is not known before it is shown.
    const QSize size(qMin(panelWidth, area.width() * 9 / 10),
                     qMin(panelHeight, area.height() * 9 / 10));
    m_panel->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area));
    QPointer<frmStart> self(this);
    m_panel->setKeyHook([self](QEvent *event) { return self && self->inputHook(event); });
    m_panel->setCloseRequest([self] {
        if (!self || self->m_closing)
            return true;
        if (!self->confirmExit())
            return false;
        self->close();
        return true;
    });
    connect(m_panel, &OperatorPanel::ticketEntered, this, &frmStart::enterTicket);
    connect(m_panel, &OperatorPanel::startPressed, this, &frmStart::pressStart);
    connect(m_panel, &OperatorPanel::stopPressed, this, &frmStart::pressStop);
    // The panel's people section does what the keys over the stage do.
    connect(m_panel, &OperatorPanel::peopleModeToggled, this, [this](bool on) {
        if (on != m_peopleMode)
            peopleKey(Qt::Key_F4);
        syncPanelPeople();
    });
    connect(m_panel, &OperatorPanel::peoplePrizeChosen, this, [this](int prizeId) {
        if (m_peopleMode && !m_drawRunning && !m_stopSent)
            m_peopleChoice.choosePrize(prizeId);
        sendPeopleCaption();
    });
    connect(m_panel, &OperatorPanel::peopleCountChosen, this, [this](int count) {
        if (m_peopleMode && !m_drawRunning && !m_stopSent)
            m_peopleChoice.setCount(count);
        sendPeopleCaption();
    });
    m_panel->show();
}

void frmStart::refreshPanelPrizes()
{
    if (!m_panel)
        return;
    m_panel->setTicketMode(m_ticketMode.on);
    try {
        m_panelPrizes = OperatorDesk::prizesLeft(session().MainDb);
    } catch (const DbError &e) {
        // The last list stays; the next claim reads it again.
        qWarning().noquote() << e.description();
        return;
    }
    m_panel->setPrizes(m_panelPrizes);
}

void frmStart::panelClaimed(int prizeId, const QString &time, const DrawClaim::Holder &holder,
                            const QString &holderName)
{
    if (!m_panel)
        return;
    refreshPanelPrizes();
    QString prize;
    for (const OperatorDesk::PrizeLeft &left : std::as_const(m_panelPrizes)) {
        if (left.id == prizeId)
            prize = left.name;
    }
    m_recentWins.add({time, prize, holder.code, holder.id != 0 ? holderName : QString()});
    m_panel->setRecentWins(m_recentWins.newestFirst());
}

void frmStart::pressStart()
{
    // As the start key: with a notice up it is read as "seen".
    if (m_noticeShown)
        hideStageNotice();
    else if (!m_drawRunning)
        vbStartLuck();
}

void frmStart::pressStop()
{
    if (m_noticeShown)
        hideStageNotice();
    else if (m_drawRunning)
        vbStopLuck();
}

void frmStart::syncPanelPeople()
{
    if (m_panel)
        m_panel->setPeopleChoice(m_peopleMode, m_peopleChoice);
}
