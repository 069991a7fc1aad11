/*
 * Opens a temporary program folder's skin database, wraps it in a design document and records the
 * document's send, failed and allElementsChanged signals. The helpers read LuckSkin rows, count
 * them, insert raw rows and drain the recorded sends.
 */
#pragma once

#include "core/design/designdocument.h"
#include "core/design/designrows.h"
#include "data/database.h"
#include "support/tempprogramfolder.h"

#include <QSignalSpy>
#include <QtTest>

using Sent = QList<QPair<QString, QString>>;

// The default design opened as the work database, with its document and what it sends.
struct Design {
    TempProgramFolder folder;
    // Members are built in declaration order. The folder therefore exists before the database
    // opens from it, and the document exists before the spies attach to it.
    Database db = folder.openSkinDb();
    DesignDocument doc{db, folder.path()};
    QSignalSpy sent{&doc, &DesignDocument::send};
    QSignalSpy failed{&doc, &DesignDocument::failed};
    QSignalSpy reloaded{&doc, &DesignDocument::allElementsChanged};

    QUndoStack &stack() { return doc.undoStack(); }
    std::optional<DesignRows::Row> row(const QString &name) const
    {
        return DesignRows::read(db, name);
    }
    QVariant value(const QString &name, const QString &column) const
    {
        const auto r = row(name);
        // A name with no row gives an invalid QVariant rather than failing.
        return r ? r->value(column) : QVariant();
    }
    int rowCount() const { return int(db.query("SELECT count(*) FROM LuckSkin").value(0).toInt()); }
    // What was sent since the last call.
    Sent takeSent()
    {
        Sent s;
        // Each recorded send carries two arguments, read here as text. Clearing afterwards means
        // the next call returns only later sends.
        for (const QList<QVariant> &args : std::as_const(sent))
            s.append({args.at(0).toString(), args.at(1).toString()});
        sent.clear();
        return s;
    }
    void addRow(const QString &name, const QString &type, int depth) const
    {
        // The position is fixed at 50, 60, so only the name, type and depth vary between inserted
        // rows.
        db.exec("INSERT INTO LuckSkin (ObjName, ObjType, ObjDepth, ObjX, ObjY) VALUES (?, ?, ?, 50,"
                " 60)",
                {name, type, depth});
    }
};
