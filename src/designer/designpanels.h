#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;

// The column of property panels at the designer's right: the general panel with position,
// size and visibility, and one panel per kind of element.
class DesignPanels : public QWidget
{
    Q_OBJECT

public:
    explicit DesignPanels(QWidget *parent = nullptr);

    // Shows the panels that the selected element's kind has; none but a disabled general
    // panel when nothing is selected.
    void ShowPanelsForSelection(const QString &selectedName);
    void FillGeneralPanel(int x, int y, int w, int h, const QString &name);

    QGroupBox *frm1 = nullptr;
    QGroupBox *frmTxt = nullptr;
    QGroupBox *frmTxtBg = nullptr;
    QGroupBox *ifmImg = nullptr;
    QGroupBox *frmScr = nullptr;
    QLineEdit *txtX = nullptr;
    QLineEdit *txtY = nullptr;
    QLineEdit *txtW = nullptr;
    QLineEdit *txtH = nullptr;
    QCheckBox *chkIsVisible = nullptr;

    // The width of the panels, in twips.
    static constexpr int panelWidthTwips = 3150;

private:
    QLineEdit *addNumberBox(const QString &name, const QString &label, int row);
    QGroupBox *addPanel(const QString &name, const QString &title);
};
