#include "app/frmmain.h"

frmMain::frmMain(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Tamsu商场抽奖"));
}

void frmMain::applyStartupLook()
{
    LayoutMainWindow();
}

void frmMain::LayoutMainWindow()
{
}
