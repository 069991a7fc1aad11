#pragma once

#include "core/store/storesettings.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Where this user's program keeps its prizes and records ("数据库设置"): the program folder's
// own file or a PostgreSQL server shared by several stations, and this station's name. Kept
// in the user's settings file, never the password.
class frmDatabase : public QDialog
{
    Q_OBJECT

public:
    static inline const QString restartMessage =
        QStringLiteral("数据库设置已保存。新的数据存放位置在程序重新启动后使用。");

    // `settingsFile` is where the choice is read and written.
    explicit frmDatabase(QWidget *parent = nullptr,
                         const QString &settingsFile = StoreSettings::defaultFile());

    // What the controls show, as a choice.
    StoreSettings::Choice shownChoice() const;
    // cmdTest: connects with the server fields and reports the server's version or the
    // failure in words.
    void testConnection();
    // cmdImport: after the user agrees, copies this station's own database file into the
    // server of the shown fields, which must be empty, and reports what was copied.
    void importLocalData();
    // cmdSave: checks and writes the choice and closes; false when refused or not written.
    bool save();

    QRadioButton *optLocal;
    QRadioButton *optServer;
    QLineEdit *txtHost;
    QLineEdit *txtPort;
    QLineEdit *txtDatabase;
    QLineEdit *txtUser;
    QLineEdit *txtStation;
    // The stage's screen: "自动" first, then the screens; the item data is the stored name.
    QComboBox *cboStageScreen;
    QPushButton *cmdTest;
    QPushButton *cmdImport;
    QPushButton *cmdSave;
    QPushButton *cmdCancel;

private:
    QWidget *buildServerFrame();
    QWidget *buildStationFrame();
    void showChoice(const StoreSettings::Choice &choice);
    void showStageScreen(const QString &name);
    void enableServerFields();
    // The shown server's address, or nothing after telling the user what is missing.
    std::optional<ServerAddress> shownServer();

    QString m_settingsFile;
    QWidget *m_serverFields = nullptr;
};
