#pragma once

#include <QObject>
#include <QPointer>

class DesignDocument;
class QAction;
class QMenu;
class QPoint;
class QToolBar;
class QWidget;

// The designer's toolbar and its two context menus: their actions in order with captions and
// tips, and which of them the document's state allows. A toolbar button and the menu item of
// the same meaning give the same signal.
class DesignCommands : public QObject
{
    Q_OBJECT

public:
    // Builds the toolbar and the menus as children of the window.
    explicit DesignCommands(QWidget *window);

    QToolBar *toolbar() const { return m_toolbar; }
    // Element management with a selection, the other settings without; nothing while one of
    // the two is open.
    void popupMenu(const QPoint &globalPos);

    // Follows the document's selection, history and unsaved state; all off while there is none.
    void setDocument(DesignDocument *document);
    // The design is on the canvas.
    void setReady(bool ready);
    // Pasting needs something copied.
    void setSomethingCopied(bool copied);
    // No element lies that way: the command stays off until the selection changes.
    void disableDepth(bool up);

signals:
    void back();
    void save();
    void addText();
    void addPicture();
    void addScrollText();
    void background();
    void copy();
    void paste();
    void remove();
    void moveDepth(bool up);
    void repositionAll();

private:
    void buildToolbar();
    void buildMenus();
    void update();

    QToolBar *m_toolbar = nullptr;
    QAction *m_save = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    // Enabled together, by what they need.
    QList<QAction *> m_whenReady;
    QList<QAction *> m_forUserElement;
    QList<QAction *> m_forPaste;
    QList<QAction *> m_up;
    QList<QAction *> m_down;

    QMenu *muAdminObj = nullptr;
    QMenu *muMoreSet = nullptr;

    QPointer<DesignDocument> m_document;
    bool m_copied = false;
    bool m_ready = false;
};
