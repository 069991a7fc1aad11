#pragma once

#include <QDialog>

class QRadioButton;

// Chooses the language of the program's own windows for the next start. The caption names
// itself in both languages, so that it can be found whichever one is showing.
class LanguageDialog : public QDialog
{
    Q_OBJECT

public:
    // `settingsFile` is the per-user file the choice is kept in.
    explicit LanguageDialog(const QString &settingsFile, QWidget *parent = nullptr);

private:
    void save();

    QString m_settingsFile;
    QRadioButton *m_chinese = nullptr;
    QRadioButton *m_english = nullptr;
};
