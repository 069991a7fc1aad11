#pragma once

#include "core/design/designfiles.h"
#include "core/payload/payload.h"
#include "data/database.h"

#include <QObject>
#include <QUndoStack>

#include <memory>

// The design being edited in the working copy: its rows, the undo stack, the selection and
// whether unsaved changes exist. Every change the operator makes goes through here as one step
// of the undo stack; doing, undoing and redoing a step all write the working copy and then say
// which rows changed, so the canvas, the panels and the toolbar follow whatever the source.
// Steps of each kind live in files of their own and use the services below.
class DesignDocument : public QObject
{
    Q_OBJECT

public:
    // A document over a database the caller keeps open.
    DesignDocument(const Database &workDb, const QString &appPath, QObject *parent = nullptr);
    // Opens the working copy named by the connection text and keeps it; throws DbError.
    static std::unique_ptr<DesignDocument> open(const QString &connectionText,
                                                const QString &appPath);
    ~DesignDocument() override;

    // Closes the working copy that open() opened; nothing is edited afterwards.
    void closeWorkingCopy() { m_owned.close(); }

    QUndoStack &undoStack() { return m_stack; }
    const Database &workDb() const { return *m_workDb; }
    QString appPath() const { return m_appPath; }
    // The picture files whose fate depends on how the session ends.
    DesignFiles &files() { return m_files; }

    // The element selected on the canvas, trimmed; empty when none.
    QString selectedName() const { return m_selected; }
    void setSelectedName(const QString &name);

    // Unsaved changes exist: the history has moved away from the saved state, or the working
    // copy held changes before this history began (a recovered session).
    bool isModified() const { return m_changedOutsideHistory || !m_stack.isClean(); }
    // Changes that no step of the history holds.
    void markModified();
    // The working copy now equals the design; undoing past this point is a change again.
    void markSaved();

    // Runs a step's first doing and keeps it for undo. A step that finds it cannot change
    // anything marks itself obsolete in its first doing and is dropped.
    void push(QUndoCommand *step);

    // An element moved or resized on the canvas; one step. Nothing happens when the element
    // has no row or its geometry did not change.
    void moveElement(const Payload::ElementGeometry &to);
    // Sends one element again from its row: its payload, or its removal when it has none.
    void refresh(const QString &name);

    // Services for the steps: stores a geometry and shows the element; tells the canvas; says
    // a step could not be stored; says a row was written (absent before: added, absent after:
    // removed).
    void writeGeometry(const Payload::ElementGeometry &geometry);
    void sendToCanvas(const QString &name, const QString &value) { emit send(name, value); }
    void reportFailure(const QString &message) { emit failed(message); }
    void markChanged() { emit changed(); }
    void rowWritten(const QString &name, bool existedBefore, bool existsAfter);

signals:
    // A variable for the canvas.
    void send(const QString &name, const QString &value);
    // The working copy changed.
    void changed();
    // A step could not be stored; the text says why.
    void failed(const QString &message);
    // One element's row: written anew, created or deleted.
    void elementChanged(const QString &name);
    void elementAdded(const QString &name);
    void elementRemoved(const QString &name);
    // The background settings changed: the window applies them to the canvas again.
    void backgroundChanged();
    // Every element changed: the window loads the whole design into the canvas again.
    void allElementsChanged();
    void selectionChanged(const QString &name);
    void modifiedChanged(bool modified);

private:
    DesignDocument(Database &&owned, const QString &appPath);
    void tellModified();

    Database m_owned;
    const Database *m_workDb;
    QString m_appPath;
    QUndoStack m_stack;
    DesignFiles m_files;
    QString m_selected;
    bool m_changedOutsideHistory = false;
    bool m_modifiedShown = false;
};
