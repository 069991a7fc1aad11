/*
 * Implements the process-wide dialog service. dialogs() hands out whichever DialogService is
 * installed, defaulting to a WidgetDialogService held in a static, and the free shorthands all go
 * through it, so a replacement installed with setDialogService answers them too. The widget
 * implementation turns each request into a modal Qt dialog and reports cancellation as an empty
 * optional or an empty string. Message boxes with details go to DetailedMessage; all others use
 * QMessageBox with the caller's button texts and default button.
 */
#include "ui/dialogservice.h"

#include "data/dberror.h"
#include "ui/detailedmessage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace
{

WidgetDialogService realDialogs;
// Never null: setDialogService falls back to realDialogs when given nullptr.
DialogService *current = &realDialogs;

} // namespace

DialogService &dialogs()
{
    return *current;
}

void setDialogService(DialogService *service)
{
    current = service ? service : &realDialogs;
}

// Parts are taken two at a time, and a trailing description without patterns is dropped; an empty
// input gives "". For example "Pictures (*.png;*.jpg)|*.png;*.jpg" gives "Pictures (*.png *.jpg)":
// the description loses everything from its first parenthesis, and the semicolons become spaces.
QString qtNameFilters(const QString &pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString description = parts.at(i);
        const qsizetype paren = description.indexOf(QLatin1Char('('));
        if (paren >= 0)
            description.truncate(paren);
        filters << QStringLiteral("%1 (%2)").arg(description.trimmed(), patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<QString> WidgetDialogService::secret(QWidget *parent, const QString &title,
                                                   const QString &label)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, title, label, QLineEdit::Password, QString(), &ok);
    // Cancel gives nullopt, while OK on an empty entry gives an empty string, so callers can tell
    // the two apart.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<ReasonAnswer> WidgetDialogService::reason(QWidget *parent,
                                                        const ReasonRequest &request)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(request.title);
    dialog.setAccessibleName(request.title);
    auto *form = new QFormLayout(&dialog);
    auto *text = new QLabel(request.text, &dialog);
    text->setWordWrap(true);
    form->addRow(text);
    auto *entry = new QLineEdit(request.reason, &dialog);
    entry->setAccessibleName(request.reasonLabel);
    // The entry holds at most 200 characters, and the answer is trimmed on return.
    entry->setMaxLength(200);
    form->addRow(request.reasonLabel, entry);
    QCheckBox *tick = nullptr;
    if (!request.tickText.isEmpty()) {
        tick = new QCheckBox(request.tickText, &dialog);
        tick->setAccessibleName(request.tickText);
        tick->setChecked(request.ticked);
        form->addRow(tick);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton *confirm = buttons->button(QDialogButtonBox::Ok);
    if (!request.confirmText.isEmpty())
        confirm->setText(request.confirmText);
    confirm->setAccessibleName(confirm->text());
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("DialogService", "取消"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setAccessibleName(QCoreApplication::translate("DialogService", "取消"));
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The proposed reason is selected, so typing replaces it.
    entry->selectAll();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Without a tick box, the request's own ticked value comes back unchanged.
    return ReasonAnswer{entry->text().trimmed(), tick ? tick->isChecked() : request.ticked};
}

QMessageBox::StandardButton DialogService::message(QWidget *parent, QMessageBox::Icon icon,
                                                   const QString &title, const QString &text,
                                                   QMessageBox::StandardButtons buttons)
{
    MessageRequest request;
    request.icon = icon;
    request.title = title;
    request.text = text;
    request.buttons = buttons;
    return ask(parent, request);
}

QMessageBox::StandardButton WidgetDialogService::ask(QWidget *parent, const MessageRequest &request)
{
    // Only a non-empty details text takes the DetailedMessage path; what Escape answers there is
    // decided by that dialog.
    if (!request.details.isEmpty()) {
        DetailedMessage box(parent, request);
        box.exec();
        return box.answer();
    }
    QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
    // Texts for buttons the box does not hold are skipped, because button() gives null for them.
    for (auto it = request.buttonTexts.cbegin(); it != request.buttonTexts.cend(); ++it)
        if (QAbstractButton *button = box.button(it.key()))
            button->setText(it.value());
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    // For a box of standard buttons, exec() returns the chosen button's value, so the cast yields
    // the answer directly.
    return QMessageBox::StandardButton(box.exec());
}

QString WidgetDialogService::openFileName(QWidget *parent, const QString &title,
                                          const QString &filter, const QString &initialPath)
{
    // The pipe filter is converted before reaching QFileDialog; an empty string returned means
    // cancelled.
    return QFileDialog::getOpenFileName(parent, title, initialPath, qtNameFilters(filter));
}

QString WidgetDialogService::saveFileName(QWidget *parent, const QString &title,
                                          const QString &filter, const QString &suggestedPath)
{
    return QFileDialog::getSaveFileName(parent, title, suggestedPath, qtNameFilters(filter));
}

std::optional<QColor> WidgetDialogService::color(QWidget *parent, const QColor &initial)
{
    const QColor c = QColorDialog::getColor(initial, parent);
    // QColorDialog gives an invalid colour on cancel.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

void showWarning(QWidget *parent, const QString &text, const QString &title)
{
    dialogs().message(parent, QMessageBox::Warning, title, text);
}

void showInfo(QWidget *parent, const QString &text, const QString &title)
{
    dialogs().message(parent, QMessageBox::Information, title, text);
}

void showError(QWidget *parent, const QString &text, const QString &title)
{
    dialogs().message(parent, QMessageBox::Critical, title, text);
}

bool askYesNo(QWidget *parent, const QString &text, const QString &title, QMessageBox::Icon icon)
{
    // Any answer but Yes counts as no, including closing the box.
    return dialogs().message(parent, icon, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

QMessageBox::StandardButton showDbError(QWidget *parent, const QString &lead, const DbError &error,
                                        const QString &title, QMessageBox::Icon icon)
{
    MessageRequest request;
    request.icon = icon;
    request.title = title;
    // An empty lead, or one ending in a newline, is joined as is; otherwise a newline separates
    // the two. For example, lead "Save failed" and description "disk full" give "Save failed\ndisk
    // full".
    request.text = lead.isEmpty() || lead.endsWith(QLatin1Char('\n'))
                       ? lead + error.description()
                       : lead + QLatin1Char('\n') + error.description();
    request.details = error.details();
    return dialogs().ask(parent, request);
}
