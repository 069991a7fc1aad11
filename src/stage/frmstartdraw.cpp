// The draw window during draws: the stage's commands, the keys and the winner records.
#include "stage/frmstart.h"

#include "core/draw/drawkeys.h"
#include "core/draw/randomarray.h"
#include "core/payload/peoplepayload.h"
#include "core/people/ticketcheck.h"
#include "core/records/recordtime.h"
#include "data/dberror.h"
#include "movies/flashhost.h"
#include "stage/drawmusic.h"
#include "ui/dialogservice.h"
#include "ui/mainstore.h"
#include "ui/session.h"

#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>

namespace
{
const QString yes = QStringLiteral("yes");
const QString no = QStringLiteral("no");
const QString nothingToDraw = QStringLiteral("当前无奖项可进行抽取,请重设奖项数!");
const QString noDrawHeadline = QStringLiteral("无法开始抽奖");
const QString nothingLeftHeadline = QStringLiteral("奖品已全部抽完");
const QString unrecordedHeadline = QStringLiteral("本次抽奖未记录");
const QString notSavedMessage = QStringLiteral("抽奖结果无法保存,本次抽奖已取消。");

// The notice's variable: its headline, then its text, one line after the other.
QString noticeValue(const QString &headline, const QString &text)
{
    return text.isEmpty() ? headline : headline + QLatin1Char('\n') + text.trimmed();
}
// A connection closed by a restarted server fails at once; one whose network went quiet
// fails only after its timeout.
constexpr qint64 quickFailureMs = 1000;
} // namespace

void frmStart::onFSCommand(const QString &command, const QString &args)
{
    const QString word = command.toLower();
    if (word == QLatin1String("loadok")) {
        if (args == yes)
            m_stageLoaded = true;
    } else if (word == QLatin1String("okobj")) {
        runLoadSequence();
    } else if (word == QLatin1String("asstart")) {
        vbStartLuck();
    } else if (word == QLatin1String("asstop")) {
        if (vbStopLuck() && args == no && m_music)
            m_music->stop();
    } else if (word == QLatin1String("cancelluck")) {
        vbCancelLuck();
    } else if (word == QLatin1String("setlucktype")) {
        const QString type = args.trimmed().toLower();
        if (type == yes || type == no) {
            m_drawRunning = type == yes;
            m_stopSent = false;
            stageRunning(m_drawRunning);
            if (m_panel)
                m_panel->setDrawRunning(m_drawRunning);
            if (!m_drawRunning) {
                // A called-off draw spent no draw of the ticket; its code is typed anew.
                m_holder.reset();
                if (m_ticketMode.on)
                    openTicketEntry();
            }
        }
    } else if (word == QLatin1String("getluck")) {
        if (const std::optional<QList<int>> ids = Payload::parsePeopleLuck(args.trimmed()))
            landedPeople(*ids);
        else
            landed(args.trimmed().toInt());
    } else if (word == QLatin1String("nextjx")) {
        if (m_music)
            m_music->stop();
    } else if (word == QLatin1String("setvmusic")) {
        setSound(args);
    } else if (word == QLatin1String("viewlist")) {
        if (m_openRecords)
            m_openRecords(this, m_drawSession.id);
    } else if (word == QLatin1String("msg")) {
        showInfo(this, args, QStringLiteral("系统提示"));
    } else if (word == QLatin1String("home")) {
        askExit();
    }
}

int frmStart::ReloadRndArr()
{
    try {
        const QList<RandomArray::Item> items = RandomArray::drawablePrizes(session().MainDb);
        m_randomArray = RandomArray::build(items);
        // Hashed now rather than at the stop, which only rehashes if the prizes change between.
        DrawClaim::keepArrayHash(m_drawSession, items, m_randomArray);
        if (m_flash)
            m_flash->SetVariable(QStringLiteral("vbAddRndArr"), m_randomArray);
        return items.isEmpty() ? 0 : 1;
    } catch (const DbError &) {
        showWarning(this, QStringLiteral("抽奖参数无法传递,程序文件或遭破坏!!"));
        return 0;
    }
}

void frmStart::vbStartLuck()
{
    startDraw();
}

