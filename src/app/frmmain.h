#pragma once

#include "app/appwindows.h"
#include "app/frmmainrules.h"
#include "app/mainwindowgeometry.h"
#include "core/files/makerinfo.h"

#include <QWidget>

class ClickLabel;
class QLabel;
class PictureButton;
class QAction;
class QMenu;

// The launcher window: a title band of its own (drag, caption buttons, help), three launcher
// buttons and the "更多设置" menu. It opens every other window from the factories it is given.
class frmMain : public QWidget
{
    Q_OBJECT

public:
    explicit frmMain(AppWindows windows = {}, QWidget *parent = nullptr);

    // The start-up look: colours, LayoutMainWindow, and picIcoFrm centred in picBoxMain.
    void applyStartupLook();
    void LayoutMainWindow();

    // What imgC(index) shows now, as its 1-based position in the picture list imlC.
    int captionPictureShown(int index) const { return m_captionShown[index]; }

    // The maker's details in the bottom strip; each one left empty is not shown.
    void setContacts(const MakerInfo::Contacts &contacts);
    const MakerInfo::Contacts &contacts() const { return m_contacts; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    static void fill(QWidget *widget, const QColor &color);
    static void place(QWidget *widget, const MainGeometry::TwipRect &r);

    void buildTitleBand();
    void buildCentre();
    void buildBottomStrip();
    void buildMenu();
    void popupMenu();
    void openAddress(const QString &address);
    void renderPictures();
    void placeBottomLabels();
    void layoutTitleBand();

    bool isNormalState() const;
    void toggleMaximised();
    void showCaption(int index, bool pressed);
    void captionClicked(int index);
    void askToExit();
    void open(MainRules::Entry entry);
    void openWindowOf(MainRules::Entry entry);
    // The caption of the first window the entry needs that this build does not have; "" when
    // it can be opened.
    QString missingWindow(MainRules::Entry entry) const;
    void refreshEntries();
    // Which station and server this window draws on; shown only for a server store.
    void showStore();

    QWidget *m_titleBand = nullptr;
    PictureButton *m_logo[4] = {};
    PictureButton *m_caption[5] = {};
    int m_captionShown[5] = {};
    QWidget *m_main = nullptr;
    PictureButton *m_boxMain = nullptr;
    PictureButton *m_icoFrm = nullptr;
    PictureButton *m_launchers[3] = {};
    QWidget *m_contect = nullptr;
    QWidget *m_line1 = nullptr;
    QWidget *m_line2 = nullptr;
    PictureButton *m_bottomLab1 = nullptr;
    PictureButton *m_bottomLab2 = nullptr;
    ClickLabel *m_labCt[4] = {};
    QLabel *m_storeLabel = nullptr;
    QMenu *m_menu = nullptr;
    QList<QPair<QAction *, MainRules::Entry>> m_menuEntries;
    MainRules::TitleDrag m_drag;
    AppWindows m_windows;
    PasswordGate m_gate;
    MakerInfo::Contacts m_contacts;
    qreal m_renderedRatio = 0;
};
