// The designer's commands on whole elements: add, copy and paste, delete, depth, re-position,
// the background dialog; and which of them the selection allows.
#include "designer/frmdesign.h"

#include "core/design/designdocument.h"
#include "core/design/designelements.h"
#include "core/design/designlayout.h"
#include "core/design/elementcommands.h"
#include "data/dberror.h"
#include "designer/designcommands.h"
#include "designer/frmsetdesign.h"
#include "designer/picturechoice.h"
#include "ui/dialogservice.h"

#include <QAction>

// Connects each DesignCommands signal to its handler. The add, paste, delete, depth and
// re-position handlers all go through runCommand, so a DbError is shown in a message instead of
// leaving the slot. The add and paste handlers pass m_depthBase to ElementCommands.
void frmDesign::connectCommands()
{
    const DesignCommands *c = m_commands;
    connect(c, &DesignCommands::back, this, &QWidget::close);
    connect(c, &DesignCommands::save, this, &frmDesign::save);
    connect(c, &DesignCommands::addText, this,
            [this] { runCommand([this] { ElementCommands::addText(*m_document, m_depthBase); }); });
    connect(c, &DesignCommands::addPicture, this, &frmDesign::addPicture);
    connect(c, &DesignCommands::addScrollText, this, [this] {
        runCommand([this] { ElementCommands::addScrollText(*m_document, m_depthBase); });
    });
    connect(c, &DesignCommands::background, this, &frmDesign::openBackground);
    connect(c, &DesignCommands::copy, this, &frmDesign::copyElement);
    connect(c, &DesignCommands::paste, this, &frmDesign::pasteElement);
    connect(c, &DesignCommands::remove, this, &frmDesign::deleteElement);
    connect(c, &DesignCommands::moveDepth, this, &frmDesign::moveDepth);
    connect(c, &DesignCommands::repositionAll, this, &frmDesign::repositionAll);
}

// Returns true only when the command finished without a DbError. With no document, as after
// closing, nothing runs and the result is false. Exceptions of any other type are not caught here.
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
    const QString chosen = PictureChoice::choose(this, PictureChoice::Purpose::PictureElement);
    if (chosen.isEmpty())
        return;
    // Capturing by reference works because runCommand calls the lambda before it returns.
    runCommand([&] { ElementCommands::addPicture(*m_document, m_depthBase, chosen); });
}

void frmDesign::openBackground()
{
    if (!m_document)
        return;
    // The dialog is modal and works on the document directly; its result is not checked here, and
    // if its load failed, exec() returns at once.
    frmSetDesign dialog(*m_document, this);
    dialog.exec();
}

void frmDesign::copyElement()
{
    const QString selected = SelectedName();
    if (selected.isEmpty())
        return;
    if (!ElementCommands::canCopy(selected)) {
        showError(this, tr("系统元件不能复制!"), tr("警告"));
        return;
    }
    // Only the name is kept. ElementCommands::paste receives that name, so what gets pasted is
    // read when pasting, not when copying.
    m_clipboardName = selected;
    m_commands->setSomethingCopied(true);
}

void frmDesign::pasteElement()
{
    if (m_clipboardName.isEmpty())
        return;
    // The pointer's place on the canvas in design pixels, whatever the zoom.
    const QPoint at = m_lastMouse * 100 / std::max(1, m_zoom);
    // Worked case: the pointer at (300,150) with zoom 150 gives (30000,15000)/150 = (200,100). The
    // std::max keeps a zoom of 0 from dividing by zero.
    runCommand([&] { ElementCommands::paste(*m_document, m_depthBase, m_clipboardName, at); });
}

void frmDesign::deleteElement()
{
    const QString selected = SelectedName();
    if (selected.isEmpty())
        return;
    ElementCommands::Refusal refusal = ElementCommands::Refusal::None;
    // refusal stays None when runCommand threw or there was no document, so no refusal message
    // follows a database error.
    runCommand([&] { refusal = ElementCommands::remove(*m_document, selected); });
    if (refusal == ElementCommands::Refusal::SystemElement)
        showError(this, tr("系统变量不能删除!"), tr("警告"));
}

void frmDesign::moveDepth(bool up)
{
    const QString selected = SelectedName();
    if (selected.isEmpty())
        return;
    ElementCommands::Refusal refusal = ElementCommands::Refusal::None;
    runCommand([&] { refusal = ElementCommands::moveDepth(*m_document, selected, up); });
    // NoNeighbour means there is nothing to pass in that direction, so only the button for that
    // direction is disabled.
    if (refusal == ElementCommands::Refusal::NoNeighbour)
        m_commands->disableDepth(up);
}

void frmDesign::repositionAll()
{
    const QString question =
        tr("此项操作将对所有元件的坐标进行重新定位(默认为10,10)\n\n"
           "除遇到界面排版混乱或有元件超出可视区，一般情况下不建议使用!\n确认要执行此操作么?");
    // Nothing is changed unless the operator answers Yes.
    if (dialogs().message(this, QMessageBox::NoIcon, tr("警告"), question,
                          QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    runCommand([this] { ElementCommands::repositionAll(*m_document); });
}
