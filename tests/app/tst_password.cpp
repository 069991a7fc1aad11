/*
 * Tests the password prompt and the password settings dialog against one database and one session.
 * Two helpers write and read the LuckPass row directly. Each test builds a dialog, drives its
 * boxes and buttons, and then checks the messages shown, the dialog result, the session fields and
 * the stored row. ScriptedDialogs records each message box the code shows, so tests can check
 * them. init gives every test a new TestFolder and ScriptedDialogs.
 */
#include "app/frmpass.h"
#include "app/frmpassword.h"
#include "core/files/md5.h"
#include "core/settings/passwordsettings.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"
#include "ui/session.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace
{

// The stored password state: flag comes from the isPassWord column and digest from PassStr. Tests
// read it back to check what was written, not only what the session holds.
struct StoredPassword {
    int flag;
    QString digest;
};

StoredPassword stored()
{
    // Reads the two columns from the record set as the query returns it, without choosing a row.
    const RecordSet rs = session().MainDb.query("SELECT * FROM LuckPass");
    return {int(rs.integer("isPassWord")), rs.text("PassStr")};
}

// Turns the password on in both places at once, in the session fields and in the stored row, with
// the same digest. A dialog built afterwards then sees a consistent state, whichever of the two it
// reads.
void setPassword(const QString &password)
{
    Session &c = session();
    c.PasswordEnabled = true;
    c.PasswordDigest = PasswordSettings::digest(password);
    c.MainDb.exec("UPDATE LuckPass SET isPassWord = 1, PassStr = ?", {c.PasswordDigest});
}

} // namespace

class PasswordTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    // Collects each message the code under test shows in shown, with its text, title and icon, so
    // tests can check both how many there were and what they said.
    std::unique_ptr<ScriptedDialogs> m_dialogs;

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup()
    {
        // Dialogs are released before the folder, the reverse of the order init made them in.
        m_dialogs.reset();
        m_folder.reset();
    }

    // The prompt only answers; the main window opens what it guards.
    void rightPasswordAccepts()
    {
        setPassword("s3cret");
        frmPass prompt;
        QCOMPARE(prompt.windowTitle(), QString("密码验证"));
        QCOMPARE(prompt.passwordBox()->echoMode(), QLineEdit::Password);
        QSignalSpy accepted(&prompt, &QDialog::accepted);
        // The padded text still matches s3cret, so the prompt trims blanks from both ends before
        // it checks.
        prompt.passwordBox()->setText("  s3cret ");
        prompt.findChild<QPushButton *>("cmdSave")->click();
        // A right password shows no message at all.
        QVERIFY(m_dialogs->shown.isEmpty());
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(prompt.result(), int(QDialog::Accepted));
        QVERIFY(!prompt.isVisible());
    }

    void wrongPasswordKeepsPromptOpen()
    {
        setPassword("s3cret");
        frmPass prompt;
        prompt.show();
        QSignalSpy accepted(&prompt, &QDialog::accepted);
        // Wrong case, empty text, an extra character and non-ASCII text all fail. The size check
        // below expects one warning per attempt, so four attempts give four messages.
        for (const QString &attempt : {"S3CRET", "", "s3cret!", "密码"}) {
            prompt.passwordBox()->setText(attempt);
            // Calls the check directly rather than clicking, so the shown dialog stays under the
            // test's control between attempts.
            prompt.checkPassword();
        }
        QCOMPARE(m_dialogs->shown.size(), 4);
        QCOMPARE(m_dialogs->shown.last().text, QString("密码验证错误,请重新输入!"));
        QCOMPARE(m_dialogs->shown.last().title, QString("警告"));
        QCOMPARE(m_dialogs->shown.last().icon, QMessageBox::Warning);
        // After a wrong try, the box is cleared and given focus for the next attempt.
        QCOMPARE(prompt.passwordBox()->text(), QString());
        QCOMPARE(prompt.focusWidget(), prompt.passwordBox());
        QVERIFY(prompt.isVisible());
        QCOMPARE(accepted.count(), 0);
        // Earlier failures do not block a later right answer.
        prompt.passwordBox()->setText("s3cret");
        prompt.checkPassword();
        QCOMPARE(accepted.count(), 1);
    }

    void cancelRejects()
    {
        setPassword("x");
        frmPass prompt;
        QSignalSpy accepted(&prompt, &QDialog::accepted);
        prompt.findChild<QPushButton *>("cmdCancel")->click();
        QCOMPARE(prompt.result(), int(QDialog::Rejected));
        QCOMPARE(accepted.count(), 0);
    }

    void settingsReflectTheSwitch()
    {
        // With no password set, the checkbox starts off and both boxes are disabled. Clicking the
        // checkbox toggles whether they are enabled, and it does not clear text already typed.
        frmPassWord off;
        QVERIFY(!off.enableBox()->isChecked());
        QVERIFY(!off.passwordBox()->isEnabled());
        QVERIFY(!off.confirmationBox()->isEnabled());
        off.enableBox()->click();
        QVERIFY(off.passwordBox()->isEnabled());
        QVERIFY(off.confirmationBox()->isEnabled());
        off.passwordBox()->setText("kept");
        off.enableBox()->click();
        QVERIFY(!off.passwordBox()->isEnabled());
        QCOMPARE(off.passwordBox()->text(), QString("kept"));

        setPassword("x");
        frmPassWord on;
        QVERIFY(on.enableBox()->isChecked());
        QVERIFY(on.passwordBox()->isEnabled());
        // An existing password is not filled back into the box; the box starts empty even though
        // it is enabled.
        QCOMPARE(on.passwordBox()->text(), QString());
        QCOMPARE(on.passwordBox()->echoMode(), QLineEdit::Password);
        QCOMPARE(on.confirmationBox()->echoMode(), QLineEdit::Password);
    }

    void refusedSettings_data()
    {
        QTest::addColumn<QString>("p1");
        QTest::addColumn<QString>("p2");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("empty") << ""
                               << ""
                               << "密码不能为空!"
                               << "txtP1";
        // Blank-only input counts as empty because it is trimmed. A mismatch, by contrast, sends
        // focus to the confirmation box.
        QTest::newRow("blanks only") << "   "
                                     << "   "
                                     << "密码不能为空!"
                                     << "txtP1";
        QTest::newRow("mismatch") << "abc"
                                  << "abd"
                                  << "两次输入的密码不一致!"
                                  << "txtP2";
    }
    void refusedSettings()
    {
        QFETCH(QString, p1);
        QFETCH(QString, p2);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        frmPassWord settings;
        settings.enableBox()->setChecked(true);
        settings.passwordBox()->setText(p1);
        settings.confirmationBox()->setText(p2);
        settings.saveSettings();
        QCOMPARE(m_dialogs->texts(), QStringList{message});
        QCOMPARE(m_dialogs->shown.first().title, QString("警告"));
        QCOMPARE(settings.focusWidget()->objectName(), focus);
        // For a mismatch the cursor is placed at the end of the confirmation text, for example
        // position 3 for abd.
        if (focus == "txtP2")
            QCOMPARE(settings.confirmationBox()->cursorPosition(), int(p2.size()));
        // A refused save writes nothing, leaves the session off and leaves the dialog rejected.
        QCOMPARE(stored().flag, 0);
        QVERIFY(!session().PasswordEnabled);
        QCOMPARE(settings.result(), int(QDialog::Rejected));
    }

    void setChangeAndSwitchOff()
    {
        {
            frmPassWord settings;
            settings.enableBox()->setChecked(true);
            // The padded and unpadded entries match after trimming, and the stored digest is of
            // the trimmed text.
            settings.passwordBox()->setText(" open sesame ");
            settings.confirmationBox()->setText("open sesame");
            settings.saveSettings();
            QCOMPARE(settings.result(), int(QDialog::Accepted));
        }
        QCOMPARE(m_dialogs->texts(), QStringList{"保存参数成功!"});
        QCOMPARE(m_dialogs->shown.first().title, QString("提示"));
        QCOMPARE(stored().flag, 1);
        // The row holds the 16-form Md5Digest of the password and never the plain text.
        QCOMPARE(stored().digest, Md5Digest("open sesame", 16));
        QVERIFY(session().PasswordEnabled);
        QCOMPARE(session().PasswordDigest, Md5Digest("open sesame", 16));
        QVERIFY(!stored().digest.contains("sesame"));

        {
            // The test does not tick the checkbox here. The dialog opens ticked because the
            // password is already on, so this save changes the password.
            frmPassWord settings;
            settings.passwordBox()->setText("new");
            // The trailing blank is trimmed, so the two entries match.
            settings.confirmationBox()->setText("new ");
            settings.saveSettings();
        }
        QCOMPARE(stored().digest, Md5Digest("new", 16));
        QVERIFY(PasswordSettings::matches("new", session().PasswordDigest));

        {
            frmPassWord settings;
            settings.enableBox()->setChecked(false);
            // Unticking and saving writes flag 0 and turns the session switch off.
            settings.saveSettings();
        }
        QCOMPARE(stored().flag, 0);
        // Switching off keeps the stored digest.
        QCOMPARE(stored().digest, Md5Digest("new", 16));
        QVERIFY(!session().PasswordEnabled);
    }

    void exitWritesNothing()
    {
        frmPassWord settings;
        settings.enableBox()->setChecked(true);
        settings.passwordBox()->setText("abc");
        settings.confirmationBox()->setText("abc");
        // Exit leaves without saving, even when the entries are valid and match.
        settings.findChild<QPushButton *>("cmdExit")->click();
        QCOMPARE(stored().flag, 0);
        QVERIFY(!session().PasswordEnabled);
        QVERIFY(m_dialogs->shown.isEmpty());
    }

    void databaseFailureIsReported()
    {
        // With the table gone the write fails. The failure is reported in one critical message,
        // and the session stays off.
        session().MainDb.exec("DROP TABLE LuckPass");
        frmPassWord settings;
        settings.enableBox()->setChecked(true);
        settings.passwordBox()->setText("abc");
        settings.confirmationBox()->setText("abc");
        settings.saveSettings();
        QCOMPARE(m_dialogs->shown.size(), 1);
        QCOMPARE(m_dialogs->shown.first().icon, QMessageBox::Critical);
        QVERIFY(!session().PasswordEnabled);
        QCOMPARE(settings.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(PasswordTest)
#include "tst_password.moc"
