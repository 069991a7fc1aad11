#pragma once

#include "core/design/designrows.h"
#include "core/design/propertysteps.h"

#include <QPointer>
#include <QWidget>

#include <functional>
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
// size and visibility, and one panel per kind of element. The panels show the document's
// selected element as stored, whatever changed it; every edit is one step of the document.
class DesignPanels : public QWidget
{
    Q_OBJECT

public:
    explicit DesignPanels(QWidget *parent = nullptr);

    // The document whose selection the panels show and edit; null while there is none.
    void setDocument(DesignDocument *document);
    // The fonts that can write Chinese.
    void FillFontList();

    // The width of the panels, in twips.
    static constexpr int panelWidthTwips = 3150;

private:
    using Field = PropertySteps::Field;

    void buildGeneralPanel();
    void buildTextPanel();
    void buildTextBackgroundPanel();
    void buildPicturePanel();
    void buildScrollPanel();
    QGroupBox *addPanel(const QString &name, const QString &title);
    void connectGeneralPanel();
    void connectTextPanels();
    void connectOtherPanels();

    QString selectedName() const;
    // Shows the panels that the selected element's kind has, filled from its row; none but a
    // disabled general panel when nothing is selected.
    void showSelection();
    void showElementIfSelected(const QString &name);
    // The selected element's row; nothing when it has none. Throws DbError.
    std::optional<DesignRows::Row> selectedRow() const;
    void fillGeneralPanel(const DesignRows::Row &row);
    void fillTextPanel(const DesignRows::Row &row, bool scrolling);
    void fillTextSlot(const DesignRows::Row &row, bool scrolling);
    void fillPicturePanel(const DesignRows::Row &row);

    void storeNumber(QLineEdit *box, Field field);
    void storeField(Field field, const QVariant &value, int mergeKey = 0);
    void storeColor(ClickLabel *swatch, Field field);
    void storeWhenMoved(QSlider *slider, Field field);
    void storeText(QPlainTextEdit *box, bool scrolling);
    void storeBorder(QLineEdit *box);
    void storeBorderType(int index);
    // Runs an edit of the selected element; says so when its row could not be read.
    void edit(const std::function<void(DesignDocument &, const QString &)> &change);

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
    // The slot the draw fits a system text into.
    QLineEdit *txtSlotW = nullptr;
    QLineEdit *txtSlotH = nullptr;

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

    QPointer<DesignDocument> m_document;
    bool m_loading = false;
};
