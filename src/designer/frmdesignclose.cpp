// The designer's working copy: made on opening, saved over the design, dropped on closing.
#include "designer/frmdesign.h"

#include "core/designdocument.h"
#include "core/designelements.h"
#include "core/workingcopy.h"
#include "data/dberror.h"
#include "designer/designcommands.h"
#include "movies/flashhost.h"
#include "ui/dialogservice.h"
#include "ui/session.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QUndoStack>

namespace {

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

} // namespace

bool frmDesign::openWorkingCopy()
{
    try {
        // A copy left by a crash holds work the operator may want back.
        m_recovered = WorkingCopy::hasUnsavedWork(designFile(), workFile())
                      && dialogs().message(this, QMessageBox::Question, QStringLiteral("提示"),
                                           QStringLiteral("上次界面设计有未保存的修改，是否恢复?"),
                                           QMessageBox::Yes | QMessageBox::No)
                             == QMessageBox::Yes;
        if (!m_recovered)
            WorkingCopy::make(designFile(), workFile());
        m_document = DesignDocument::open(session().SkinWorkDbConnStr, session().AppPath);
    } catch (const DbError &e) {
        showError(this, QStringLiteral("无法打开界面设计: ") + e.description());
        return false;
    }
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
        WorkingCopy::save(m_document->workDb(), designFile());
    } catch (const DbError &e) {
        showError(this, QStringLiteral("保存失败: ") + e.description());
        return false;
    }
    noteLeftFiles(files().commitSave());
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
    if (DesignModified()) {
        const auto answer = dialogs().message(this, QMessageBox::NoIcon, QStringLiteral("提示"),
                                              QStringLiteral("是否保存修改内容?"),
                                              QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            if (!save())
                return false;
        } else {
            noteLeftFiles(files().discard());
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
        QFile::remove(workFile());
        files().clear();
        m_document.reset();
    }
    return true;
}
