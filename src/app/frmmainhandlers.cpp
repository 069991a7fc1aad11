// The main window's event handlers: caption buttons, launchers and menu entries.
#include "app/frmmain.h"
#include "app/mainwindowart.h"
#include "app/programend.h"
#include "ui/dialogservice.h"
#include "ui/helpwindow.h"
#include "ui/mainstore.h"
#include "ui/picturebutton.h"
#include "ui/session.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>

using MainRules::Entry;

namespace
{

QString captionName(int index, bool normalState)
{
    switch (index) {
    case MainRules::captionMinimise:
        return frmMain::tr("最小化");
    case MainRules::captionMaximise:
        return normalState ? frmMain::tr("最大化") : frmMain::tr("还原");
    case MainRules::captionClose:
        return frmMain::tr("关闭");
    default:
        return frmMain::tr("帮助");
    }
}

} // namespace

bool frmMain::isNormalState() const
{
    return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void frmMain::showCaption(int index, bool pressed)
{
    const bool normal = isNormalState();
    const int picture = MainRules::captionPicture(index, pressed, normal);
    PictureButton *button = m_caption[index];
    if (picture == m_captionShown[index])
        return;
    m_captionShown[index] = picture;
    const qreal ratio = devicePixelRatioF();
    button->setPicture(MainWindowArt::captionPicture(picture, ratio));
    button->setHoverPicture(MainWindowArt::captionPicture(picture, ratio, !pressed));
    button->setAccessibleName(captionName(index, normal));
    button->setToolTip(captionName(index, normal));
}

void frmMain::toggleMaximised()
{
    if (isNormalState())
        showMaximized();
    else
        showNormal();
    showCaption(MainRules::captionMaximise, false);
}

void frmMain::captionClicked(int index)
{
    switch (index) {
    case MainRules::captionMinimise:
        showMinimized();
        break;
    case MainRules::captionMaximise:
        toggleMaximised();
        break;
    case MainRules::captionClose:
        askToExit();
        break;
    case MainRules::captionHelp:
        HelpWindow::showFor(this, session().AppPath);
        break;
    }
}

void frmMain::askToExit()
{
    const auto answer =
        dialogs().message(this, QMessageBox::NoIcon, tr("警告"), tr("确定要退出程序么?"),
                          QMessageBox::Yes | QMessageBox::No);
    // Ends at once, like the end of the whole program: no window's close handler runs.
    if (answer == QMessageBox::Yes)
        Shell::endProgram(0);
}

QString frmMain::missingWindow(Entry entry) const
{
    if (MainRules::guarded(entry) && !m_gate.reachable())
        return MainRules::passwordPromptTitle();
    return m_windows.has(entry) ? QString() : MainRules::windowTitleOf(entry);
}

void frmMain::open(Entry entry)
{
    // A server that went away meanwhile is reached again before a window reads it; a window
    // that still cannot reach it says so itself.
    if (MainRules::readsMainDb(entry))
        MainStore::reconnect();
    // The password may have been switched since the entries were last refreshed.
    const QString missing = missingWindow(entry);
    if (!missing.isEmpty())
        reportMissingWindow(this, missing);
    else if (!MainRules::guarded(entry) || m_gate.pass(this))
        openWindowOf(entry);
    refreshEntries();
}

void frmMain::openWindowOf(Entry entry)
{
    if (const AppWindows::Action &action = m_windows.actionOf(entry)) {
        action(this);
        return;
    }
    if (MainRules::opensModal(entry)) {
        runDialog(m_windows.dialogOf(entry), this, MainRules::windowTitleOf(entry));
        return;
    }
    // The draw window runs beside this one, which it hides and shows again itself.
    QWidget *draw = m_windows.draw(this);
    draw->setAttribute(Qt::WA_DeleteOnClose);
    draw->show();
}

void frmMain::refreshEntries()
{
    for (int i = 0; i < 3; ++i)
        m_launchers[i]->setEnabled(missingWindow(MainRules::launcherEntry(i)).isEmpty());
    for (const auto &[action, entry] : std::as_const(m_menuEntries))
        action->setEnabled(missingWindow(entry).isEmpty());
    showStore();
}

void frmMain::showStore()
{
    const bool localInstead = MainStore::localInsteadOfServer();
    m_storeLabel->setVisible(MainStore::onServer() || localInstead);
    // A station meant to share the server's stock must not look as if it did.
    QPalette p = m_storeLabel->palette();
    p.setColor(QPalette::WindowText, localInstead ? Qt::white : MainWindowArt::linkText);
    p.setColor(QPalette::Window, MainWindowArt::warningBand);
    m_storeLabel->setPalette(p);
    m_storeLabel->setAutoFillBackground(localInstead);
    QFont font = m_storeLabel->font();
    font.setBold(localInstead);
    m_storeLabel->setFont(font);
    if (localInstead) {
        m_storeLabel->setText(MainStore::localInsteadShort());
        m_storeLabel->setToolTip(MainStore::localInsteadNotice());
        m_storeLabel->setAccessibleName(MainStore::localInsteadNotice());
        return;
    }
    if (!MainStore::onServer())
        return;
    const QString text = tr("抽奖台: %1 · 数据库服务器: %2")
                             .arg(session().store.station, session().store.server.database);
    m_storeLabel->setText(text);
    m_storeLabel->setToolTip(MainStore::name());
    m_storeLabel->setAccessibleName(text);
}

void frmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!qFuzzyCompare(m_renderedRatio, devicePixelRatioF()))
        renderPictures();
    refreshEntries();
}

void frmMain::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshEntries();
    else if (event->type() == QEvent::WindowStateChange)
        showCaption(MainRules::captionMaximise, false);
}

// Closed other than by the exit button (from the task bar, say): the unload step.
void frmMain::closeEvent(QCloseEvent *event)
{
    session().MainDb.close();
    event->accept();
}
