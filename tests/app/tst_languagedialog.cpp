/*
 * Tests LanguageDialog against a language settings file. init gives each test a fresh TestFolder
 * and ScriptedDialogs, and cleanup drops both, so no recorded dialogs carry over. The confirmation
 * test stores a starting language, checks which radio button is ticked on opening, picks another
 * and presses a button. It then rereads the file with a system locale in neither language. Another
 * test makes saving fail by placing the settings path under a plain file. The last one opens the
 * dialog through the main window's menu action and checks accessible names.
 */
#include "app/frmmain.h"
#include "app/languagedialog.h"
#include "core/settings/languagesettings.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using LanguageSettings::Language;
Q_DECLARE_METATYPE(Language)

class LanguageDialogTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedDialogs> m_dialogs;

    // Lives in the current test's folder, so each test starts without a stored language.
    QString settingsFile() const { return m_folder->file(QStringLiteral("store.ini")); }
    // A system in neither language, so only a stored choice decides.
    Language stored(const QString &file) const { return LanguageSettings::read(file, "fr_FR"); }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup()
    {
        m_dialogs.reset();
        m_folder.reset();
    }

    void choiceIsKeptOnlyWhenConfirmed_data()
    {
        QTest::addColumn<Language>("before");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("button");
        QTest::addColumn<Language>("after");
        // Each row gives the stored starting language, the radio button to click, the button to
        // press and the language expected in the file afterwards.
        QTest::newRow("to English") << Language::Chinese << "optEnglish"
                                    << "cmdSave" << Language::English;
        QTest::newRow("to Chinese") << Language::English << "optChinese"
                                    << "cmdSave" << Language::Chinese;
        // Chinese is picked but cmdExit is pressed, so the file must still hold English.
        QTest::newRow("cancelled") << Language::English << "optChinese"
                                   << "cmdExit" << Language::English;
    }
    void choiceIsKeptOnlyWhenConfirmed()
    {
        QFETCH(Language, before);
        QFETCH(QString, picked);
        QFETCH(QString, button);
        QFETCH(Language, after);
        QVERIFY(LanguageSettings::write(before, settingsFile()));
        LanguageDialog dialog(settingsFile());
        dialog.show();
        // The stored language is the one ticked on opening.
        const QString current = before == Language::English ? "optEnglish" : "optChinese";
        QVERIFY(dialog.findChild<QRadioButton *>(current)->isChecked());
        dialog.findChild<QRadioButton *>(picked)->click();
        QTest::mouseClick(dialog.findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(stored(settingsFile()), after);
        // Both buttons are expected to close the dialog.
        QCOMPARE(dialog.isVisible(), false);
        // Neither saving nor cancelling may show a message dialog.
        QVERIFY(m_dialogs->shown.isEmpty());
    }

    // A file that cannot be written is said so, and the dialog stays for another try.
    void unwritableFileIsReported()
    {
        QFile blocker(m_folder->file(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // "blocker" is a plain file, so "blocker/store.ini" cannot be created and saving fails.
        const QString file = blocker.fileName() + QStringLiteral("/store.ini");
        LanguageDialog dialog(file);
        dialog.show();
        dialog.findChild<QRadioButton *>("optEnglish")->click();
        QTest::mouseClick(dialog.findChild<QPushButton *>("cmdSave"), Qt::LeftButton);
        QCOMPARE(m_dialogs->shown.size(), 1);
        // The message has to name the path that could not be written.
        QVERIFY2(m_dialogs->lastText().contains(file), qPrintable(m_dialogs->lastText()));
        QVERIFY(dialog.isVisible());
    }

    // Reachable from the main window's menu, and named for screen readers.
    void menuOpensTheDialog()
    {
        frmMain window;
        window.show();
        // The window is shown and exposed before the action is triggered.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *entry = window.findChild<QAction *>(QStringLiteral("muLanguage"));
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("界面语言 / Language"));
        entry->trigger();
        // Found as a child of the window, so the menu action must create the dialog with the
        // window as parent.
        auto *dialog = window.findChild<LanguageDialog *>();
        QVERIFY(dialog);
        // Polls until the dialog is visible or the timeout is reached, since it may not show at
        // once after the trigger.
        QTRY_VERIFY(dialog->isVisible());
        // Each button in the dialog needs a non-empty accessible name, and a failure names the
        // widget by its objectName.
        for (const QWidget *w : dialog->findChildren<QWidget *>()) {
            if (qobject_cast<const QAbstractButton *>(w))
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        }
        QCOMPARE(dialog->findChild<QLabel *>("labRestart")->text(),
                 QStringLiteral("重新启动程序后生效"));
        // Closes the dialog before the window is destroyed at the end of the test.
        dialog->reject();
    }
};

QTEST_MAIN(LanguageDialogTest)
#include "tst_languagedialog.moc"
