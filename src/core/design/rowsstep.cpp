/*
 * The undo step for design rows. Redo and undo both call store(), which writes every edit in one
 * transaction and then reports to the document whether each row exists before and after. Only when
 * that succeeds do applyFiles() adjust the save-time deletion list and markChanged() run. show()
 * tells the canvas according to the effect in both outcomes. The first redo is special: m_done is
 * still false, a failed write marks the step obsolete, and the first-show and after-first
 * variables go to the canvas.
 */
#include "core/design/rowsstep.h"

#include "core/design/designdocument.h"
#include "data/database.h"
#include "data/dberror.h"

RowsStep::RowsStep(DesignDocument &document, const QString &caption, QList<RowEdit> edits,
                   Effect effect)
    : QUndoCommand(caption), m_document(document), m_edits(std::move(edits)), m_effect(effect)
{
}

void RowsStep::sendAfterFirstDoing(DesignElements::Variables variables)
{
    m_afterFirst = std::move(variables);
}

void RowsStep::showFirstDoingAs(DesignElements::Variables variables)
{
    m_firstShow = std::move(variables);
}

void RowsStep::deleteOnSave(const QString &stored)
{
    m_files.append({stored, false});
}

void RowsStep::setMerge(int key, const QString &property)
{
    m_mergeKey = key;
    m_mergeProperty = property;
}

int RowsStep::id() const
{
    // -1 tells QUndoStack the step never merges; otherwise steps with equal keys are offered to
    // mergeWith.
    return m_mergeKey ? m_mergeKey : -1;
}

// Merges only single-row steps on the same trimmed name and the same property, when neither step
// lists files.
bool RowsStep::mergeWith(const QUndoCommand *other)
{
    const auto *next = dynamic_cast<const RowsStep *>(other);
    // A step whose first doing failed stored nothing and has nothing to give.
    if (!next || next->isObsolete() || next->m_mergeProperty != m_mergeProperty ||
        m_edits.size() != 1 || next->m_edits.size() != 1 ||
        next->m_edits.first().name.trimmed() != m_edits.first().name.trimmed() ||
        !m_files.isEmpty() || !next->m_files.isEmpty())
        return false;
    // Keeps this step's before and takes the next step's after. For example, X going 10→11 and
    // then 11→12 becomes one step from 10 to 12.
    m_edits.first().after = next->m_edits.first().after;
    // Back where it started: the stack drops the step.
    setObsolete(m_edits.first().before == m_edits.first().after);
    return true;
}

void RowsStep::redo()
{
    // File listings change only when the rows were actually written.
    const bool stored = store(true);
    if (stored)
        applyFiles(true);
    // Later redos show the change through the effect only, with no first-show or after-first
    // variables.
    if (m_done) {
        show(stored);
    } else {
        m_done = true;
        if (!stored) {
            // Nothing was stored: the stack drops the step.
            setObsolete(true);
            show(false);
            return;
        }
        if (m_firstShow.isEmpty())
            show(true);
        // Both variable sets are sent only after a successful first write.
        for (const auto &[variable, value] : m_firstShow + m_afterFirst)
            m_document.sendToCanvas(variable, value);
    }
    if (stored)
        m_document.markChanged();
}

void RowsStep::undo()
{
    const bool stored = store(false);
    if (stored)
        applyFiles(false);
    show(stored);
    if (stored)
        m_document.markChanged();
}

bool RowsStep::store(bool forward)
{
    try {
        const Database &db = m_document.workDb();
        Transaction transaction(db);
        if (forward) {
            for (const RowEdit &edit : std::as_const(m_edits))
                DesignRows::write(db, edit.name, edit.after);
        } else {
            // Writes the edits in reverse, mirroring redo's order.
            for (auto edit = m_edits.crbegin(); edit != m_edits.crend(); ++edit)
                DesignRows::write(db, edit->name, edit->before);
        }
        transaction.commit();
    } catch (const DbError &e) {
        m_document.reportFailure(e.description());
        return false;
    }
    // Runs only after the commit, reporting for this direction whether each row existed before and
    // after the write.
    for (const RowEdit &edit : std::as_const(m_edits)) {
        const std::optional<DesignRows::Row> &from = forward ? edit.before : edit.after;
        const std::optional<DesignRows::Row> &to = forward ? edit.after : edit.before;
        m_document.rowWritten(edit.name, from.has_value(), to.has_value());
    }
    return true;
}

void RowsStep::applyFiles(bool forward)
{
    DesignFiles &files = m_document.files();
    for (ListedFile &file : m_files) {
        if (forward) {
            // A path some other step listed stays that step's to take off.
            file.listedHere = !files.deleteOnSave().contains(file.path);
            if (file.listedHere)
                files.addDeleteOnSave(file.path);
        } else if (file.listedHere) {
            files.removeDeleteOnSave(file.path);
            file.listedHere = false;
        }
    }
}

void RowsStep::show(bool stored)
{
    switch (m_effect) {
    case Effect::Refresh:
        refreshAll();
        break;
    case Effect::SwapDepth:
        // Swapping twice on the canvas is undoing; after a failure nothing moved.
        if (stored && m_edits.size() == 2) {
            m_document.sendToCanvas(QStringLiteral("resetAsDepth"),
                                    m_edits.at(0).name.trimmed() + QLatin1Char('|') +
                                        m_edits.at(1).name.trimmed());
        }
        break;
    case Effect::ReloadAll:
        emit m_document.allElementsChanged();
        break;
    case Effect::None:
        break;
    }
}

// Asks the document to refresh each edited name; for a deleted row this is where the canvas drops
// the element.
void RowsStep::refreshAll()
{
    for (const RowEdit &edit : std::as_const(m_edits))
        m_document.refresh(edit.name);
}
