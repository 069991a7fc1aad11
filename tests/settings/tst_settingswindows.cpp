/*
 * Runs shared checks over the music, key and speed settings dialogs, one data row each, creating
 * each dialog through the same factory function the shell uses. The checks cover how a dialog
 * opens, how it reports a missing settings row or a failed save, and how it reports a missing
 * database file. For a dialog that opens, they check the title, centring over the parent, fixed
 * size and accessible names. They also check that the dialog holds one extra database connection
 * only until it is rejected. Failures are read from the ScriptedDialogs record of messages, with
 * the expected text, title and critical icon.
 */
#include "settings/settingsdialog.h"
#include "settings/settingswindows.h"
#include "support/scripteddialogs.h"
#include "support/testfolder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSqlDatabase>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace
{

// The dialog a data row names, as the shell creates it.
QDialog *create(const QString &name, QWidget *parent)
{
    using Factory = QDialog *(*)(QWidget *);
    // The static table is built once; an unknown name yields a null Factory from value(), and
    // qFatal aborts the run instead of returning a null dialog.
    static const QHash<QString, Factory> factories{{"frmMusic", createMusicSettings},
                                                   {"frmKey", createKeySettings},
                                                   {"frmSetSpeed", createSpeedSettings}};
    const Factory factory = factories.value(name);
    if (!factory)
        qFatal("no settings dialog %s", qPrintable(name));
    return factory(parent);
}

} // namespace

class SettingsWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void dialogs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("music") << "frmMusic"
                               << "音乐设置";
        QTest::newRow("keys") << "frmKey"
                              << "快捷键设置";
        QTest::newRow("speed") << "frmSetSpeed"
                               << "滚动速度";
    }
    // Created for the shell, centred over the main window, of fixed size, every control named
    // for screen readers, and holding its own connection exactly while it is open.
    void dialogs()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        TestFolder folder;
        ScriptedDialogs scripted;
        QWidget main;
        main.setGeometry(100, 100, 1000, 700);

        // The count is taken before creation, so the +1 and the back-to-equal checks measure only
        // this dialog's connection.
        const qsizetype connections = QSqlDatabase::connectionNames().size();
        // Declared after main, this pointer is destroyed first, so the dialog is deleted before
        // main could delete it as its child.
        std::unique_ptr<QWidget> window(create(name, &main));
        auto *dialog = qobject_cast<SettingsDialog *>(window.get());
        QVERIFY(dialog);
        QVERIFY(dialog->isLoaded());
        QCOMPARE(dialog->windowTitle(), caption);
        QCOMPARE(QSqlDatabase::connectionNames().size(), connections + 1);
        // Centres may differ by one pixel to allow for rounding when an odd width or height is
        // halved.
        QVERIFY(qAbs(dialog->frameGeometry().center().x() - main.frameGeometry().center().x()) <=
                1);
        QVERIFY(qAbs(dialog->frameGeometry().center().y() - main.frameGeometry().center().y()) <=
                1);

        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Fixed size is tested as an equal minimum and maximum size.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        const QList<QWidget *> controls = dialog->findChildren<QWidget *>();
        for (QWidget *w : controls) {
            // Only these widget kinds must carry an accessible name; other child widgets are not
            // checked.
            const bool control = qobject_cast<QAbstractButton *>(w) ||
                                 qobject_cast<QComboBox *>(w) || qobject_cast<QSlider *>(w) ||
                                 qobject_cast<QGroupBox *>(w) || qobject_cast<QLabel *>(w);
            // Controls hidden inside the dialog are skipped, and a failure prints the object name
            // to identify the control.
            if (control && w->isVisibleTo(dialog))
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        }
        // Rejecting must release the connection opened at creation.
        dialog->reject();
        QCOMPARE(QSqlDatabase::connectionNames().size(), connections);
        QVERIFY(scripted.shown.isEmpty());
    }

    void missingRowIsReportedAndNeverShown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("music") << "frmMusic"
                               << "数据文件打开错误，找不到音乐参数!";
        QTest::newRow("keys") << "frmKey"
                              << "读取快捷键参数时发生错误,建议恢复数据!";
    }
    void missingRowIsReportedAndNeverShown()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        TestFolder folder;
        ScriptedDialogs scripted;
        // With no BasicSet row, the music and key dialogs cannot load; the speed dialog has no row
        // here because its setting lives in LuckSpeed.
        folder.openSkinDb().exec("DELETE FROM BasicSet");
        const qsizetype connections = QSqlDatabase::connectionNames().size();
        // Should the dialog block after all, close it so that the test fails instead of hanging.
        bool blocked = false;
        // If exec() blocks after all, this two-second guard closes the modal dialog and sets
        // blocked, so the test fails instead of hanging.
        QTimer::singleShot(2000, [&blocked] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                blocked = true;
                modal->close();
            }
        });
        // exec() must return at once for a dialog that failed to load; the temporary unique_ptr
        // deletes it right after.
        std::unique_ptr<QDialog>(create(name, nullptr))->exec();
        QVERIFY(!blocked);
        QCOMPARE(scripted.shown.size(), 1);
        QCOMPARE(scripted.shown[0].text, message);
        QCOMPARE(scripted.shown[0].title, QString("错误"));
        QCOMPARE(scripted.shown[0].icon, QMessageBox::Critical);
        // After the failed load, the connection count is back where it started.
        QCOMPARE(QSqlDatabase::connectionNames().size(), connections);

        // Opened without waiting, it is not shown and does not linger either.
        QPointer<QDialog> shown = create(name, nullptr);
        // With WA_DeleteOnClose, the QPointer turns null once the dialog deletes itself; show()
        // must leave it invisible, and QTRY_VERIFY waits for the deletion.
        shown->setAttribute(Qt::WA_DeleteOnClose);
        shown->show();
        QVERIFY(shown && !shown->isVisible());
        QTRY_VERIFY(shown.isNull());
    }

    void failedSaveIsReportedAndKeepsDialogOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("music") << "frmMusic"
                               << "BasicSet"
                               << "保存音乐参数时发生错误!";
        QTest::newRow("keys") << "frmKey"
                              << "BasicSet"
                              << "保存快捷键参数时发生错误!";
        QTest::newRow("speed") << "frmSetSpeed"
                               << "LuckSpeed"
                               << "保存滚动速度参数时发生错误!";
    }
    void failedSaveIsReportedAndKeepsDialogOpen()
    {
        QFETCH(QString, name);
        QFETCH(QString, table);
        QFETCH(QString, message);
        TestFolder folder;
        ScriptedDialogs scripted;
        std::unique_ptr<QWidget> window(create(name, nullptr));
        auto *dialog = qobject_cast<QDialog *>(window.get());
        // The table is dropped after construction, so loading succeeds and only the save fails.
        folder.openSkinDb().exec("DROP TABLE " + table);
        auto *save = dialog->findChild<QPushButton *>("cmdSave");
        QVERIFY(save);
        save->click();
        QCOMPARE(scripted.shown.size(), 1);
        QCOMPARE(scripted.shown[0].icon, QMessageBox::Critical);
        // The message must begin with the expected line and a newline, leaving room for detail
        // after it; the full text is printed on failure.
        QVERIFY2(scripted.shown[0].text.startsWith(message + "\n"),
                 qPrintable(scripted.shown[0].text));
        // A result of 0 shows the failed save neither accepted nor rejected the dialog.
        QCOMPARE(dialog->result(), 0);
    }

    void missingDatabaseIsReported()
    {
        TestFolder folder;
        ScriptedDialogs scripted;
        // Removing the skin database file makes every dialog's load fail.
        QVERIFY(QFile::remove(folder.file("Skin/sdb.db")));
        // Each dialog is created and deleted in turn; each must report isLoaded() false and add
        // one critical message, three in all.
        for (const QString name : {"frmMusic", "frmKey", "frmSetSpeed"}) {
            std::unique_ptr<QWidget> window(create(name, nullptr));
            QVERIFY(!qobject_cast<SettingsDialog *>(window.get())->isLoaded());
        }
        QCOMPARE(scripted.shown.size(), 3);
        for (const ScriptedDialogs::Shown &s : scripted.shown)
            QCOMPARE(s.icon, QMessageBox::Critical);
    }
};

QTEST_MAIN(SettingsWindowsTest)
#include "tst_settingswindows.moc"
