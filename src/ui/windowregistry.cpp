/*
 * Builds windows by name from one table of factories; create does the lookup, and execModal and
 * show wrap it to open the window either waiting on it or not.
 */
#include "ui/windowregistry.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

QHash<QString, WindowRegistry::Factory> &factories()
{
    // A function-local static, so the table exists before the first add whatever the order of
    // static initialisation.
    static QHash<QString, WindowRegistry::Factory> map;
    return map;
}

} // namespace

namespace WindowRegistry {

void add(const QString &name, Factory factory)
{
    // A second add under the same name replaces the first factory.
    factories().insert(name, std::move(factory));
}

bool has(const QString &name)
{
    return factories().contains(name);
}

QWidget *create(const QString &name, QWidget *parent)
{
    const auto it = factories().constFind(name);
    return it == factories().constEnd() ? nullptr : (*it)(parent);
}

bool execModal(const QString &name, QWidget *parent)
{
    QPointer<QWidget> window = create(name, parent);
    if (!window)
        return false;
    if (auto *dialog = qobject_cast<QDialog *>(window.data())) {
        dialog->exec();
    } else {
        window->setWindowModality(Qt::ApplicationModal);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return true;
    }
    // The QPointer is null if the dialog deleted itself during exec, and delete on null does
    // nothing.
    delete window.data();
    return true;
}

QWidget *show(const QString &name, QWidget *parent)
{
    QWidget *window = create(name, parent);
    if (window) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
    return window;
}

} // namespace WindowRegistry
