/*
 * Lets the user pick Chinese or English for the program's own windows. It preselects the language
 * LanguageSettings reads from the per-user settings file, which is also given the system locale's
 * name. OK writes the choice back to that file and accepts. If the write fails it shows the file's
 * path in an error and stays open. The note tells the user the change applies only after a
 * restart.
 */
#include "app/languagedialog.h"

#include "core/settings/languagesettings.h"
#include "ui/dialogservice.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

// Every choice gets an object name for lookup and an accessible name equal to its caption.
QRadioButton *choice(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    return button;
}

} // namespace

LanguageDialog::LanguageDialog(const QString &settingsFile, QWidget *parent)
    : QDialog(parent), m_settingsFile(settingsFile)
{
    setObjectName(QStringLiteral("frmLanguage"));
    // Both words whatever the language: an operator who cannot read one still finds it.
    setWindowTitle(QStringLiteral("界面语言 / Language"));
    setAccessibleName(windowTitle());

    // Each language is named in its own words.
    m_chinese = choice(QStringLiteral("optChinese"), QStringLiteral("中文"), this);
    m_english = choice(QStringLiteral("optEnglish"), QStringLiteral("English"), this);
    using LanguageSettings::Language;
    // The system locale's name, such as "zh_CN", goes along with the file to
    // LanguageSettings::read.
    const Language current = LanguageSettings::read(m_settingsFile, QLocale::system().name());
    (current == Language::English ? m_english : m_chinese)->setChecked(true);

    auto *note = new QLabel(tr("重新启动程序后生效"), this);
    note->setObjectName(QStringLiteral("labRestart"));
    note->setAccessibleName(note->text());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The button texts go through tr(), so they follow the program's language rather than Qt's
    // own.
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdSave"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdExit"));
    for (QAbstractButton *button : buttons->buttons())
        button->setAccessibleName(button->text());
    connect(buttons, &QDialogButtonBox::accepted, this, &LanguageDialog::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_chinese);
    layout->addWidget(m_english);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

void LanguageDialog::save()
{
    using LanguageSettings::Language;
    // Sibling radio buttons are auto-exclusive, so English unchecked means Chinese.
    const Language chosen = m_english->isChecked() ? Language::English : Language::Chinese;
    if (!LanguageSettings::write(chosen, m_settingsFile)) {
        showError(this, tr("无法保存界面语言的设置：\n%1").arg(m_settingsFile));
        return;
    }
    accept();
}
