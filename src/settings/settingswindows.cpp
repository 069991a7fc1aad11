/*
 * Factories for the settings windows. Each returns a new dialog parented to `parent`, and its
 * constructor has already tried to load, so one that failed returns Rejected from exec without
 * being shown.
 */
#include "settings/settingswindows.h"

#include "settings/frmdatabase.h"
#include "settings/frmkey.h"
#include "settings/frmmusic.h"
#include "settings/frmpeople.h"
#include "settings/frmsetspeed.h"

QDialog *createMusicSettings(QWidget *parent)
{
    return new frmMusic(parent);
}

QDialog *createKeySettings(QWidget *parent)
{
    return new frmKey(parent);
}

QDialog *createSpeedSettings(QWidget *parent)
{
    return new frmSetSpeed(parent);
}

QDialog *createDatabaseSettings(QWidget *parent)
{
    return new frmDatabase(parent);
}

QDialog *createPeopleList(QWidget *parent)
{
    return new frmPeople(parent);
}
