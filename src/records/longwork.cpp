/*
 * Keeps the wait cursor up from construction until finish, and from progressFromRows rows on also
 * shows a window-modal progress dialog with no cancel button. progress hands the export a callback
 * that moves that dialog. finish acts only once, and the destructor calls it when the caller has
 * not.
 */
#include "records/longwork.h"

#include <QGuiApplication>
#include <QProgressDialog>

LongWork::LongWork(QWidget *window, int rows)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (rows < progressFromRows)
        return;
    m_dialog = new QProgressDialog(QCoreApplication::translate("LongWork", "正在导出名单…"),
                                   QString(), 0, rows, window);
    m_dialog->setWindowTitle(QCoreApplication::translate("LongWork", "导出文件"));
    m_dialog->setAccessibleName(QCoreApplication::translate("LongWork", "正在导出名单"));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setCancelButton(nullptr);
    m_dialog->setMinimumDuration(0);
    m_dialog->setAutoClose(false);
    m_dialog->setValue(0);
}

LongWork::~LongWork()
{
    finish();
}

ExportProgress LongWork::progress()
{
    // The callback holds its own guarded pointer, so once finish has deleted the dialog, or when
    // none was made, it does nothing.
    return [dialog = m_dialog](int rowsDone) {
        if (dialog)
            dialog->setValue(rowsDone);
    };
}

void LongWork::finish()
{
    if (!m_running)
        return;
    m_running = false;
    delete m_dialog.data();
    QGuiApplication::restoreOverrideCursor();
}
