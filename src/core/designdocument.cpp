/*
 * Turns canvas moves into undoable steps on the working copy and sends each stored result back to
 * the canvas. moveElement compares the stored geometry with the new one and pushes a MoveElement
 * holding both. Undo and redo hand one of them to writeGeometry, which stores it, sends the
 * element again and signals the change. Database failures leave through the failed signal, never
 * as exceptions.
 */
#include "core/designdocument.h"

#include "core/designelements.h"
#include "data/dberror.h"

#include <QUndoCommand>

namespace {

// Undo text: with a size, "Logo (10, 20, 100×50)"; without one, "Logo (10, 20)".
QString describe(const Payload::ElementGeometry &g)
{
    return g.w ? QStringLiteral("%1 (%2, %3, %4×%5)").arg(g.name).arg(g.x).arg(g.y).arg(*g.w).arg(*g.h)
               : QStringLiteral("%1 (%2, %3)").arg(g.name).arg(g.x).arg(g.y);
}

// Width and height count only when the new geometry gives them, so (10, 20, 100×50) against a bare
// (10, 20) is the same.
bool sameGeometry(const Payload::ElementGeometry &a, const Payload::ElementGeometry &b)
{
    return a.x == b.x && a.y == b.y && (!b.w || a.w == b.w) && (!b.h || a.h == b.h);
}

class MoveElement : public QUndoCommand
{
public:
    MoveElement(DesignDocument &document, Payload::ElementGeometry from,
                Payload::ElementGeometry to)
        : QUndoCommand(QStringLiteral("移动 ") + describe(to)),
          m_document(document), m_from(std::move(from)), m_to(std::move(to))
    {
    }

    void undo() override { m_document.writeGeometry(m_from); }
    void redo() override { m_document.writeGeometry(m_to); }

private:
    DesignDocument &m_document;
    Payload::ElementGeometry m_from;
    Payload::ElementGeometry m_to;
};

} // namespace

DesignDocument::DesignDocument(const Database &workDb, const QString &appPath, QObject *parent)
    : QObject(parent), m_workDb(workDb), m_appPath(appPath), m_files(appPath)
{
}

void DesignDocument::push(QUndoCommand *step)
{
    m_stack.push(step);
}

void DesignDocument::moveElement(const Payload::ElementGeometry &to)
{
    std::optional<Payload::ElementGeometry> from;
    try {
        // A read that fails is reported and pushes no step, since there is no old geometry to undo
        // to.
        from = DesignElements::readGeometry(m_workDb, to.name);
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
        DesignElements::writeGeometry(m_workDb, geometry);
    } catch (const DbError &e) {
        emit failed(e.description());
    }
    // The canvas shows what is stored, also when storing failed.
    refresh(geometry.name);
    emit changed();
}

void DesignDocument::refresh(const QString &name)
{
    try {
        for (const auto &[variable, value] : DesignElements::refresh(m_workDb, m_appPath, name))
            emit send(variable, value);
    } catch (const DbError &e) {
        emit failed(e.description());
    }
}
