#include "prizes/prizewindows.h"

#include "ui/windowregistry.h"
#include "prizes/frmaddjp.h"
#include "prizes/frmcamre.h"
#include "prizes/frmjp.h"

#include <QApplication>
#include <QWidget>

void registerPrizeWindows()
{
    WindowRegistry::add(QStringLiteral("frmJP"), [](QWidget *parent) { return new frmJP(parent); });
    WindowRegistry::add(QStringLiteral("frmAddJP"),
                        [](QWidget *parent) { return new frmAddJP(parent); });
    WindowRegistry::add(QStringLiteral("frmCamre"),
                        [](QWidget *parent) { return new frmCamre(parent); });
}

QWidget *findOpenWindow(const QString &name, QWidget *from)
{
    for (QWidget *w = from; w; w = w->parentWidget()) {
        if (w->objectName() == name)
            return w;
    }
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible())
            return w;
    }
    return nullptr;
}