bool frmStart::startDraw()
{
    if (showNextUnshownWin())
        return true;
    // Each draw is for a participant's accepted code; without one the key only points to
    // where it is typed.
    if (m_ticketMode.on && !m_holder) {
        openTicketEntry();
        return false;
    }
    if (m_peopleMode)
        return startPeopleDraw();
    // A refusal says why on the stage, in place of any notice up; a draw takes it away.
    if (!m_severalPrizes) {
        showStageNotice(noDrawHeadline, QStringLiteral("当前只存在一个奖项,无法进行抽取!!"));
        return false;
    }
    // A server that went away is asked again before each draw; until it answers, no draw
    // starts, so none can end unrecorded.
    if (const QString why = MainStore::reconnect(); !why.isEmpty()) {
        qWarning().noquote() << why;
        showStageNotice(noDrawHeadline, MainStore::noDrawMessage());
        return false;
    }
    markShownWins();
    try {
        const QStringList stored = DrawClaim::resume(session().MainDb, m_drawSession);
        // The connection broke while such a win was being saved and the operator heard it
        // was not; the record stands, so say so before anything else happens.
        if (!stored.isEmpty())
            showInfo(this, MainStore::storedAfterAllMessage() + stored.join(QLatin1Char('\n')),
                     QStringLiteral("系统提示"));
    } catch (const DbError &e) {
        qWarning().noquote() << e.description();
        showStageNotice(noDrawHeadline, MainStore::noDrawMessage());
        return false;
    }
    // Prizes without places or weight are kept out of the array, so an empty array says 0.
    if (ReloadRndArr() != 1) {
        showStageNotice(nothingLeftHeadline, nothingToDraw);
        return false;
    }
    hideStageNotice();
    closeAudienceEntry();
    closeTicketEntry();
    clearWinner();
    if (m_flash)
        m_flash->SetVariable(QStringLiteral("setAsStartLuck"), yes);
    if (m_music)
        m_music->drawStarted();
    return true;
}

bool frmStart::vbStopLuck()
{
    // The stage slows down to the winner of the first stop; a further stop, by key or by a
    // second click that was on its way, would only start the winning music over.
    if (m_stopSent || !m_drawRunning)
        return false;
    if (m_peopleMode)
        return stopPeopleDraw();
    // The win is stored before the audience sees it, so no shown win is ever lost.
    Unrecorded unrecorded;
    const std::optional<ParticipantValues> person =
        m_holder ? std::optional(m_holderPerson) : std::nullopt;
    const QString time = storedTimeText(QDateTime::currentDateTime());
    const DrawClaim::Holder holder = m_holder.value_or(DrawClaim::Holder{});
    const std::optional<DrawClaim::Claimed> claimed = claimAtStop(time, &unrecorded);
    if (!unrecorded.reason.isEmpty()) {
        // Nothing is kept to be written later: the draw simply did not happen.
        endDrawUnrecorded(unrecorded.reason, unrecorded.details);
        return false;
    }
    if (!claimed) {
        // The idle page the stage goes back to shows no prize that is gone.
        ReloadRndArr();
        endDrawUnrecorded(nothingToDraw);
        return false;
    }
    m_stopSent = true;
    panelClaimed(claimed->pick.prizeId, time, holder, m_holderPerson.name);
    if (claimed->changed || m_changeShown)
        showCommitment(claimed->changed);
    expectLanding(claimed->luckListId, claimed->pick.prizeId, false);
    showWinner(person);
    if (m_flash) {
        m_flash->SetVariable(QStringLiteral("setLuckWinner"),
                             QString::number(claimed->pick.prizeId));
        m_flash->SetVariable(QStringLiteral("setAsStopLuck"), yes);
    }
    if (m_music)
        m_music->drawStopped();
    return true;
}

