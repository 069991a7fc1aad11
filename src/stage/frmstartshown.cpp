// The draw window's account of which wins the audience saw: a claim is stored before the
// stage lands on it, so a station closed or killed in between leaves a win nobody saw. It is
// marked shown at the landing, and one that never was is named at the next start.
#include "stage/frmstart.h"

#include "core/draw/randomarray.h"
#include "data/dberror.h"
#include "movies/flashhost.h"
#include "stage/drawmusic.h"
#include "ui/dialogservice.h"
#include "ui/session.h"

namespace
{

QString unshownQuestion(const QList<ShownWins::UnshownWin> &wins)
{
    QString text = QStringLiteral("本抽奖台有 %1 个中奖已经记录，但还没有在抽奖画面上展示过"
                                  "(抽奖台在展示前被关闭或中断):\n%2\n\n")
                       .arg(wins.size())
                       .arg(ShownWins::describe(wins));
    text +=
        wins.size() == 1
            ? QStringLiteral("选择“是”现在在抽奖画面上展示，选择“否”不展示。\n")
            : QStringLiteral("选择“是”现在在抽奖画面上展示第一个，之后每按一次开始键展示下一个；"
                             "选择“否”不展示。\n");
    return text + QStringLiteral("两种选择下中奖记录都照常有效，保留在中奖名单中"
                                 "(本版本还不能作废中奖记录)。");
}

} // namespace

void frmStart::expectLanding(qint64 record, int prizeId, bool replay)
{
    m_landing = Landing{record, prizeId, replay};
}

void frmStart::landed(int prizeId)
{
    // Only the awaited win counts as seen; the stage lands on nothing else.
    if (!m_landing || m_landing->prizeId != prizeId)
        return;
    m_shownToMark << m_landing->record;
    m_landing.reset();
    markShownWins();
}

void frmStart::stageRunning(bool running)
{
    if (!m_landing || !m_landing->replay)
        return;
    if (!running) {
        // Ended before the stop reached it (called off): shown at the next start instead.
        m_replays.prepend({m_landing->record, m_landing->prizeId, {}, {}});
        m_landing.reset();
        return;
    }
    if (m_stopSent)
        return;
    // Stopped at once: the win was drawn in the earlier run, the stage only lands on it.
    m_stopSent = true;
    if (m_flash) {
        m_flash->SetVariable(QStringLiteral("setLuckWinner"), QString::number(m_landing->prizeId));
        m_flash->SetVariable(QStringLiteral("setAsStopLuck"), QStringLiteral("yes"));
    }
    if (m_music)
        m_music->drawStopped();
}

void frmStart::markShownWins()
{
    try {
        ShownWins::setShown(session().MainDb, m_shownToMark, ShownWins::Shown::OnStage);
        m_shownToMark.clear();
    } catch (const DbError &e) {
        // Kept for the next draw; at worst a shown win is named once more at the next start.
        qWarning("%s", qPrintable(e.description()));
    }
}

void frmStart::offerUnshownWins()
{
    QList<ShownWins::UnshownWin> wins;
    try {
        wins = ShownWins::unshownWins(session().MainDb, m_drawSession.station);
    } catch (const DbError &e) {
        qWarning("%s", qPrintable(e.description()));
        return;
    }
    if (wins.isEmpty())
        return;
    const auto answer =
        dialogs().message(this, QMessageBox::Information, QStringLiteral("未展示的中奖"),
                          unshownQuestion(wins), QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        m_replays = wins;
        showNextUnshownWin();
        return;
    }
    QList<qint64> kept;
    for (const ShownWins::UnshownWin &win : wins)
        kept << win.record;
    try {
        ShownWins::setShown(session().MainDb, kept, ShownWins::Shown::Kept);
    } catch (const DbError &e) {
        // Named again at the next start.
        qWarning("%s", qPrintable(e.description()));
    }
}

bool frmStart::showNextUnshownWin()
{
    // One at a time: a start while one is on its way to the stage waits for it.
    if (m_landing && m_landing->replay)
        return true;
    if (m_replays.isEmpty() || m_drawRunning || !m_flash)
        return false;
    const ShownWins::UnshownWin win = m_replays.takeFirst();
    expectLanding(win.record, win.prizeId, true);
    // Its last place may be gone, which leaves it out of the drawable prizes' array; the next
    // draw sends that array again.
    m_flash->SetVariable(QStringLiteral("vbAddRndArr"), RandomArray::build({{win.prizeId, 1}}));
    clearWinner();
    m_flash->SetVariable(QStringLiteral("setAsStartLuck"), QStringLiteral("yes"));
    if (m_music)
        m_music->drawStarted();
    return true;
}
