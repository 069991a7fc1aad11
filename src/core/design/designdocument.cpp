/*
 * Implements the document over the working copy. The undo stack's cleanChanged signal and the
 * outside-history flag feed tellModified, which emits modifiedChanged only on a real transition.
 * moveElement reads the stored geometry and pushes a MoveElement step. That step's undo and redo
 * both go through writeGeometry, which stores the geometry, re-sends the element to the canvas and
 * emits elementChanged and changed. rowWritten turns a row's existence before and after a step
 * into added, removed or changed signals, and clears a selection whose row is gone.
 */
#include "core/design/designdocument.h"

#include "core/design/designelements.h"
#include "data/dberror.h"
#include "data/sqldialect.h"

#include <QCoreApplication>
#include <QUndoCommand>

namespace
{

QString describe(const Payload::ElementGeometry &g)
{
    // With a width the label includes the size, for example "img_a (10, 20, 300×200)"; without one
    // it shows only the position.
    return g.w ? QStringLiteral("%1 (%2, %3, %4×%5)")
                     .arg(g.name)
                     .arg(g.x)
                     .arg(g.y)
                     .arg(*g.w)
                     .arg(*g.h)
               : QStringLiteral("%1 (%2, %3)").arg(g.name).arg(g.x).arg(g.y);
}

bool sameGeometry(const Payload::ElementGeometry &a, const Payload::ElementGeometry &b)
{
    // A target without a width or height is compared on position alone. So a text moved back to
    // its stored x and y counts as unchanged.
    return a.x == b.x && a.y == b.y && (!b.w || a.w == b.w) && (!b.h || a.h == b.h);
}

class MoveElement : public QUndoCommand
{
public:
    MoveElement(DesignDocument &document, Payload::ElementGeometry from,
                Payload::ElementGeometry to)
        : QUndoCommand(QCoreApplication::translate("DesignDocument", "移动 ") + describe(to)),
          m_document(document), m_from(std::move(from)), m_to(std::move(to))
    {
    }

    void undo() override { m_document.writeGeometry(m_from); }
    // QUndoStack::push calls redo, so pushing this step writes m_to at once.
    void redo() override { m_document.writeGeometry(m_to); }

private:
    DesignDocument &m_document;
    Payload::ElementGeometry m_from;
    Payload::ElementGeometry m_to;
};

} // namespace

DesignDocument::DesignDocument(const Database &workDb, const QString &appPath, QObject *parent)
    : QObject(parent), m_workDb(&workDb), m_appPath(appPath), m_files(appPath)
{
    // cleanChanged fires only when the stack enters or leaves its clean state; tellModified
    // combines that state with m_changedOutsideHistory.
    connect(&m_stack, &QUndoStack::cleanChanged, this, &DesignDocument::tellModified);
}

DesignDocument::DesignDocument(Database &&owned, const QString &appPath)
    : m_owned(std::move(owned)), m_workDb(&m_owned), m_appPath(appPath), m_files(appPath)
{
    connect(&m_stack, &QUndoStack::cleanChanged, this, &DesignDocument::tellModified);
}

DesignDocument::~DesignDocument()
{
    // The stack's last signals come while the document is being torn down; nobody hears them.
    m_stack.blockSignals(true);
}

std::unique_ptr<DesignDocument> DesignDocument::open(const QString &connectionText,
                                                     const QString &appPath)
{
    Database db = Database::open(connectionText);
    DesignElements::addMissingElements(db);
    // Every drag is a commit: with a write-ahead log a commit needs no flush to disk, and a
    // killed program still leaves a whole working copy.
    SqlDialect::setJournal(db, SqlDialect::Journal::Log);
    return std::unique_ptr<DesignDocument>(new DesignDocument(std::move(db), appPath));
}

void DesignDocument::setSelectedName(const QString &name)
{
    const QString trimmed = name.trimmed();
    // The comparison is made on the trimmed name, so " a" and "a" are the same selection and no
    // signal is emitted between them.
    if (trimmed == m_selected)
        return;
    m_selected = trimmed;
    emit selectionChanged(m_selected);
}

void DesignDocument::markModified()
{
    // This flag survives undo: isModified stays true until markSaved, even after the stack returns
    // to clean.
    m_changedOutsideHistory = true;
    tellModified();
}

void DesignDocument::markSaved()
{
    m_changedOutsideHistory = false;
    m_stack.setClean();
    tellModified();
}

void DesignDocument::tellModified()
{
    // m_modifiedShown holds the last emitted value, so listeners hear each change of state once.
    if (isModified() == m_modifiedShown)
        return;
    m_modifiedShown = isModified();
    emit modifiedChanged(m_modifiedShown);
}

void DesignDocument::rowWritten(const QString &name, bool existedBefore, bool existsAfter)
{
    const QString n = name.trimmed();
    if (!existsAfter) {
        // Nothing can stay selected that is gone.
        if (n == m_selected)
            setSelectedName({});
        // A row that was absent both before and after the write emits nothing.
        if (existedBefore)
            emit elementRemoved(n);
    } else if (!existedBefore) {
        emit elementAdded(n);
    } else {
        emit elementChanged(n);
    }
}

void DesignDocument::push(QUndoCommand *step)
{
    m_stack.push(step);
}

void DesignDocument::moveElement(const Payload::ElementGeometry &to)
{
    std::optional<Payload::ElementGeometry> from;
    try {
        from = DesignElements::readGeometry(*m_workDb, to.name);
    } catch (const DbError &e) {
        emit failed(e.description());
        return;
    }
    if (!from || sameGeometry(*from, to))
        return;
    push(new MoveElement(*this, *from, to));
}

void DesignDocument::writeGeometry(const Payload::ElementGeometry &geometry)
{
    try {
        // A storing failure is only reported; the code below still runs.
        DesignElements::writeGeometry(*m_workDb, geometry);
    } catch (const DbError &e) {
        emit failed(e.description());
    }
    // The canvas and the panels show what is stored, also when storing failed.
    refresh(geometry.name);
    emit elementChanged(geometry.name.trimmed());
    emit changed();
}

void DesignDocument::refresh(const QString &name)
{
    try {
        // DesignElements::refresh builds the whole list before anything is sent, so a DbError
        // sends no variable at all.
        for (const auto &[variable, value] : DesignElements::refresh(*m_workDb, m_appPath, name))
            emit send(variable, value);
    } catch (const DbError &e) {
        emit failed(e.description());
    }
}
