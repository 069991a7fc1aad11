#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QMap>
#include <QMessageBox>
#include <QString>

#include <optional>

class DbError;
class QWidget;

// A message box in full: which button Enter picks, buttons in the caller's own words, and a
// store's or tool's technical text kept behind "详细信息" instead of in the message itself.
struct MessageRequest {
    QMessageBox::Icon icon = QMessageBox::Information;
    QString title;
    QString text;
    QString details;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    // NoButton leaves the choice to the platform's rules.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMap<QMessageBox::StandardButton, QString> buttonTexts;
};

// A confirmation that takes a short reason and, when `tickText` is given, one tick box: the
// void of a win, say.
struct ReasonRequest {
    QString title;
    QString text;
    QString reasonLabel;
    // Proposed in the entry.
    QString reason;
    QString tickText;
    bool ticked = true;
    QString confirmText;
};
struct ReasonAnswer {
    QString reason;
    bool ticked = false;
};

// Every message box, file dialog and colour dialog goes through here, so that tests can
// answer them from a script instead of blocking on a real modal dialog.
class DialogService
{
public:
    virtual ~DialogService() = default;

    virtual QMessageBox::StandardButton ask(QWidget *parent, const MessageRequest &request) = 0;
    QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon,
                                        const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    // Filters use the "description|patterns|description|patterns" form; "" means cancelled.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &filter,
                                 const QString &initialPath = {}) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &filter,
                                 const QString &suggestedPath = {}) = 0;
    // Empty when cancelled.
    virtual std::optional<QColor> color(QWidget *parent, const QColor &initial) = 0;
    // A password typed behind dots, for this run only; empty when cancelled.
    virtual std::optional<QString> secret(QWidget *parent, const QString &title,
                                          const QString &label) = 0;
    // Empty when cancelled.
    virtual std::optional<ReasonAnswer> reason(QWidget *parent, const ReasonRequest &request) = 0;
};

// The real dialogs.
class WidgetDialogService : public DialogService
{
public:
    QMessageBox::StandardButton ask(QWidget *parent, const MessageRequest &request) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &filter,
                         const QString &initialPath) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &filter,
                         const QString &suggestedPath) override;
    std::optional<QColor> color(QWidget *parent, const QColor &initial) override;
    std::optional<QString> secret(QWidget *parent, const QString &title,
                                  const QString &label) override;
    std::optional<ReasonAnswer> reason(QWidget *parent, const ReasonRequest &request) override;
};

DialogService &dialogs();
// Installs a replacement (not owned); nullptr restores the real dialogs.
void setDialogService(DialogService *service);

// "图片文件(*.png)|*.png|..." as a Qt name filter list.
QString qtNameFilters(const QString &pipeFilter);

// Shorthands for the common message boxes.
void showWarning(QWidget *parent, const QString &text,
                 const QString &title = QCoreApplication::translate("DialogService", "警告"));
void showInfo(QWidget *parent, const QString &text,
              const QString &title = QCoreApplication::translate("DialogService", "提示"));
void showError(QWidget *parent, const QString &text,
               const QString &title = QCoreApplication::translate("DialogService", "错误"));
bool askYesNo(QWidget *parent, const QString &text,
              const QString &title = QCoreApplication::translate("DialogService", "提示"),
              QMessageBox::Icon icon = QMessageBox::Question);
// A store's failure: `lead`, then what happened in words, the store's own text behind
// "详细信息".
QMessageBox::StandardButton
showDbError(QWidget *parent, const QString &lead, const DbError &error,
            const QString &title = QCoreApplication::translate("DialogService", "错误"),
            QMessageBox::Icon icon = QMessageBox::Critical);
