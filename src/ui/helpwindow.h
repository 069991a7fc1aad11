#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;

// The help, shown by the program itself so it opens on any desktop: a page browser with back,
// forward and contents buttons. Links between the help pages stay in this window; only web
// addresses go to the desktop, and a desktop that cannot open them is told about here.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(const QUrl &page, QWidget *parent = nullptr);

    // Brings up the help of the program folder `appPath`, reusing the one window of `owner`.
    static HelpWindow *showFor(QWidget *owner, const QString &appPath);

    QTextBrowser *browser() const { return m_browser; }
    // What the window last said about a link it could not open; "" when all went well.
    QString notice() const;

    // Follows a link as a click on it does.
    void follow(const QUrl &link);

private:
    void showNotice(const QString &text);
    bool isHelpPage(const QUrl &url) const;

    QUrl m_home;
    QTextBrowser *m_browser = nullptr;
    QLabel *m_notice = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_forward = nullptr;
    QPushButton *m_contents = nullptr;
};
