/*
 * Maps each main-window entry to the factory that opens it, builds the program's real set of
 * factories, and runs dialogs modally. The records window shares one password gate, built from the
 * password prompt factory, whether it is opened from the shell or from the draw window. runDialog
 * reports an empty factory instead of calling it.
 */
#include "app/appwindows.h"

#include "app/databackupmenu.h"
#include "app/frmpass.h"
#include "app/frmpassword.h"
#include "designer/designerwindows.h"
#include "prizes/prizewindows.h"
#include "records/recordwindows.h"
#include "settings/settingswindows.h"
#include "stage/stagewindows.h"
#include "ui/dialogservice.h"

#include <QDialog>
#include <QPointer>

using MainRules::Entry;

const AppWindows::Dialog &AppWindows::dialogOf(Entry entry) const
{
    // This static empty Dialog lets the method return a reference for entries that have no dialog;
    // callers test it with bool.
    static const Dialog none;
    switch (entry) {
    case Entry::PrizeList:
        return prizeList;
    case Entry::Designer:
        return design;
    case Entry::PasswordSettings:
        return passwordSettings;
    case Entry::Music:
        return music;
    case Entry::Keys:
        return keys;
    case Entry::Speed:
        return speed;
    case Entry::Records:
        return records;
    case Entry::DatabaseSettings:
        return database;
    case Entry::People:
        return people;
    // Draw has its own factory of another type, and Backup and Restore are actions, so all three
    // fall through to the empty dialog.
    case Entry::Draw:
    case Entry::Backup:
    case Entry::Restore:
        break;
    }
    return none;
}

const AppWindows::Action &AppWindows::actionOf(Entry entry) const
{
    static const Action none;
    if (entry == Entry::Backup)
        return backup;
    return entry == Entry::Restore ? restore : none;
}

bool AppWindows::has(Entry entry) const
{
    // Draw is checked on its own because dialogOf and actionOf both give empty for it.
    if (entry == Entry::Draw)
        return bool(draw);
    return bool(dialogOf(entry)) || bool(actionOf(entry));
}

AppWindows programWindows()
{
    AppWindows windows;
    windows.prizeList = createPrizeList;
    windows.passwordSettings = [](QWidget *parent) -> QDialog * { return new frmPassWord(parent); };
    windows.passwordPrompt = [](QWidget *parent) -> QDialog * { return new frmPass(parent); };
    // The records window deletes records only behind the same gate as the main window.
    const PasswordGate gate = promptGate(windows.passwordPrompt);
    windows.records = [gate](QWidget *parent) { return createRecordsWindow(parent, gate); };
    windows.music = createMusicSettings;
    windows.keys = createKeySettings;
    windows.speed = createSpeedSettings;
    windows.database = createDatabaseSettings;
    windows.people = createPeopleList;
    windows.design = designerFactory();
    windows.backup = DataBackupMenu::backup;
    windows.restore = DataBackupMenu::restore;
    windows.draw = [gate](QWidget *mainWindow) {
        // The draw window gets a callback that opens the records window for the session it is
        // running.
        return createDrawWindow(mainWindow, [gate](QWidget *parent, qint64 runningSession) {
            const AppWindows::Dialog records = [gate, runningSession](QWidget *p) {
                return createRecordsWindow(p, gate, runningSession);
            };
            runDialog(records, parent, MainRules::windowTitleOf(Entry::Records));
        });
    };
    return windows;
}

PasswordGate promptGate(const AppWindows::Dialog &prompt)
{
    if (!prompt)
        return {};
    return PasswordGate([prompt](QWidget *parent) {
        // The gate passes only when the prompt closes as accepted.
        return runDialog(prompt, parent, MainRules::passwordPromptTitle()) == QDialog::Accepted;
    });
}

int runDialog(const AppWindows::Dialog &create, QWidget *parent, const QString &windowTitle)
{
    if (!create) {
        reportMissingWindow(parent, windowTitle);
        return QDialog::Rejected;
    }
    // The parent may close while the dialog runs, taking the dialog with it.
    QPointer<QDialog> dialog = create(parent);
    // If the parent closes during exec, the QPointer becomes null and the delete below does
    // nothing.
    const int result = dialog->exec();
    delete dialog.data();
    return result;
}

void reportMissingWindow(QWidget *parent, const QString &windowTitle)
{
    showError(parent, MainRules::missingWindowMessage(windowTitle));
}
