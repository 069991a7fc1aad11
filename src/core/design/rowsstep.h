#pragma once

#include "core/design/designelements.h"
#include "core/design/designrows.h"

#include <QList>
#include <QStringList>
#include <QUndoCommand>

#include <optional>

class DesignDocument;

// One element's row before and after a step; nothing on a side where the row does not exist.
struct RowEdit {
    QString name;
    std::optional<DesignRows::Row> before, after;
};

// A step that puts whole rows of the design in place: redo writes each edit's `after` in
// order, undo each `before` in reverse order, both as one transaction, and then the canvas is
// told what changed.
class RowsStep : public QUndoCommand
{
public:
    enum class Effect {
        Refresh,   // each edited element sent again from its row (or removed)
        SwapDepth, // "resetAsDepth" of the two edited elements
        ReloadAll, // the document reloads every element
        None,      // nothing the canvas shows
    };

    RowsStep(DesignDocument &document, const QString &caption, QList<RowEdit> edits,
             Effect effect = Effect::Refresh);

    // Variables sent after the first doing only, once the canvas shows the change.
    void sendAfterFirstDoing(DesignElements::Variables variables);
    // Variables the first doing sends instead of what the effect tells.
    void showFirstDoingAs(DesignElements::Variables variables);
    // A picture the design no longer uses once the step is done (its stored path in
    // Skin\Src): deleted when the design is saved, unless the step is undone.
    void deleteOnSave(const QString &stored);
    // Steps with the same non-zero key editing the same property of the same one element merge
    // into one while they follow each other.
    void setMerge(int key, const QString &property);

    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;
    void redo() override;
    void undo() override;

private:
    struct ListedFile {
        QString path;
        bool listedHere = false;
    };

    bool store(bool forward);
    void applyFiles(bool forward);
    void show(bool stored);
    void refreshAll();

    DesignDocument &m_document;
    QList<RowEdit> m_edits;
    Effect m_effect;
    DesignElements::Variables m_afterFirst;
    DesignElements::Variables m_firstShow;
    QList<ListedFile> m_files;
    int m_mergeKey = 0;
    QString m_mergeProperty;
    bool m_done = false;
};
