#pragma once

#include "core/payload.h"

#include <QObject>
#include <QUndoStack>

class Database;

// The design being edited in the working copy. Every change the operator makes goes through
// here as one step of the undo stack; doing, undoing and redoing a step all write the working
// copy and then send the changed element to the canvas the same way.
class DesignDocument : public QObject
{
    Q_OBJECT

public:
    DesignDocument(const Database &workDb, const QString &appPath, QObject *parent = nullptr);

    QUndoStack &undoStack() { return m_stack; }

    // An element moved or resized on the canvas; one step. Nothing happens when the element
    // has no row or its geometry did not change.
    void moveElement(const Payload::ElementGeometry &to);
    // Sends one element again from its row: its payload, or its removal when it has none.
    void refresh(const QString &name);

    // For the steps: write the working copy, then show the element.
    void writeGeometry(const Payload::ElementGeometry &geometry);

signals:
    // A variable for the canvas.
    void send(const QString &name, const QString &value);
    // The working copy changed.
    void changed();
    // A step could not be stored; the text says why.
    void failed(const QString &message);

private:
    const Database &m_workDb;
    QString m_appPath;
    QUndoStack m_stack;
};
