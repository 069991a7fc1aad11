#include "app/appwindows.h"
#include "app/databackupmenu.h"
#include "app/frmmain.h"
#include "core/backupfixture.h"
#include "data/schema.h"
#include "support/filebytes.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"
#include "support/versionzero.h"
#include "ui/mainstore.h"
#include "ui/session.h"

#include <QAction>
#include <QDialog>
#include <QtTest>

namespace
{

// Ordered by ID, so comparisons against a list of IDs do not depend on row order.
QList<QVariantList> prizeIds()
{
    return session().MainDb.query("SELECT ID FROM JPList ORDER BY ID").rows();
}

} // namespace

// The menu's backup and restore entries, driven by their keys with scripted dialog answers.
class BackupMenuTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<frmMain> m_window;
    QTemporaryDir m_out;
    bool m_promptAccepts = true;
    int m_prompts = 0;

    void press(int key)
    {
        // The window is activated first, since window shortcuts only fire in the active window.
        m_window->activateWindow();
        QTest::keyClick(m_window.get(), Qt::Key(key), Qt::ControlModifier);
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_prompts = 0;
        m_promptAccepts = true;
        AppWindows windows;
        windows.backup = DataBackupMenu::backup;
        windows.restore = DataBackupMenu::restore;
        // Counts every prompt made and closes it on its first event-loop turn, accepted or refused
        // by m_promptAccepts as read at that moment.
        windows.passwordPrompt = [this](QWidget *parent) -> QDialog * {
            ++m_prompts;
            auto *prompt = new QDialog(parent);
            QTimer::singleShot(0, prompt, [this, prompt] {
                prompt->done(m_promptAccepts ? QDialog::Accepted : QDialog::Rejected);
            });
            return prompt;
        };
        m_window = std::make_unique<frmMain>(windows);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // The window, built last, goes first, before the dialog script and folder it was made
        // over.
        m_window.reset();
        m_dialogs.reset();
        m_folder.reset();
    }

    // Ctrl+6 backs up, Ctrl+7 brings it back after the question; the session's database is
    // open again on the restored data and the password state is read from it. A backup from
    // before the draw log gets it when restored.
    void backupAndRestore()
    {
        m_folder->addPrize(1, "电视", 1, 1);
        // Marks the database as of the oldest schema, so the restore below must bring it up to
        // Schema::mainVersion.
        makeVersionZero(session().MainDb);
        m_dialogs->fileNames << m_out.filePath("活动");
        press(Qt::Key_6);
        const QString archive = m_out.filePath("活动.tamsu-backup");
        QVERIFY2(QFileInfo::exists(archive), qPrintable(m_dialogs->texts().join('\n')));
        QCOMPARE(m_dialogs->fileDialogTitles, QStringList({"备份数据"}));
        QVERIFY(m_dialogs->suggestedPaths.value(0).startsWith(QDir::homePath() + "/抽奖数据备份-"));
        QVERIFY(m_dialogs->suggestedPaths.value(0).endsWith(".tamsu-backup"));
        QCOMPARE(m_dialogs->shown.last().title, QString("成功"));
        QVERIFY(m_dialogs->lastText().contains(archive));

        // After the backup the data is changed (prize 2 instead of 1, password on), so the restore
        // shows by bringing prize 1 back and the password off.
        session().MainDb.exec("DELETE FROM JPList");
        m_folder->addPrize(2, "冰箱", 1, 1);
        session().MainDb.exec("UPDATE LuckPass SET isPassWord = ?", {1});
        session().PasswordEnabled = true;
        m_dialogs->fileNames << archive;
        m_dialogs->answers << QMessageBox::Yes;
        press(Qt::Key_7);
        // One prompt, because the password is on.
        QCOMPARE(m_prompts, 1);
        // The restore's question is next to last; the success message follows it.
        const QString question = m_dialogs->shown.value(m_dialogs->shown.size() - 2).text;
        QVERIFY2(question.contains("恢复后当前的奖项、中奖记录和界面设计将被替换"),
                 qPrintable(question));
        QCOMPARE(m_dialogs->shown.last().title, QString("成功"));
        // The data the restore replaced is kept in one backup-before-restore-* folder, named in
        // both the question and the final message.
        const QStringList kept =
            QDir(session().AppPath).entryList({"backup-before-restore-*"}, QDir::Dirs);
        QCOMPARE(kept.size(), 1);
        QVERIFY(question.contains(kept.first()));
        QVERIFY(m_dialogs->lastText().contains(kept.first()));

        QCOMPARE(prizeIds(), QList<QVariantList>({{1}}));
        QCOMPARE(Schema::mainDbVersion(session().MainDb), Schema::mainVersion);
        QVERIFY(!session().PasswordEnabled);
        const Database old = Database::open(session().AppPath + kept.first() + "/db/Data.db");
        QCOMPARE(old.query("SELECT ID FROM JPList").rows(), QList<QVariantList>({{2}}));
    }

    // "否" to the question, a damaged file, or a refused password: nothing changes.
    void nothingChanges_data()
    {
        QTest::addColumn<QByteArray>("archiveTail");
        QTest::addColumn<bool>("promptAccepts");
        QTest::addColumn<QString>("lastSaid");
        // Answering No leaves the question as the last message.
        QTest::newRow("answered no") << QByteArray() << true << "是否继续";
        QTest::newRow("damaged file")
            << QByteArray("x") << true << "无法恢复此备份，当前数据没有改动";
        // A refused prompt stops the restore before its file dialog, so the last message is still
        // the backup's own.
        QTest::newRow("password refused") << QByteArray() << false << "数据已备份到";
    }
    void nothingChanges()
    {
        QFETCH(QByteArray, archiveTail);
        QFETCH(bool, promptAccepts);
        QFETCH(QString, lastSaid);
        m_folder->addPrize(1, "电视", 1, 1);
        const QString archive = m_out.filePath("a.tamsu-backup");
        m_dialogs->fileNames << archive;
        press(Qt::Key_6);
        // An empty tail rewrites the archive unchanged; one extra byte damages it.
        writeFile(archive, bytesOf(archive) + archiveTail);
        m_folder->addPrize(2, "冰箱", 1, 1);

        session().PasswordEnabled = true;
        m_promptAccepts = promptAccepts;
        m_dialogs->fileNames << archive;
        // No is queued for the question on the rows that reach it.
        m_dialogs->answers << QMessageBox::No;
        press(Qt::Key_7);
        QVERIFY2(m_dialogs->lastText().contains(lastSaid), qPrintable(m_dialogs->lastText()));
        // The restore's file dialog opens only after an accepted prompt.
        QCOMPARE(m_dialogs->fileDialogTitles.contains("恢复数据"), promptAccepts);
        QCOMPARE(prizeIds(), QList<QVariantList>({{1}, {2}}));
        QVERIFY(
            QDir(session().AppPath).entryList({"backup-before-restore-*"}, QDir::Dirs).isEmpty());
    }

    // An archive holding the program's executable is refused as a whole before anything is
    // replaced, and the message names that member.
    void hostileArchiveRefused()
    {
        m_folder->addPrize(1, "电视", 1, 1);
        const QString archive = m_out.filePath("hostile.tamsu-backup");
        // Its data member is a copy of the current database, so only the extra member makes the
        // archive unacceptable.
        writeFile(archive,
                  handMadeArchive({{"db/Data.db", bytesOf(session().AppPath + "db/Data.db")},
                                   {"tamsu-draw", "ELF"}}));
        m_dialogs->fileNames << archive;
        press(Qt::Key_7);
        const QString said = m_dialogs->lastText();
        QVERIFY2(said.contains("无法恢复此备份，当前数据没有改动") &&
                     said.contains("\"tamsu-draw\""),
                 qPrintable(said));
        // The member was not written beside the program, and no working or kept folder is left,
        // hidden ones included.
        QVERIFY(!QFileInfo::exists(session().AppPath + "tamsu-draw"));
        QCOMPARE(prizeIds(), QList<QVariantList>({{1}}));
        QVERIFY(QDir(session().AppPath)
                    .entryList({".restore-*", "backup-before-restore-*"},
                               QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
    }

    // On the server store the folder holds no prizes or records to back up or restore: both
    // entries say so and touch nothing.
    void refusedOnServerStore_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("backup") << int(Qt::Key_6);
        QTest::newRow("restore") << int(Qt::Key_7);
    }
    void refusedOnServerStore()
    {
        QFETCH(int, key);
        // Files in the output folder before the key, to show afterwards that nothing was written.
        const QStringList made = QDir(m_out.path()).entryList(QDir::Files);
        session().store.kind = StoreSettings::Kind::Server;
        m_dialogs->fileNames << m_out.filePath("a.tamsu-backup");
        press(key);
        // The store is reset before any check, so a failing check's early return cannot leave the
        // server kind set.
        session().store = {};
        // No file dialog opened: the refusal comes before a file is asked for.
        QVERIFY(m_dialogs->fileDialogTitles.isEmpty());
        QCOMPARE(m_dialogs->texts(), QStringList{MainStore::serverOnlyBackupMessage()});
        QCOMPARE(QDir(m_out.path()).entryList(QDir::Files), made);
        QVERIFY(
            QDir(session().AppPath).entryList({"backup-before-restore-*"}, QDir::Dirs).isEmpty());
    }
};

QTEST_MAIN(BackupMenuTest)
#include "tst_backupmenu.moc"
