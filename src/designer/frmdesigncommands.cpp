// The designer's commands on whole elements: add, copy and paste, delete, depth, re-position,
// the background dialog; and which of them the selection allows.
#include "designer/frmdesign.h"

#include "core/designdocument.h"
#include "core/designelements.h"
#include "core/designlayout.h"
#include "core/elementcommands.h"
#include "data/dberror.h"
#include "designer/frmsetdesign.h"
#include "designer/picturechoice.h"
#include "ui/dialogservice.h"

#include <QAction>

void frmDesign::connectCommands()
{
    connect(m_addText, &QAction::triggered, this, [this] {
        runCommand([this] { ElementCommands::addText(*m_document, m_depthBase); });
    });
    connect(m_addPicture, &QAction::triggered, this, &frmDesign::addPicture);
    connect(m_addScroll, &QAction::triggered, this, [this] {
        runCommand([this] { ElementCommands::addScrollText(*m_document, m_depthBase); });
    });
    for (QAction *a : {m_background, muSetBg})
        connect(a, &QAction::triggered, this, &frmDesign::openBackground);
    for (QAction *a : {m_copy, muCopyObj})
        connect(a, &QAction::triggered, this, &frmDesign::copyElement);
    for (QAction *a : {m_paste, muPasteObj})
        connect(a, &QAction::triggered, this, &frmDesign::pasteElement);
    for (QAction *a : {m_delete, muDelObj})
        connect(a, &QAction::triggered, this, &frmDesign::deleteElement);
    for (QAction *a : {m_up, muUpObj})
        connect(a, &QAction::triggered, this, [this] { moveDepth(true); });
    for (QAction *a : {m_down, muDownObj})
        connect(a, &QAction::triggered, this, [this] { moveDepth(false); });
    connect(muSetPos, &QAction::triggered, this, &frmDesign::repositionAll);
}

bool frmDesign::runCommand(const std::function<void()> &command)
{
    if (!m_document)
        return false;
    try {
        command();
        return true;
    } catch (const DbError &e) {
        // Nothing was changed; the designer and its unsaved work stay.
        showError(this, e.description());
        return false;
    }
}

void frmDesign::addPicture()
{
    const QString chosen = PictureChoice::choose(this);
    if (chosen.isEmpty())
        return;
    runCommand([&] { ElementCommands::addPicture(*m_document, m_depthBase, chosen); });
}

void frmDesign::openBackground()
{
    if (!m_document)
        return;
    frmSetDesign dialog(*m_document, this);
    dialog.exec();
}

void frmDesign::copyElement()
{
    const QString selected = SelectedName();
    if (selected.isEmpty())
        return;
    if (!ElementCommands::canCopy(selected)) {
        showError(this, QStringLiteral("系统元件不能复制!"), QStringLiteral("警告"));
        return;
    }
    m_clipboardName = selected;
    updateCommands();
}

void frmDesign::pasteElement()
{
    if (m_clipboardName.isEmpty()) {
        updateCommands();
        return;
    }
    // The pointer's place on the canvas in design pixels, whatever the zoom.
    const QPoint at = m_lastMouse * 100 / std::max(1, m_zoom);
    runCommand([&] { ElementCommands::paste(*m_document, m_depthBase, m_clipboardName, at); });
}

void frmDesign::deleteElement()
{
    const QString selected = SelectedName();
    if (selected.isEmpty())
        return;
    ElementCommands::Refusal refusal = ElementCommands::Refusal::None;
    runCommand([&] { refusal = ElementCommands::remove(*m_document, selected); });
    if (refusal == ElementCommands::Refusal::SystemElement)
        showError(this, QStringLiteral("系统变量不能删除!"), QStringLiteral("警告"));
}

void frmDesign::moveDepth(bool up)
{
    const QString selected = SelectedName();
    if (selected.isEmpty())
        return;
    ElementCommands::Refusal refusal = ElementCommands::Refusal::None;
    runCommand([&] { refusal = ElementCommands::moveDepth(*m_document, selected, up); });
    if (refusal == ElementCommands::Refusal::NoNeighbour) {
        // Stays off until the selection changes.
        // A list chosen by ?: would outlive its elements; the array holds them.
        QAction *const stale[] = {up ? m_up : m_down, up ? muUpObj : muDownObj};
        for (QAction *a : stale)
            a->setEnabled(false);
    }
}

void frmDesign::repositionAll()
{
    const QString question = QStringLiteral(
        "此项操作将对所有元件的坐标进行重新定位(默认为10,10)\n\n"
        "除遇到界面排版混乱或有元件超出可视区，一般情况下不建议使用!\n确认要执行此操作么?");
    if (dialogs().message(this, QMessageBox::NoIcon, QStringLiteral("警告"), question,
                          QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    runCommand([this] { ElementCommands::repositionAll(*m_document); });
}

// Which commands the state allows: nothing before the design is shown; then the selection
// decides (a system element can only change depth; pasting only with nothing selected).
void frmDesign::updateCommands()
{
    const bool ready = m_loaded && m_document;
    for (QAction *a : {m_addText, m_addPicture, m_addScroll, m_background, muSetBg, muSetPos})
        a->setEnabled(ready);
    const QString selectedName = SelectedName();
    const bool selected = ready && !selectedName.isEmpty();
    const bool userElement = selected && !DesignElements::isSystemName(selectedName);
    const bool canPaste = ready && !selected && !m_clipboardName.isEmpty();
    for (QAction *a : {m_copy, muCopyObj, m_delete, muDelObj})
        a->setEnabled(userElement);
    for (QAction *a : {m_paste, muPasteObj})
        a->setEnabled(canPaste);
    for (QAction *a : {m_up, muUpObj, m_down, muDownObj})
        a->setEnabled(selected);
    m_save->setEnabled(ready && m_document->isModified());
    QUndoStack *stack = ready ? &m_document->undoStack() : nullptr;
    m_undo->setEnabled(stack && stack->canUndo());
    m_redo->setEnabled(stack && stack->canRedo());
}
