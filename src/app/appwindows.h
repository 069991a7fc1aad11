#pragma once

#include "app/frmmainrules.h"
#include "ui/passwordgate.h"

#include <functional>

class QDialog;
class QWidget;

// Every window the shell opens, each made by its own factory. An empty factory is a window
// this build does not have; tests put fakes in the place of real windows.
struct AppWindows {
    using Dialog = std::function<QDialog *(QWidget *parent)>;

    Dialog prizeList;
    Dialog passwordSettings;
    Dialog passwordPrompt;
    Dialog records;
    Dialog music;
    Dialog keys;
    Dialog speed;
    Dialog database;
    Dialog people;
    Dialog design;
    // Gets the main window, which it hides while it runs.
    std::function<QWidget *(QWidget *mainWindow)> draw;
    // Entries that ask their questions through the dialog service instead of opening a window.
    using Action = std::function<void(QWidget *parent)>;
    Action backup;
    Action restore;

    // The factory of an entry that opens a dialog; empty for the draw window.
    const Dialog &dialogOf(MainRules::Entry entry) const;
    // The action of an entry that opens no window; empty for the others.
    const Action &actionOf(MainRules::Entry entry) const;
    bool has(MainRules::Entry entry) const;
};

// The program's real windows.
AppWindows programWindows();

// The gate that asks for the password through `prompt`, a dialog accepted after the right
// password; without one, nothing guarded goes ahead while the password is on.
PasswordGate promptGate(const AppWindows::Dialog &prompt);

// Runs the dialog modally and deletes it. A window this build does not have is reported,
// naming it, and counts as rejected.
int runDialog(const AppWindows::Dialog &create, QWidget *parent, const QString &windowTitle);
void reportMissingWindow(QWidget *parent, const QString &windowTitle);
