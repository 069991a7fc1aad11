#pragma once

#include "core/designfiles.h"
#include "core/payload.h"

#include <QObject>
#include <QUndoStack>

class Database;

// The design being edited in the working copy. Every change the operator makes goes through
// here as one step of the undo stack; doing, undoing and redoing a step all write the working
// copy and then tell the canvas the same way. Steps of each kind live in files of their own and
// use the services below.
class DesignDocument : public QObject
{
    Q_OBJECT

public:
    DesignDocument(const Database &workDb, const QString &appPath, QObject *parent = nullptr);

    QUndoStack &undoStack() { return m_stack; }
    const Database &workDb() const { return m_workDb; }
    QString appPath() const { return m_appPath; }
    // The picture files whose fate depends on how the session ends.
    DesignFiles &files() { return m_files; }

    // Runs a step's first doing and keeps it for undo. A step that finds it cannot change
    // anything marks itself obsolete in its first doing and is dropped.
    void push(QUndoCommand *step);

    // An element moved or resized on the canvas; one step. Nothing happens when the element
    // has no row or its geometry did not change.
    void moveElement(const Payload::ElementGeometry &to);
    // Sends one element again from its row: its payload, or its removal when it has none.
    void refresh(const QString &name);

    // Services for the steps: stores a geometry and shows the element; tells the canvas; says
    // a step could not be stored.
    void writeGeometry(const Payload::ElementGeometry &geometry);
    void sendToCanvas(const QString &name, const QString &value) { emit send(name, value); }
    void reportFailure(const QString &message) { emit failed(message); }
    void markChanged() { emit changed(); }

signals:
    // A variable for the canvas.
    void send(const QString &name, const QString &value);
    // The working copy changed.
    void changed();
    // A step could not be stored; the text says why.
    void failed(const QString &message);
    // The background settings changed: the window applies them to the canvas again.
    void backgroundChanged();
    // Every element changed: the window loads the whole design into the canvas again.
    void allElementsChanged();

private:
    const Database &m_workDb;
    QString m_appPath;
    QUndoStack m_stack;
    DesignFiles m_files;
};
