// The draw window's "中奖者" text: who a draw by ticket was for, shown after its claim.
#include "stage/frmstart.h"

#include "core/draw/winnertext.h"
#include "movies/flashhost.h"

void frmStart::sendWinnerText(const WinnerText::Variables &variables)
{
    if (!m_flash)
        return;
    for (const auto &[name, value] : variables)
        m_flash->SetVariable(name, value);
}

void frmStart::showWinner(const std::optional<ParticipantValues> &person)
{
    sendWinnerText(WinnerText::shown(m_winnerElement, person, m_ticketMode.maskCodes));
}

void frmStart::clearWinner()
{
    sendWinnerText(WinnerText::cleared(m_winnerElement));
}
