#include "support/scripteddialogs.h"

ScriptedDialogs::ScriptedDialogs()
{
    setDialogService(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    setDialogService(nullptr);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList list;
    for (const Shown &s : shown)
        list << s.text;
    return list;
}

QMessageBox::StandardButton ScriptedDialogs::ask(QWidget *, const MessageRequest &request)
{
    shown.append(request);
    // Scripted answers are used in call order, whichever buttons the message offers.
    if (!answers.isEmpty())
        return answers.dequeue();
    // The fallback tries the caller's default, then Ok, then Yes: Yes|No with no default gives
    // Yes, and Cancel alone gives NoButton.
    const QMessageBox::StandardButtons buttons = request.buttons;
    if (request.defaultButton != QMessageBox::NoButton)
        return request.defaultButton;
    if (buttons & QMessageBox::Ok)
        return QMessageBox::Ok;
    if (buttons & QMessageBox::Yes)
        return QMessageBox::Yes;
    return QMessageBox::NoButton;
}

QString ScriptedDialogs::openFileName(QWidget *, const QString &title, const QString &filter,
                                      const QString &)
{
    fileDialogTitles << title;
    fileDialogFilters << filter;
    // Open and save dialogs share the one fileNames queue, so names are used in the order either
    // kind appears. An empty queue returns a null string, read as a cancel.
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString ScriptedDialogs::saveFileName(QWidget *, const QString &title, const QString &filter,
                                      const QString &suggestedPath)
{
    fileDialogTitles << title;
    fileDialogFilters << filter;
    suggestedPaths << suggestedPath;
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

std::optional<QColor> ScriptedDialogs::color(QWidget *, const QColor &)
{
    if (colors.isEmpty())
        return std::nullopt;
    return colors.dequeue();
}

std::optional<QString> ScriptedDialogs::secret(QWidget *, const QString &, const QString &label)
{
    secretLabels << label;
    if (secrets.isEmpty())
        return std::nullopt;
    return secrets.dequeue();
}

std::optional<ReasonAnswer> ScriptedDialogs::reason(QWidget *, const ReasonRequest &request)
{
    reasonRequests << request;
    // A queued nullopt is returned as it is, so a test can script a cancelled reason prompt.
    if (reasonAnswers.isEmpty())
        return ReasonAnswer{request.reason, request.ticked};
    return reasonAnswers.dequeue();
}
