#pragma once

#include <QString>

#include <functional>

class QWidget;

// Windows reach each other only through here: each subsystem registers the windows it builds,
// under their documented names ("frmJP", "frmLuckList", "frmStart", ...).
namespace WindowRegistry {

using Factory = std::function<QWidget *(QWidget *parent)>;

void add(const QString &name, Factory factory);
bool has(const QString &name);
// A new instance, or nullptr when no such window is registered.
QWidget *create(const QString &name, QWidget *parent);
// Opens the window modally (deleted when closed); returns false when it is not registered.
bool execModal(const QString &name, QWidget *parent);
// Shows the window without waiting (deleted when closed).
QWidget *show(const QString &name, QWidget *parent);

} // namespace WindowRegistry
