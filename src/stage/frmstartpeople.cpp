// The draw window's people draw: the stage cycles the eligible participants' names and lands
// on the round's winners, claimed at the stop as a prize draw's win is.
#include "stage/frmstart.h"

#include "core/payload/peoplepayload.h"
#include "core/people/codemask.h"
#include "core/records/recordtime.h"
#include "data/dberror.h"
#include "movies/flashhost.h"
#include "stage/drawmusic.h"
#include "ui/mainstore.h"
#include "ui/session.h"

#include <QDateTime>
#include <QDebug>

namespace
{
// The stage's variables take the texts "yes" and "no" as on and off; the two headlines title the
// notices of people mode and of a refused start.
const QString yes = QStringLiteral("yes");
const QString no = QStringLiteral("no");
const QString peopleHeadline = QStringLiteral("抽取人员");
const QString noDrawHeadline = QStringLiteral("无法开始抽奖");
} // namespace

bool frmStart::peopleKey(int qtKey)
{
    // Between draws means the stage is showing and neither a run nor its stop is under way; only
    // then may the mode, the prize or the count change.
    const bool betweenDraws = m_contentShown && !m_drawRunning && !m_stopSent;
    // F4 returns true even mid-draw, when it does nothing.
    if (qtKey == Qt::Key_F4) {
        if (!betweenDraws)
            return true;
        // Each ticket's draw is for its holder; a round of people has no holder.
        if (m_ticketMode.on && !m_peopleMode)
            showStageNotice(peopleHeadline, QStringLiteral("凭券抽奖时不能抽取人员"));
        else
            setPeopleMode(!m_peopleMode);
        return true;
    }
    // Outside people mode, every key but F4 is left to the caller with false.
    if (!m_peopleMode)
        return false;
    switch (qtKey) {
    // Up steps the prize back and Down forward; the keys are taken but do nothing during a draw.
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (betweenDraws)
            m_peopleChoice.stepPrize(qtKey == Qt::Key_Up ? -1 : 1);
        break;
    // Left and Minus lower the count; Right, Plus and Equal raise it.
    case Qt::Key_Left:
    case Qt::Key_Minus:
    case Qt::Key_Right:
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        if (betweenDraws)
            m_peopleChoice.stepCount(qtKey == Qt::Key_Left || qtKey == Qt::Key_Minus ? -1 : 1);
        break;
    default:
        // In people mode, any other key is also left to the caller.
        return false;
    }
    // The caption is resent only when a step may have changed it.
    if (betweenDraws)
        sendPeopleCaption();
    return true;
}

void frmStart::setPeopleMode(bool on)
{
    if (on) {
        // Turning on needs the prizes still left; if they cannot be read, the mode stays as it was
        // and a notice explains.
        try {
            m_peopleChoice.setPrizes(OperatorDesk::prizesLeft(session().MainDb));
        } catch (const DbError &e) {
            qWarning().noquote() << e.description();
            showStageNotice(peopleHeadline, MainStore::noDrawMessage());
            return;
        }
    }
    m_peopleMode = on;
    // A change either way drops the open round and any pending redraw, so a void's redraw never
    // crosses a mode change.
    m_peopleRound.reset();
    m_peopleRedraw = false;
    hideStageNotice();
    if (m_flash)
        m_flash->SetVariable(QStringLiteral("vbPeopleMode"), on ? yes : no);
    // Leaving people mode puts the session's commitment back, with the changed mark it last had.
    if (on)
        sendPeopleCaption();
    else
        showCommitment(m_changeShown);
    syncPanelPeople();
}

// The caption goes to the stage when there is one, and to the panel either way.
void frmStart::sendPeopleCaption()
{
    if (m_flash)
        m_flash->SetVariable(QStringLiteral("vbPeopleCaption"), m_peopleChoice.caption());
    syncPanelPeople();
}

void frmStart::showPeopleCommitment(const QString &caption)
{
    // The text element kept from the stage is the template; without it the round's commitment is
    // not shown.
    if (!m_seedElement || !m_flash)
        return;
    Payload::TextElement element = *m_seedElement;
    element.text = caption;
    m_flash->SetVariable(QStringLiteral("vbAddTxt"), Payload::format(element));
}

