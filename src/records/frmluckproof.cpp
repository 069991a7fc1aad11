// The records window's check of the draws: the sessions, the replay and the proof file.
#include "records/frmlucklist.h"

#include "core/draw/drawcommit.h"
#include "core/draw/drawexport.h"
#include "core/draw/drawproof.h"
#include "core/draw/drawreplay.h"
#include "data/dberror.h"
#include "records/longwork.h"
#include "ui/dialogservice.h"
#include "ui/session.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QSaveFile>

namespace
{

QString verifyTitle()
{
    return frmLuckList::tr("验证抽奖");
}

// The commitment the stage showed; the seed's hash for a session logged before.
QString sessionCaption(const DrawReplay::LoggedSession &s)
{
    const QByteArray commitment = QByteArray::fromHex(s.commitment.toLatin1());
    const QByteArray hash = QByteArray::fromHex(s.seedHash.toLatin1());
    // %1 takes the session's id; the two-string arg call fills %2 with its start and %3 with the
    // caption.
    return frmLuckList::tr("第 %1 场 %2  %3")
        .arg(s.id)
        .arg(s.start,
             s.committed() ? DrawCommit::caption(commitment) : DrawProof::commitmentCaption(hash));
}

// "" or why the file could not be written.
QString writeUtf8(const QString &path, const QString &text)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves any file already at the path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QByteArray bytes = text.toUtf8();
    // A short write counts as a failure too; errorString then gives the reason shown to the user.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}

} // namespace

void frmLuckList::loadSessions()
{
    // Cleared first so a reload does not list sessions twice; after a DbError the sessions added
    // before it stay listed.
    comboSession->clear();
    try {
        // The list needs no draws; a long log would make the window slow to open.
        for (const DrawReplay::LoggedSession &s :
             DrawReplay::readSessions(session().MainDb, 0, DrawReplay::Read::SessionsOnly))
            comboSession->addItem(sessionCaption(s), s.id);
    } catch (const DbError &e) {
        showError(this, e.description());
    }
    // Selects the last listed session; with none the index is -1 and nothing is selected.
    comboSession->setCurrentIndex(comboSession->count() - 1);
    const bool any = comboSession->count() > 0;
    for (QWidget *w : {static_cast<QWidget *>(comboSession), static_cast<QWidget *>(cmdVerify),
                       static_cast<QWidget *>(cmdProof)})
        w->setEnabled(any);
}

void frmLuckList::cmdVerifyClick()
{
    QString text;
    {
        // With zero rows the LongWork shows only the wait cursor, never a progress dialog; the
        // inner block ends it before the result message appears.
        LongWork work(this, 0);
        try {
            text = DrawReplay::describe(DrawReplay::checkAll(session().MainDb, m_runningSession));
        } catch (const DbError &e) {
            // Ends the wait cursor before the error box; the destructor then finds the work
            // finished and does nothing.
            work.finish();
            showError(this, e.description(), verifyTitle());
            return;
        }
    }
    dialogs().message(this, QMessageBox::Information, verifyTitle(), text);
}

void frmLuckList::cmdProofClick()
{
    // With no session selected the current data is invalid and reads as 0.
    const qint64 id = comboSession->currentData().toLongLong();
    if (id == 0)
        return;
    DrawExport::Prepared prepared;
    try {
        prepared = DrawExport::prepare(session().MainDb, id, m_runningSession);
    } catch (const DbError &e) {
        showError(this, e.description());
        return;
    }
    // prepare can refuse a session and give the reason as text; an empty text with no refusal
    // leaves nothing to save.
    if (!prepared.refusal.isEmpty()) {
        showWarning(this, prepared.refusal);
        return;
    }
    if (prepared.text.isEmpty())
        return;
    const QString path =
        dialogs().saveFileName(this, tr("导出校验文件"), QStringLiteral("Text Files (*.txt)|*.txt"),
                               DrawExport::suggestedName(id));
    if (path.isEmpty())
        return;
    const QString error = writeUtf8(path, prepared.text);
    if (error.isEmpty())
        showInfo(this, tr("校验文件导出完毕"));
    else
        showError(this, tr("导出校验文件失败,无法写入文件“%1”(%2)").arg(path, error));
}
