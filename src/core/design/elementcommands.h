#pragma once

#include <QPoint>
#include <QString>

class DesignDocument;

// What the designer's element buttons and menu do, each one step on the document. Each checks
// what it needs first and throws DbError, having changed nothing, when it cannot go on.
namespace ElementCommands
{

// A static text at (50, 50) above every other element, selected on the canvas.
QString addText(DesignDocument &doc, int depthBase);
// Copies the chosen file into Skin/Src under a new name (a failed copy throws and nothing is
// stored; the copy is deleted again if the edits are discarded), then a picture element
// showing it, selected on the canvas. Returns the element name.
QString addPicture(DesignDocument &doc, int depthBase, const QString &chosenFile);
// A scrolling text; its payload asks the canvas to select it.
QString addScrollText(DesignDocument &doc, int depthBase);
// A copy of the row named by the clipboard under a new name of the same kind, on top, at the
// last mouse position but at least (50, 50); a picture shares the file. Empty, and nothing
// pushed, when that row no longer exists or is no element of the operator's.
QString paste(DesignDocument &doc, int depthBase, const QString &clipboardName, QPoint lastMouse);

enum class Refusal { None, SystemElement, NothingSelected, NoNeighbour };

// Deletes the element. A picture whose file no other element shows has that file deleted
// when the design is saved (not when the deletion is undone).
Refusal remove(DesignDocument &doc, const QString &name);
// Swaps depths with the nearest element above (up) or below; NoNeighbour when there is none.
Refusal moveDepth(DesignDocument &doc, const QString &name, bool up);
// Every element, system ones included, to (10, 10); the canvas reloads everything.
void repositionAll(DesignDocument &doc);
// System elements (names of at most 10 characters) cannot be copied.
bool canCopy(const QString &name);

} // namespace ElementCommands
