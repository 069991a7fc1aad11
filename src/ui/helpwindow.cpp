/*
 * Builds a help window from a QTextBrowser with back, forward and contents buttons and a hidden
 * notice label beneath. The browser opens no links itself: each click goes to follow(), which
 * resolves it against the current page. follow() hands web addresses to the desktop, loads only
 * .html pages lying directly in the home page's folder, and reports anything else in the notice.
 * showFor keeps one help window per owner, creating it centred over the owner's window and moved
 * to fit the screen, and the window is deleted when closed.
 */
#include "ui/helpwindow.h"

#include "core/files/makerinfo.h"
#include "core/files/programfolder.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>

namespace
{

// Auto-default is off, so Enter in the window presses none of the navigation buttons.
QPushButton *navigationButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setAutoDefault(false);
    return button;
}

// The folder of a page, as a URL ending in '/': links may lead to pages in it only.
QUrl folderOf(const QUrl &page)
{
    // Resolving "." against qrc:/help/index.html gives qrc:/help/, the prefix that isHelpPage
    // checks.
    return page.resolved(QUrl(QStringLiteral(".")));
}

} // namespace

HelpWindow::HelpWindow(const QUrl &page, QWidget *parent)
    : QWidget(parent, Qt::Window), m_home(page)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(tr("Tamsu商场抽奖 帮助"));
    setAccessibleName(windowTitle());
    resize(760, 620);

    m_back = navigationButton(QStringLiteral("cmdBack"), tr("后退"), this);
    m_forward = navigationButton(QStringLiteral("cmdForward"), tr("前进"), this);
    m_contents = navigationButton(QStringLiteral("cmdContents"), tr("帮助首页"), this);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpText"));
    m_browser->setAccessibleName(tr("帮助内容"));
    // Every link comes to follow(): the browser alone would try any file or scheme.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("labNotice"));
    m_notice->setWordWrap(true);
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_notice->setStyleSheet(QStringLiteral("QLabel { background: #FFF3CD; color: #6B4B00; "
                                           "border: 1px solid #E0C97A; padding: 6px; }"));
    m_notice->hide();

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addWidget(m_contents);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_browser, 1);
    layout->addWidget(m_notice);

    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_contents, &QPushButton::clicked, this, [this] { follow(m_home); });
    // The window title follows the page's document title, falling back to the fixed caption when a
    // page has none.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? tr("Tamsu商场抽奖 帮助") : title);
    });
    // Back and forward start disabled and are enabled only as the browser reports history.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    m_browser->setSource(m_home);
}

HelpWindow *HelpWindow::showFor(QWidget *owner, const QString &appPath)
{
    // Only direct children are searched, so a help window owned by another widget is not reused. A
    // closed window is deleted because of WA_DeleteOnClose, so the next call makes a new one.
    auto *window = owner->findChild<HelpWindow *>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window =
            new HelpWindow(ProgramFolder::shippedPage(appPath, ProgramFolder::helpFile), owner);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Over the program's window rather than wherever the desktop puts a new one.
        QRect place = window->frameGeometry();
        place.moveCenter(owner->window()->frameGeometry().center());
        if (const QScreen *screen = owner->screen()) {
            const QRect room = screen->availableGeometry();
            // Each edge is pulled in so the frame lies within the screen's available area.
            place.moveLeft(qBound(room.left(), place.left(), room.right() - place.width()));
            place.moveTop(qBound(room.top(), place.top(), room.bottom() - place.height()));
        }
        window->move(place.topLeft());
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QString HelpWindow::notice() const
{
    // A hidden label means there is nothing to report.
    return m_notice->isHidden() ? QString() : m_notice->text();
}

void HelpWindow::showNotice(const QString &text)
{
    m_notice->setText(text);
    m_notice->setAccessibleName(text);
    m_notice->setVisible(!text.isEmpty());
}

bool HelpWindow::isHelpPage(const QUrl &url) const
{
    const QString folder = folderOf(m_home).toString();
    const QString target = url.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery).toString();
    // With folder qrc:/help/, qrc:/help/draw.html#top passes once its fragment is removed, but
    // qrc:/help/img/a.html and qrc:/other.html do not.
    if (!target.startsWith(folder) || !target.endsWith(QLatin1String(".html")))
        return false;
    // Only pages lying in the help's own folder, not below or above it.
    const QString name = target.mid(folder.size());
    if (name.contains(QLatin1Char('/')))
        return false;
    // A local page must also exist as a file; qrc pages are accepted without that check.
    return url.scheme() == QLatin1String("qrc") || QFileInfo(url.toLocalFile()).isFile();
}

void HelpWindow::follow(const QUrl &link)
{
    // Before any page has loaded, the link is taken as it stands.
    const QUrl target = m_browser->source().isEmpty() ? link : m_browser->source().resolved(link);
    if (MakerInfo::isWebPage(target)) {
        // A successful open clears any earlier notice.
        if (QDesktopServices::openUrl(target))
            showNotice({});
        else
            showNotice(tr("无法打开网页 %1 ：这台电脑没有可以打开网页的浏览器。"
                          "可以在手机或其他电脑上打开这个地址。")
                           .arg(target.toString()));
        return;
    }
    if (!isHelpPage(target)) {
        showNotice(tr("这个链接不在帮助之中，无法打开：%1").arg(link.toString()));
        return;
    }
    showNotice({});
    m_browser->setSource(target);
}
