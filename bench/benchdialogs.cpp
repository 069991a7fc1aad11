/*
 * Installs itself as the dialog service for as long as it lives: the constructor registers it with
 * setDialogService and as the object current() returns, and the destructor clears both. Questions
 * keep their text and are answered Ok before Yes, and both file dialogs take queued names.
 */
#include "benchdialogs.h"

namespace Bench
{

namespace
{
// Null whenever no Dialogs object is alive.
Dialogs *installed = nullptr;
} // namespace

Dialogs::Dialogs()
{
    setDialogService(this);
    installed = this;
}

Dialogs::~Dialogs()
{
    setDialogService(nullptr);
    installed = nullptr;
}

Dialogs &Dialogs::current()
{
    if (!installed)
        qFatal("benchmarks run with answered dialogs");
    return *installed;
}

QMessageBox::StandardButton Dialogs::ask(QWidget *, const MessageRequest &request)
{
    m_lastText = request.text;
    const QMessageBox::StandardButtons buttons = request.buttons;
    if (buttons & QMessageBox::Ok)
        return QMessageBox::Ok;
    if (buttons & QMessageBox::Yes)
        return QMessageBox::Yes;
    // A question offering neither Ok nor Yes gets NoButton.
    return QMessageBox::NoButton;
}

QString Dialogs::openFileName(QWidget *, const QString &, const QString &, const QString &)
{
    return nextFileName();
}

QString Dialogs::saveFileName(QWidget *, const QString &, const QString &, const QString &)
{
    return nextFileName();
}

std::optional<QColor> Dialogs::color(QWidget *, const QColor &)
{
    return std::nullopt;
}

QString Dialogs::nextFileName()
{
    // An empty name once the queue is used up.
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

} // namespace Bench
