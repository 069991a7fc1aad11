/*
 * Gives every settings dialog the same life cycle. openAndLoad opens a design-database connection
 * and runs the derived load, and a failure is reported and leaves the dialog unloaded and never
 * shown. store writes through the connection and accepts, and done releases the connection however
 * the dialog closes.
 */
#include "settings/settingsdialog.h"

#include "data/dberror.h"
#include "ui/dialogservice.h"
#include "ui/modfunction.h"
#include "ui/session.h"

#include <QLayout>

SettingsDialog::SettingsDialog(QWidget *parent, const QString &caption) : QDialog(parent)
{
    setWindowTitle(caption);
    setModal(true);
}

void SettingsDialog::openAndLoad()
{
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    try {
        m_db = Database::open(session().SkinDbConnStr);
        m_loaded = load();
        if (!m_loaded)
            showError(parentWidget(), loadErrorText());
    } catch (const DbError &e) {
        // Reported over the parent because the dialog itself will not appear.
        showError(parentWidget(), loadErrorText() + QLatin1Char('\n') + e.description());
        m_loaded = false;
    }
    if (!m_loaded) {
        // Released at once, because done, where the connection is otherwise released, never runs
        // for a dialog that is never shown.
        closeConnection();
        return;
    }
    adjustSize();
    CenterOnMain(this);
}

int SettingsDialog::exec()
{
    return m_loaded ? QDialog::exec() : int(QDialog::Rejected);
}

void SettingsDialog::setVisible(bool visible)
{
    if (visible && !m_loaded) {
        // Opened without waiting: nothing will ever close it, so it goes now.
        if (testAttribute(Qt::WA_DeleteOnClose))
            deleteLater();
        return;
    }
    QDialog::setVisible(visible);
}

void SettingsDialog::done(int result)
{
    // Accept and reject both end here, so every close releases the connection, calling release()
    // before the database is closed.
    closeConnection();
    QDialog::done(result);
}

bool SettingsDialog::store(const std::function<void(const Database &)> &write,
                           const QString &failureText, const QString &successText)
{
    try {
        write(m_db);
    } catch (const DbError &e) {
        showError(this, failureText + QLatin1Char('\n') + e.description());
        return false;
    }
    if (!successText.isEmpty())
        dialogs().message(this, QMessageBox::Information, QStringLiteral("成功"), successText);
    accept();
    return true;
}

void SettingsDialog::closeConnection()
{
    release();
    m_db.close();
}