std::optional<DrawClaim::Claimed> frmStart::claimAtStop(const QString &time, Unrecorded *unrecorded)
{
    const auto why = [](const DbError &e) -> Unrecorded {
        const QString details = e.details().isEmpty() ? e.description() : e.details();
        // Another station's claim held the store longer than a claim waits: nothing changed.
        if (e.isBusy())
            return {MainStore::onServer() ? MainStore::busyMessage() : MainStore::fileBusyMessage(),
                    details};
        if (!MainStore::answers())
            return {MainStore::lostMessage(), details};
        return {notSavedMessage, details};
    };
    // A ticket is good for one stop, whatever comes of it.
    const DrawClaim::Holder holder = m_holder.value_or(DrawClaim::Holder{});
    m_holder.reset();
    const auto whyNot = [&](const DbError &e) -> Unrecorded {
        // Another station drew the ticket's last draw meanwhile.
        if (holder.id != 0 && e.description() == TicketCheck::usedUpMessage(holder.code))
            return {e.description(), {}};
        return why(e);
    };
    QElapsedTimer claiming;
    claiming.start();
    try {
        return DrawClaim::claim(session().MainDb, m_drawSession, time, holder);
    } catch (const DbError &e) {
        // A claim that failed only after its network bound found the server unreachable; a
        // new connection would keep the window waiting as long again.
        if (e.isBusy() || claiming.elapsed() > quickFailureMs || MainStore::answers()) {
            *unrecorded = whyNot(e);
            return std::nullopt;
        }
    }
    // The connection went since the start (a server restart, say). The pick is made now, so
    // a server that answers again takes the claim as usual.
    if (const QString lost = MainStore::reconnect(); !lost.isEmpty()) {
        *unrecorded = {MainStore::lostMessage(), lost};
        return std::nullopt;
    }
    try {
        return DrawClaim::claimAgain(session().MainDb, m_drawSession, time, holder);
    } catch (const DbError &e) {
        *unrecorded = whyNot(e);
        return std::nullopt;
    }
}

void frmStart::vbCancelLuck()
{
    // After the stop the win is stored and on its way to the screen.
    if (m_stopSent)
        return;
    if (m_flash)
        m_flash->SetVariable(QStringLiteral("setAsCancelLuck"), yes);
    if (m_music)
        m_music->drawCancelled();
}

void frmStart::endDrawUnrecorded(const QString &reason, const QString &details)
{
    if (!details.isEmpty())
        qWarning().noquote() << reason << details;
    vbCancelLuck();
    showStageNotice(unrecordedHeadline, reason);
}

void frmStart::showStageNotice(const QString &headline, const QString &text)
{
    m_noticeShown = true;
    m_noticeLetsDraw = false;
    if (m_flash)
        m_flash->SetVariable(QStringLiteral("vbShowNotice"), noticeValue(headline, text));
}

void frmStart::hideStageNotice()
{
    if (!m_noticeShown)
        return;
    m_noticeShown = false;
    if (m_flash)
        m_flash->SetVariable(QStringLiteral("vbShowNotice"), QString());
}

void frmStart::SubKey(int KeyAsc)
{
    // With a notice up, the operator's first draw key is read as "seen", never as a draw.
    if (m_noticeShown && !m_noticeLetsDraw && DrawKeys::isDrawKey(KeyAsc, m_settings.keys)) {
        hideStageNotice();
        return;
    }
    switch (DrawKeys::actionFor(KeyAsc, m_drawRunning, m_settings.keys)) {
    case DrawKeys::Action::Start:
        vbStartLuck();
        break;
    case DrawKeys::Action::Stop:
        vbStopLuck();
        break;
    case DrawKeys::Action::Cancel:
        vbCancelLuck();
        break;
    case DrawKeys::Action::AskExit:
        askExit();
        break;
    case DrawKeys::Action::Void:
        voidLastDraw();
        break;
    case DrawKeys::Action::None:
        break;
    }
}

bool frmStart::confirmExit()
{
    QWidget *over = m_panel ? static_cast<QWidget *>(m_panel) : this;
    return dialogs().message(over, QMessageBox::NoIcon, QStringLiteral("提示"),
                             QStringLiteral("确认要退出抽奖么?"),
                             QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void frmStart::askExit()
{
    if (confirmExit())
        close();
}

void frmStart::setSound(const QString &args)
{
    if (m_music)
        m_music->setSoundOn(args != no);
    if (m_flash)
        m_flash->SetVariable(QStringLiteral("setChangAsSound"), args);
}

bool frmStart::inputHook(QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        return static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!key->isAutoRepeat())
            m_keysDown.insert(key->key());
        return false;
    }
    if (event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A held key repeats its release; one press is one key. A release whose press went
        // elsewhere, such as the Enter that closed a message, is no key of the stage's.
        if (key->isAutoRepeat() || !m_keysDown.remove(key->key()))
            return true;
        if (key->key() == audienceKey)
            openAudienceEntry();
        else if (peopleKey(key->key()))
            return true;
        else
            SubKey(DrawKeys::keyCodeOf(key->key()));
        return true;
    }
    return false;
}

void frmStart::changeEvent(QEvent *event)
{
    // A key held while a message or another window takes the keyboard is released there.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        m_keysDown.clear();
    QWidget::changeEvent(event);
}

bool frmStart::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == picShow &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return inputHook(event);
    return QWidget::eventFilter(watched, event);
}
