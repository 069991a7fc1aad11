#pragma once

#include "core/designrows.h"

#include <QVariantMap>
#include <QWidget>

#include <optional>

class ClickLabel;
class DesignDocument;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class QToolBar;

// The column of property panels at the designer's right: the general panel with position,
// size and visibility, and one panel per kind of element. Every edit is one step of the
// design document, which stores it in the working copy and shows it on the canvas.
class DesignPanels : public QWidget
{
    Q_OBJECT

public:
    explicit DesignPanels(QWidget *parent = nullptr);

    // The document edits go to; null while there is none.
    void setDocument(DesignDocument *document) { m_document = document; }

    // Shows the panels that the selected element's kind has; none but a disabled general
    // panel when nothing is selected.
    void ShowPanelsForSelection(const QString &selectedName);
    void FillGeneralPanel(int x, int y, int w, int h, const QString &name);
    // Fills the font panel and the text-background or scrolling panel from the selected row.
    void FillTextPanel(bool scrolling);
    // The fonts that can write Chinese.
    void FillFontList();

    // The width of the panels, in twips.
    static constexpr int panelWidthTwips = 3150;

    QGroupBox *frm1 = nullptr;
    QLineEdit *txtX = nullptr;
    QLineEdit *txtY = nullptr;
    QLineEdit *txtW = nullptr;
    QLineEdit *txtH = nullptr;
    QCheckBox *chkIsVisible = nullptr;

    QGroupBox *frmTxt = nullptr;
    QToolBar *toolTxtBar = nullptr;
    QAction *boldButton = nullptr;
    QAction *italicButton = nullptr;
    QAction *underlineButton = nullptr;
    QSlider *txtAlpha = nullptr;
    QComboBox *ComboFontName = nullptr;
    ClickLabel *labFontColor = nullptr;
    QComboBox *CombofontSize = nullptr;
    QPlainTextEdit *txtContent = nullptr;
    QPlainTextEdit *txtSfcontent = nullptr;

    QGroupBox *frmTxtBg = nullptr;
    QComboBox *comboTxtBgType = nullptr;
    QLineEdit *txtBgBorder = nullptr;
    ClickLabel *labTxtBgColor = nullptr;
    QSlider *txtBgAlpha = nullptr;

    QGroupBox *ifmImg = nullptr;
    QSlider *imgAlpha = nullptr;
    QCheckBox *chkFilter = nullptr;

    QGroupBox *frmScr = nullptr;
    QComboBox *comboScrType = nullptr;
    QLineEdit *txtScrRound = nullptr;
    ClickLabel *labScrBgColor = nullptr;
    QSlider *StxtBgAlpha = nullptr;
    QSlider *StxtV = nullptr;
    QComboBox *StxtDirection = nullptr;

    // True while the panels are filled from a row: nothing is stored then.
    bool PanelLoading() const { return m_loading; }

private:
    void buildGeneralPanel();
    void buildTextPanel();
    void buildTextBackgroundPanel();
    void buildPicturePanel();
    void buildScrollPanel();
    QGroupBox *addPanel(const QString &name, const QString &title);
    void connectGeneralPanel();
    void connectTextPanels();
    void connectOtherPanels();
    // The selected element's row; nothing when it has none or it cannot be read.
    std::optional<DesignRows::Row> selectedRow() const;
    void fillPicturePanel();
    void fillVisibility();
    void storeNumber(QLineEdit *box, int field);
    void storeField(int field, const QVariant &value, int mergeKey = 0);
    void storeColor(ClickLabel *swatch, int field);
    void storeWhenMoved(QSlider *slider, int field);

    DesignDocument *m_document = nullptr;
    QString m_name;
    bool m_loading = false;
};
