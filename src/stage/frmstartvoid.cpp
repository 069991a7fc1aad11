// The draw window's void of the last landed draw: its winner is absent or declines, the win
// is marked void, the place returns, and the next start is the redraw.
#include "stage/frmstart.h"

#include "core/records/recordtime.h"
#include "data/dberror.h"
#include "ui/dialogservice.h"
#include "ui/session.h"

#include <QDateTime>
#include <QDebug>

namespace
{
const QString noVoidHeadline = QStringLiteral("无法作废");
} // namespace

bool frmStart::voidLastDraw()
{
    // A running draw is called off with the cancel key; a stopped one lands first.
    if (m_drawRunning || m_stopSent || !m_contentShown)
        return false;
    const std::optional<DrawClaim::Session::LastDraw> last = m_drawSession.voidable;
    if (!last) {
        showStageNotice(noVoidHeadline, QStringLiteral("本场还没有可以作废的抽奖"));
        return false;
    }
    QString prize;
    try {
        prize = DrawClaim::prizeName(session().MainDb, last->prizeId);
    } catch (const DbError &e) {
        qWarning().noquote() << e.description();
    }
    ReasonRequest request;
    request.title = QStringLiteral("作废本次抽奖");
    request.text = QStringLiteral("作废第 %1 次抽奖 (%2)?\n中奖记录保留并标为已作废,奖品名额退回,"
                                  "下一次抽奖就是重抽。")
                       .arg(last->counter)
                       .arg(prize);
    request.reasonLabel = QStringLiteral("原因:");
    request.reason = DrawClaim::Void::defaultVoidReason;
    if (!last->participant.isEmpty())
        request.tickText =
            QStringLiteral("保留抽奖资格 (编号 %1 可以再抽一次)").arg(last->participant);
    request.confirmText = QStringLiteral("作废");
    const std::optional<ReasonAnswer> answer = dialogs().reason(this, request);
    if (!answer)
        return false;
    DrawClaim::Voided voided;
    try {
        voided = DrawClaim::voidLast(session().MainDb, m_drawSession,
                                     storedTimeText(QDateTime::currentDateTime()),
                                     {answer->reason, answer->ticked});
    } catch (const DbError &e) {
        qWarning().noquote() << e.description();
        showStageNotice(noVoidHeadline, QStringLiteral("作废未能保存,中奖记录保持不变。"));
        return false;
    }
    if (!voided.refusal.isEmpty()) {
        showStageNotice(noVoidHeadline, voided.refusal);
        return false;
    }
    // The returned place is in the stage's array again before the redraw starts; a people
    // round redraws one winner from the list it committed to.
    ReloadRndArr();
    m_peopleRedraw = m_peopleMode && m_peopleRound.has_value();
    showStageNotice(QStringLiteral("已作废: %1 — 重抽").arg(prize), {});
    m_noticeLetsDraw = true;
    if (m_ticketMode.on)
        openTicketEntry();
    return true;
}
