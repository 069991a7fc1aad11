// The draw window in ticket mode: each draw starts from a participant's accepted code.
#include "stage/frmstart.h"

#include "core/people/ticketcheck.h"
#include "data/dberror.h"
#include "movies/flashhost.h"
#include "stage/operatorpanel.h"
#include "stage/ticketentry.h"
#include "ui/session.h"

#include <QDebug>

namespace
{
const QString ticketHeadline = QStringLiteral("凭券抽奖");
} // namespace

void frmStart::readTicketMode()
{
    try {
        // On a read error the mode falls back to a default-constructed one.
        m_ticketMode = TicketMode::read(session().MainDb);
    } catch (const DbError &e) {
        qWarning().noquote() << e.description();
        m_ticketMode = {};
    }
}

void frmStart::openTicketEntry()
{
    // Only with the stage shown and no draw running.
    if (!m_contentShown || m_drawRunning)
        return;
    // The audience sees only the stage: the code is typed on the operator's screen.
    if (m_panel) {
        m_panel->openTicketEntry();
        return;
    }
    // Built once; while it has focus, its keys are passed on to the stage's key handler.
    if (!m_ticketEntry) {
        m_ticketEntry = new TicketEntry(this);
        connect(m_ticketEntry, &TicketEntry::entered, this, &frmStart::enterTicket);
        m_ticketEntry->setStageKeys([this](QEvent *event) { return inputHook(event); });
    }
    m_ticketEntry->open(picShow->geometry());
}

void frmStart::closeTicketEntry()
{
    // The panel's entry is closed whether or not the stage's own is open.
    if (m_panel)
        m_panel->closeTicketEntry();
    if (!m_ticketEntry || !m_ticketEntry->isVisible())
        return;
    // Cleared so the next opening starts empty.
    m_ticketEntry->clear();
    m_ticketEntry->hide();
    if (m_flash)
        m_flash->setFocus();
}

bool frmStart::enterTicket(const QString &code)
{
    // Ignored outside ticket mode or while a draw runs.
    if (!m_ticketMode.on || m_drawRunning)
        return false;
    TicketCheck::Outcome outcome;
    try {
        outcome = TicketCheck::check(session().MainDb, code, m_ticketMode.walkIn);
    } catch (const DbError &e) {
        qWarning().noquote() << e.description();
        // A read error becomes a refusal with no participant.
        outcome.refusal = QStringLiteral("编号无法核对,请稍后再试");
    }
    if (!outcome.participant) {
        // The panel shows the refusal in its own entry; without a panel, a stage notice is shown
        // and the entry reopens.
        if (m_panel) {
            m_panel->refuseTicket(outcome.refusal);
            return false;
        }
        showStageNotice(ticketHeadline, outcome.refusal);
        openTicketEntry();
        return false;
    }
    // The holder is set before the start so the draw is claimed for this participant, and it is
    // dropped if the start fails.
    m_holder = DrawClaim::Holder{outcome.participant->id, outcome.participant->values.code};
    m_holderPerson = outcome.participant->values;
    if (startDraw())
        return true;
    m_holder.reset();
    return false;
}
