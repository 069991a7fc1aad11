#include "app/appwindows.h"

#include "app/frmpass.h"
#include "app/frmpassword.h"
#include "ui/windowregistry.h"

void registerAppWindows()
{
    WindowRegistry::add(QStringLiteral("frmPass"),
                        [](QWidget *parent) { return new frmPass(parent); });
    WindowRegistry::add(QStringLiteral("frmPassWord"),
                        [](QWidget *parent) { return new frmPassWord(parent); });
}
