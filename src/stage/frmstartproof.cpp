// The draw window's commitment on the stage and the audience's lucky number.
#include "stage/frmstart.h"

#include "core/draw/drawcommit.h"
#include "data/dberror.h"
#include "data/defaultdesign.h"
#include "movies/flashhost.h"
#include "stage/audienceentry.h"
#include "ui/session.h"

#include <QDebug>

namespace
{
const QString audienceHeadline = QStringLiteral("现场幸运数字");
} // namespace

// Of the values sent to the stage, only a text element with the seed element's name is kept, as
// the template for commitment captions.
void frmStart::keepSeedElement(const QString &name, const QString &value)
{
    if (name != QLatin1String("vbAddTxt"))
        return;
    if (const auto element = Payload::parseText(value);
        element && element->name == DefaultDesign::seedElementName)
        m_seedElement = element;
}

QString frmStart::commitmentCaption(bool changed) const
{
    // The caption is the session's commitment, then the audience number once one is set, then the
    // changed mark.
    QString caption = DrawCommit::caption(m_drawSession.commitment);
    if (!m_drawSession.audience.isEmpty())
        caption += QStringLiteral("  现场幸运数字: ") + m_drawSession.audience;
    if (changed)
        caption += QStringLiteral("  (奖项已变更)");
    return caption;
}

void frmStart::showCommitment(bool changed)
{
    // The flag is stored even when nothing can be shown, so later calls keep the same mark.
    m_changeShown = changed;
    if (!m_seedElement || !m_flash)
        return;
    Payload::TextElement element = *m_seedElement;
    element.text = commitmentCaption(changed);
    m_flash->SetVariable(QStringLiteral("vbAddTxt"), Payload::format(element));
}

void frmStart::openAudienceEntry()
{
    // The entry needs the stage shown, no draw running and a stored session.
    if (!m_contentShown || m_drawRunning || m_drawSession.id == 0)
        return;
    // A counter above 1 means a draw has been made, so a number is taken only before the first
    // draw, and only once.
    if (m_drawSession.nextCounter > 1 || !m_drawSession.audience.isEmpty()) {
        showStageNotice(audienceHeadline,
                        QStringLiteral("现场幸运数字只能在本场第一次抽奖之前输入一次"));
        return;
    }
    // Built on first use and reused afterwards.
    if (!m_audienceEntry) {
        m_audienceEntry = new AudienceEntry(this);
        connect(m_audienceEntry, &AudienceEntry::entered, this,
                [this](const QString &digits) { enterAudience(digits); });
        connect(m_audienceEntry, &AudienceEntry::cancelled, this, &frmStart::closeAudienceEntry);
    }
    m_audienceEntry->open(picShow->geometry());
}

void frmStart::closeAudienceEntry()
{
    if (!m_audienceEntry || !m_audienceEntry->isVisible())
        return;
    m_audienceEntry->hide();
    // Focus returns to the stage so its keys work again.
    if (m_flash)
        m_flash->setFocus();
}

bool frmStart::enterAudience(const QString &digits)
{
    // The entry closes first, whatever the outcome.
    closeAudienceEntry();
    QString why;
    try {
        // A draw started from the stage's own button while the entry was open comes first.
        why = m_drawRunning ? QStringLiteral("本场已经开始抽奖,不能再输入现场幸运数字")
                            : DrawClaim::setAudience(session().MainDb, m_drawSession, digits);
    } catch (const DbError &e) {
        qWarning().noquote() << e.description();
        why = QStringLiteral("现场幸运数字无法保存,本场照常抽奖");
    }
    // Any non-empty reason is a refusal shown on the stage.
    if (!why.isEmpty()) {
        showStageNotice(audienceHeadline, why);
        return false;
    }
    // On success the commitment is shown again with the new number.
    showCommitment(m_changeShown);
    return true;
}
