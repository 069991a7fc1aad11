#pragma once

#include "ui/dialogservice.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Answers dialogs from a script and records every message shown. Installed on
// construction, removed on destruction. Unscripted questions answer the first button
// offered by the caller's default (Enter's button, else Ok / Yes); unscripted file and colour
// dialogs cancel.
class ScriptedDialogs : public DialogService
{
public:
    // Every message as asked for, its folded details, default button and button words included.
    using Shown = MessageRequest;

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    QQueue<QMessageBox::StandardButton> answers;
    QQueue<QString> fileNames;
    QQueue<QColor> colors;
    // Answers to password prompts; none left answers as cancelled. The prompts' labels are kept.
    QQueue<QString> secrets;
    QStringList secretLabels;
    QList<Shown> shown;
    // Answers to reason prompts; none left takes the proposed reason and tick. The prompts are
    // kept.
    QQueue<std::optional<ReasonAnswer>> reasonAnswers;
    QList<ReasonRequest> reasonRequests;
    QStringList fileDialogTitles;
    QStringList fileDialogFilters;
    QStringList suggestedPaths;

    QStringList texts() const;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }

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
