// The designer's working copy: made on opening, saved over the design, dropped on closing.
#include "designer/frmdesign.h"

#include "core/design/designdocument.h"
#include "core/design/designelements.h"
#include "core/design/designsession.h"
#include "data/dberror.h"
#include "designer/designcommands.h"
#include "movies/flashhost.h"
#include "ui/dialogservice.h"
#include "ui/session.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QUndoStack>

namespace
{

QString designFile()
{
    return Database::filePathOf(session().SkinDbConnStr);
}

QString workFile()
{
    return Database::filePathOf(session().SkinWorkDbConnStr);
}

// Pictures left behind by the end of a session are no reason to stop closing; the log says
// which and why.
void noteLeftFiles(const QStringList &problems)
{
    for (const QString &problem : problems)
        qWarning("%s", qPrintable(problem));
}

// What the last session's lists could not put right is told once on opening: the operator
// may find an old picture on the canvas or a stray file in Skin/Src.
void tellLeftFiles(QWidget *parent, const QStringList &problems)
{
    noteLeftFiles(problems);
    if (!problems.isEmpty()) {
        dialogs().message(parent, QMessageBox::Warning, frmDesign::tr("提示"),
                          frmDesign::tr("上次界面设计留下的图片文件未能全部处理:\n") +
                              problems.join(QLatin1Char('\n')));
    }
}

} // namespace

bool frmDesign::openWorkingCopy()
{
    QStringList leftFiles;
    try {
        // A copy left by a crash holds work the operator may want back.
        const DesignSession::Opening opening = DesignSession::open(session().AppPath, [this] {
            return dialogs().message(this, QMessageBox::Question, tr("提示"),
                                     tr("上次界面设计有未保存的修改，是否恢复?"),
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        });
        m_recovered = opening.continued;
        leftFiles = opening.problems;
        m_document = DesignDocument::open(session().SkinWorkDbConnStr, session().AppPath);
    } catch (const DbError &e) {
        showError(this, tr("无法打开界面设计: ") + e.description());
        return false;
    }
    if (m_recovered)
        leftFiles << m_document->files().resume();
    tellLeftFiles(this, leftFiles);
    connectDocument();
    return true;
}

DesignFiles &frmDesign::files()
{
    return m_document->files();
}

bool frmDesign::save()
{
    if (!m_document)
        return false;
    try {
        noteLeftFiles(DesignSession::save(m_document->workDb(), designFile(), files()));
    } catch (const DbError &e) {
        showError(this, tr("保存失败: ") + e.description());
        return false;
    }
    m_document->markSaved();
    return true;
}

void frmDesign::done(int result)
{
    if (!m_closed && !finishClosing())
        return;
    QDialog::done(result);
}

void frmDesign::closeEvent(QCloseEvent *event)
{
    if (!m_closed && !finishClosing()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// False only when the operator chose to save and saving failed: the designer stays open with
// the working copy and its file lists, so nothing is lost.
bool frmDesign::finishClosing()
{
    send(QStringLiteral("selObj"), QStringLiteral("Null"));
    selectAsCanvasShows({});
    bool discarding = false;
    if (m_document && DesignModified()) {
        const auto answer =
            dialogs().message(this, QMessageBox::NoIcon, tr("提示"), tr("是否保存修改内容?"),
                              QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            if (!save())
                return false;
        } else {
            discarding = true;
        }
    }
    timLoad.stop();
    if (m_flash)
        m_flash->setInputHook({});
    m_closed = true;
    if (m_document) {
        m_panels->setDocument(nullptr);
        m_commands->setDocument(nullptr);
        m_document->closeWorkingCopy();
        // The edits go before their pictures are put right: killed in between, only the lists
        // are left, and the next opening puts the pictures right without asking.
        QFile::remove(workFile());
        if (discarding)
            noteLeftFiles(files().discard());
        else
            files().clear();
        m_document.reset();
    }
    return true;
}
