#pragma once

#include "data/database.h"

#include <QDialog>

#include <functional>

// Base of the settings dialogs: each opens its own connection to the design database when it
// loads and lets it go when it closes. A dialog whose loading failed is never shown.
class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    // False when loading failed; the failure has been reported and exec() returns at once.
    bool isLoaded() const { return m_loaded; }
    int exec() override;
    void done(int result) override;
    void setVisible(bool visible) override;

protected:
    SettingsDialog(QWidget *parent, const QString &caption);

    // Opens the connection, runs load() and centres the finished dialog over the main window.
    // Call at the end of the derived constructor, once the controls exist.
    void openAndLoad();
    // Reads the settings into the controls; false when the settings row is missing.
    virtual bool load() = 0;
    // The text shown when reading fails (followed by the store's description, if any).
    virtual QString loadErrorText() const = 0;
    // Runs before the connection is released.
    virtual void release() {}

    const Database &skinDb() const { return m_db; }
    // Runs `write` on the connection; on success shows `successText` (if any) and closes.
    // A failure is reported as `failureText` with the store's description and the dialog
    // stays open, so nothing the user chose is lost.
    bool store(const std::function<void(const Database &)> &write, const QString &failureText,
               const QString &successText = {});

private:
    void closeConnection();

    Database m_db;
    bool m_loaded = false;
};

// Gives a control the accessible name a screen reader announces.
template <typename Widget> Widget *named(Widget *widget, const QString &accessibleName)
{
    widget->setAccessibleName(accessibleName);
    return widget;
}
