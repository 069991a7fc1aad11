#pragma once

#include "core/design/backgroundstep.h"

#include <QDialog>

class ClickLabel;
class DesignDocument;
class FlashHost;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The background of the design being edited ("设置"): mode, colour and size of the draw
// screen and its picture. "应用" stores it as one undoable step of the document.
class frmSetDesign : public QDialog
{
    Q_OBJECT

public:
    frmSetDesign(DesignDocument &doc, QWidget *parent = nullptr);

    // False when the stored settings could not be read; that has been reported and exec()
    // returns at once.
    bool isLoaded() const { return m_loaded; }
    int exec() override;

    // The values "应用" stores, sizes corrected into their limits.
    BackgroundChoice choice();

    // The handlers.
    void applyTypeRule();
    void correctWidth();
    void correctHeight();
    void chooseColor();
    void choosePicture();
    void clearPicture();
    // "应用": stores and closes; false (after saying why) when nothing could be stored.
    bool save();

    QComboBox *comboBgType;
    ClickLabel *labColor;
    QLineEdit *txtColor;
    QLineEdit *txtSW;
    QLineEdit *txtSH;
    QLabel *bgPicBox;
    FlashHost *bgImgBox;
    QComboBox *comboBgPos;
    QComboBox *comboBgView;
    QPushButton *cmdDel;
    QPushButton *cmdChang;
    QLineEdit *txtImg;
    QPushButton *cmdSave;
    QPushButton *cmdExit;

private:
    QWidget *buildBackgroundFrame();
    QWidget *buildPictureFrame();
    bool load();
    void setColor(const QString &text);
    void showPicture(const QString &path);

    DesignDocument &m_doc;
    bool m_loaded = false;
    // The picture in txtImg was chosen here, not kept from the design.
    bool m_pictureChosen = false;
};
