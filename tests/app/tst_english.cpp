/*
 * Runs the main window and the language dialog with the built English translation installed and
 * checks that no Chinese character appears where a user would see or hear it. init fails at once
 * if the translation did not load, and cleanup removes it last, after the dialogs and folder.
 */
#include "app/frmmain.h"
#include "app/languagedialog.h"
#include "support/inenglish.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QRegularExpression>
#include <QtTest>

namespace
{

// Matches any one Han character, which is how Chinese text is told apart here.
const QRegularExpression chinese(QStringLiteral("\\p{Han}"));

// Every text a visible widget of the window shows or says, with where it was found.
QStringList shownTexts(QWidget *window)
{
    QStringList texts;
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // The window itself is checked along with its children.
    widgets.prepend(window);
    for (QWidget *w : std::as_const(widgets)) {
        // Hidden widgets are skipped, since nothing they hold is seen.
        if (!w->isVisible())
            continue;
        // Each text is prefixed with the widget's object name so a failure shows where it came
        // from; an empty field gives only that prefix, which holds no Han as long as the object
        // name holds none.
        const QString where = w->objectName() + QLatin1Char(' ');
        texts << where + w->windowTitle() << where + w->toolTip() << where + w->accessibleName()
              << where + w->accessibleDescription();
        if (auto *label = qobject_cast<QLabel *>(w))
            texts << where + label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            texts << where + button->text();
    }
    return texts;
}

} // namespace

class EnglishTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<InEnglish> m_english;
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedDialogs> m_dialogs;

private slots:
    void init()
    {
        m_english = std::make_unique<InEnglish>();
        QVERIFY2(m_english->installed(), "the built English translation is missing or empty");
        m_folder = std::make_unique<TestFolder>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup()
    {
        m_dialogs.reset();
        m_folder.reset();
        m_english.reset();
    }

    void mainWindowShowsNoChinese()
    {
        frmMain window;
        // The start-up size, so the same widgets are visible as at launch.
        window.resize(800, 518);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Tamsu Mall Draw"));
        for (const QString &text : shownTexts(&window))
            QVERIFY2(!text.contains(chinese), qPrintable(text));

        // The menu's entries too, but the language entry names itself in both languages.
        const auto *language = window.findChild<QAction *>(QStringLiteral("muLanguage"));
        QVERIFY(language);
        QVERIFY(language->text().contains(QLatin1String("Language")));
        const auto actions = window.findChildren<QAction *>();
        for (const QAction *action : actions) {
            if (action != language)
                QVERIFY2(!action->text().contains(chinese), qPrintable(action->text()));
        }
        // One translated entry is compared in full, not only checked for being free of Chinese.
        QCOMPARE(window.findChild<QAction *>(QStringLiteral("muPassWord"))->text(),
                 QStringLiteral("Password settings"));
    }

    // Whatever the language, the dialog's caption holds both words.
    void languageDialogNamesItselfInBothLanguages()
    {
        // The dialog is built over a settings file in the test folder.
        LanguageDialog dialog(m_folder->file(QStringLiteral("store.ini")));
        QVERIFY(dialog.windowTitle().contains(QStringLiteral("界面语言")));
        QVERIFY(dialog.windowTitle().contains(QLatin1String("Language")));
        const auto *note = dialog.findChild<QLabel *>(QStringLiteral("labRestart"));
        QVERIFY(!note->text().contains(chinese));
    }
};

QTEST_MAIN(EnglishTest)
#include "tst_english.moc"
