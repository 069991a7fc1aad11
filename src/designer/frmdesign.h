#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class DesignCommands;
class DesignDocument;
class DesignFiles;
class DesignPanels;
class FlashHost;
class QComboBox;
class QLabel;
class QScrollArea;
class QScrollBar;

// The screen designer: lays out the draw screen on a canvas movie that shows the design as the
// stage will, over a working copy of the design database that saving puts back.
class frmDesign : public QDialog
{
    Q_OBJECT

public:
    explicit frmDesign(QWidget *parent = nullptr);
    ~frmDesign() override;

    // Sizes the canvas for the real size and the zoom and lays out the scroll bars.
    void setSbar();
    // Reads the background of the working copy and applies it to the canvas.
    void setBg();
    // Clears the canvas and sends every element of the working copy.
    void LoadAllElements();
    // Sends one element again after its row changed, or removes it from the canvas.
    void RefreshElement(const QString &name);
    void LayoutDesigner();

    // Unsaved changes exist: the document's, which the save button shows.
    bool DesignModified() const;

    FlashHost *objMainFlash() const { return m_flash; }
    // The document's selection; empty while there is no document.
    QString SelectedName() const;
    QString ClipboardName() const { return m_clipboardName; }
    int DepthBase() const { return m_depthBase; }
    QPoint lastMouse() const { return m_lastMouse; }
    bool isLoaded() const { return m_loaded; }
    // Only while the working copy is open.
    DesignFiles &files();
    DesignDocument *document() const { return m_document.get(); }
    // The canvas at 100 %, in twips.
    int MrealW = 0;
    int MrealH = 0;

    // Saves the working copy over the design; false (after saying why) when it failed.
    bool save();

signals:
    // The design is on the canvas.
    void loaded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onFSCommand(const QString &command, const QString &args);
    void timLoadTimer();
    void comboSizeChosen();
    // The operator chose a zoom: the window stops choosing one for them.
    void zoomPicked();

private:
    void buildControls();
    void openWindow();
    bool openWorkingCopy();
    void finishLoading();
    void placeCanvas();
    // The zoom the list's entry stands for: the fit entry's follows the box and the design.
    int listZoom() const;
    // Until the operator picks a zoom: 100 % where the design fits, otherwise the fit entry.
    void chooseDefaultZoom();

    void showDiagnostic(const QString &args);
    void selectFromCanvas(const QString &args);
    void changeFromCanvas(const QString &args);
    bool canvasHook(QEvent *event);
    void send(const QString &name, const QString &value);
    void connectDocument();
    void selectAsCanvasShows(const QString &name);
    // The canvas follows a selection that it did not report itself.
    void selectOnCanvas(const QString &name);

    void connectCommands();
    void addCanvasShortcuts();
    // Runs a command on the document; a command that cannot go on says why and changes nothing.
    bool runCommand(const std::function<void()> &command);
    void addPicture();
    void openBackground();
    void copyElement();
    void pasteElement();
    void deleteElement();
    void moveDepth(bool up);
    void repositionAll();

    bool finishClosing();

    DesignCommands *m_commands = nullptr;
    QWidget *picMainBox = nullptr;
    QWidget *picInfoBox = nullptr;
    QLabel *labloadinfo = nullptr;
    QComboBox *comboSize = nullptr;
    QScrollBar *xBar = nullptr;
    QScrollBar *yBar = nullptr;
    QScrollArea *panelScroller = nullptr;
    DesignPanels *m_panels = nullptr;
    QTimer timLoad;

    FlashHost *m_flash = nullptr;
    std::unique_ptr<DesignDocument> m_document;
    QString m_clipboardName;
    int m_depthBase = 0;
    QPoint m_lastMouse;
    int m_zoom = 100;
    bool m_zoomPicked = false;
    bool m_loaded = false;
    bool m_recovered = false;
    bool m_closed = false;
    // Set while the selection changes to what the canvas already shows.
    bool m_canvasShowsSelection = false;
};
