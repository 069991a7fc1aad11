#pragma once

#include <QWidget>

// The launcher window: title band, three launcher buttons and the "更多设置" menu.
class frmMain : public QWidget
{
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);

    // The start-up look: colours, LayoutMainWindow, and picIcoFrm centred in picBoxMain.
    void applyStartupLook();
    void LayoutMainWindow();
};
