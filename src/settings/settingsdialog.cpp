#include "settings/settingsdialog.h"

#include "app/appcontext.h"
#include "app/dialogservice.h"
#include "app/modfunction.h"
#include "data/dberror.h"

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
        m_db = Database::open(appContext().SkinDbConnStr);
        m_loaded = load();
        if (!m_loaded)
            showError(parentWidget(), loadErrorText());
    } catch (const DbError &e) {
        showError(parentWidget(), loadErrorText() + QLatin1Char('\n') + e.description());
        m_loaded = false;
    }
    if (!m_loaded) {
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
    if (visible && !m_loaded)
        return;
    QDialog::setVisible(visible);
}

void SettingsDialog::done(int result)
{
    closeConnection();
    QDialog::done(result);
}

void SettingsDialog::reportSaveError(const QString &text, const QString &description)
{
    showError(this, text + QLatin1Char('\n') + description);
}

void SettingsDialog::closeConnection()
{
    release();
    m_db.close();
}
