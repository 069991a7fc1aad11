#pragma once

#include "ui/dialogservice.h"

#include <QQueue>

namespace Bench
{

// Answers every dialog without showing one: a question with the first of Ok and Yes offered,
// a file dialog with the next of `fileNames` (cancelled when none is left), the colour and
// password dialogs by cancelling, a reason prompt with what it proposes. Keeps the last message's
// text. Installed while it lives.
class Dialogs : public DialogService
{
public:
    Dialogs();
    ~Dialogs() override;
    Dialogs(const Dialogs &) = delete;
    Dialogs &operator=(const Dialogs &) = delete;

    // The one installed now; ends the run when there is none.
    static Dialogs &current();

    QQueue<QString> fileNames;
    QString lastText() const { return m_lastText; }

    QMessageBox::StandardButton ask(QWidget *parent, const MessageRequest &request) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &filter,
                         const QString &initialPath) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &filter,
                         const QString &suggestedPath) override;
    std::optional<QColor> color(QWidget *parent, const QColor &initial) override;
    std::optional<QString> secret(QWidget *, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    std::optional<ReasonAnswer> reason(QWidget *, const ReasonRequest &request) override
    {
        return ReasonAnswer{request.reason, request.ticked};
    }

private:
    QString nextFileName();

    QString m_lastText;
};

} // namespace Bench