bool frmStart::startPeopleDraw()
{
    // A non-empty reason from the reconnect blocks the draw before anything is read.
    if (const QString why = MainStore::reconnect(); !why.isEmpty()) {
        qWarning().noquote() << why;
        showStageNotice(noDrawHeadline, MainStore::noDrawMessage());
        return false;
    }
    // Landings whose shown mark failed to store earlier are tried again first.
    markShownWins();
    // After a void the round goes on: one more winner from the list it committed to.
    if (!m_peopleRedraw || !m_peopleRound) {
        PeopleRound::Opened opened;
        try {
            // Prizes are read again, so places claimed since the mode was turned on are left out
            // of the choice.
            m_peopleChoice.setPrizes(OperatorDesk::prizesLeft(session().MainDb));
            sendPeopleCaption();
            const std::optional<OperatorDesk::PrizeLeft> prize = m_peopleChoice.prize();
            // An empty choice means no prize is left to draw.
            if (!prize) {
                showStageNotice(noDrawHeadline, QStringLiteral("奖品已全部抽完"));
                return false;
            }
            // The round opens with the chosen prize and count, a default-constructed eligibility
            // rule and the current time in stored form.
            opened = PeopleRound::open(session().MainDb, m_drawSession, prize->id,
                                       m_peopleChoice.count(), Eligibility::Rule{},
                                       storedTimeText(QDateTime::currentDateTime()));
        } catch (const DbError &e) {
            qWarning().noquote() << e.description();
            showStageNotice(noDrawHeadline, MainStore::noDrawMessage());
            return false;
        }
        // No round without an exception means a refusal, whose reason becomes the notice.
        if (!opened.round) {
            showStageNotice(noDrawHeadline, opened.refusal);
            return false;
        }
        m_peopleRound = std::move(opened.round);
        m_peopleRedraw = false;
    }
    hideStageNotice();
    // Closing the audience entry here keeps a lucky number from being typed once the run starts.
    closeAudienceEntry();
    clearWinner();
    showPeopleCommitment(m_peopleRound->caption());
    QList<Payload::Person> people;
    people.reserve(m_peopleRound->people.size());
    for (const PeopleRound::Person &person : std::as_const(m_peopleRound->people))
        people << Payload::Person{person.id, person.name, person.group,
                                  m_ticketMode.maskCodes ? maskCode(person.code) : person.code};
    if (m_flash) {
        m_flash->SetVariable(QStringLiteral("vbPeopleList"), Payload::formatPeople(people));
        m_flash->SetVariable(QStringLiteral("setAsStartLuck"), yes);
    }
    if (m_music)
        m_music->drawStarted();
    return true;
}

bool frmStart::stopPeopleDraw()
{
    if (!m_peopleRound)
        return false;
    const QString time = storedTimeText(QDateTime::currentDateTime());
    PeopleRound::Claimed claimed;
    try {
        // A redraw claims one winner, a fresh round the count it asked for: a round of 5 voided
        // once claims 1 at its next stop.
        claimed = PeopleRound::claim(session().MainDb, m_drawSession, *m_peopleRound, time,
                                     m_peopleRedraw ? 1 : m_peopleRound->wanted);
    } catch (const DbError &e) {
        endDrawUnrecorded(QStringLiteral("抽奖结果无法保存,本次抽奖已取消。"), e.description());
        return false;
    }
    if (claimed.reopened) {
        // The operator starts again over the fresh list, its commitment shown first.
        m_peopleRedraw = false;
        endDrawUnrecorded(QStringLiteral("名单已变化，已重新生成承诺"));
        showPeopleCommitment(m_peopleRound->caption());
        return false;
    }
    // With no winners the round is dropped, so the next start opens a new one.
    if (claimed.winners.isEmpty()) {
        m_peopleRound.reset();
        m_peopleRedraw = false;
        endDrawUnrecorded(claimed.refusal.isEmpty() ? QStringLiteral("本轮没有抽出人员")
                                                    : claimed.refusal);
        return false;
    }
    // Setting m_stopSent ends "between draws", blocking mode and choice changes and voids until
    // the stage lands.
    m_stopSent = true;
    m_peopleRedraw = false;
    QList<int> ids;
    // The claimed wins' list ids wait here for the landing that marks them shown.
    m_peopleLanding.clear();
    for (const PeopleRound::Winner &winner : std::as_const(claimed.winners)) {
        ids << winner.person.id;
        m_peopleLanding << winner.luckListId;
        // The panel call reads the prize list again for each winner.
        panelClaimed(m_peopleRound->prizeId, time,
                     DrawClaim::Holder{winner.person.id, winner.person.code}, winner.person.name);
    }
    if (m_flash) {
        // The stage gets the winners' person ids, not the ids of their wins.
        m_flash->SetVariable(QStringLiteral("setLuckWinners"), Payload::formatWinnerIds(ids));
        m_flash->SetVariable(QStringLiteral("setAsStopLuck"), yes);
    }
    if (m_music)
        m_music->drawStopped();
    return true;
}

void frmStart::landedPeople(const QList<int> &ids)
{
    // Only the awaited winners count as seen.
    if (m_peopleLanding.isEmpty() || ids.isEmpty())
        return;
    // Every claimed win of the round is marked together, whatever ids the stage reports.
    m_shownToMark << m_peopleLanding;
    m_peopleLanding.clear();
    markShownWins();
}
