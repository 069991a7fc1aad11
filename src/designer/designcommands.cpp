/*
 * Builds the designer's toolbar and its two context menus, then keeps each command's enabled state
 * in step with the document. buildToolbar fills the action lists and buildMenus extends them, so a
 * toolbar button and its menu item sit in the same list, and update() switches each list on or off
 * as one. setDocument connects the document's selection and modified signals and its undo stack to
 * update(), and connects the undo and redo actions to that stack. setReady and setSomethingCopied
 * supply the other two conditions. Commands reach the window only as signals.
 */
#include "designer/designcommands.h"

#include "core/design/designdocument.h"
#include "core/design/designelements.h"

#include <QAction>
#include <QHash>
#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QWidget>

// The window becomes this object's QObject parent, and buildMenus reads it back to parent the
// menus.
DesignCommands::DesignCommands(QWidget *window) : QObject(window)
{
    m_toolbar = new QToolBar(window);
    m_toolbar->setObjectName(QStringLiteral("tbToolBar"));
    m_toolbar->setAccessibleName(tr("工具栏"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // In a narrow window the commands that do not fit go behind Qt's own "more" button.
    if (auto *more = m_toolbar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"))) {
        more->setAccessibleName(tr("更多命令"));
        more->setToolTip(tr("更多命令"));
    }
    // The toolbar comes first because it assigns the action lists that buildMenus appends to.
    // update() also needs m_save, m_undo and m_redo, which only buildToolbar creates. With no
    // document yet, update() turns every command off.
    buildToolbar();
    buildMenus();
    update();
}

// Resources of a static library are registered by hand.
static void initDesignerIcons()
{
    // Q_INIT_RESOURCE declares its function at global scope, so this stays outside the anonymous
    // namespace. commandIcon runs it once, before the first bundled icon path is used.
    Q_INIT_RESOURCE(designericons);
}

namespace
{

// The desktop's icon theme where it has the icon (Debian's Adwaita otherwise), else our own.
QIcon commandIcon(const char *name)
{
    // Both tables are keyed by the action's object name: the first gives the icon theme's name,
    // the second the bundled file's stem.
    static const QHash<QString, QString> themeNames{
        {"cmdBack", "go-previous-symbolic"},
        {"cmdSave", "document-save-symbolic"},
        {"cmdAddText", "insert-text-symbolic"},
        {"cmdAddPicture", "insert-image-symbolic"},
        {"cmdAddScroll", "format-justify-fill-symbolic"},
        {"cmdBackground", "preferences-desktop-wallpaper-symbolic"},
        {"cmdCopy", "edit-copy-symbolic"},
        {"cmdPaste", "edit-paste-symbolic"},
        {"cmdDelete", "edit-delete-symbolic"},
        {"cmdUp", "go-up-symbolic"},
        {"cmdDown", "go-down-symbolic"},
        {"cmdUndo", "edit-undo-symbolic"},
        {"cmdRedo", "edit-redo-symbolic"},
    };
    static const QHash<QString, QString> ownNames{
        {"cmdBack", "back"},        {"cmdSave", "save"},
        {"cmdAddText", "text"},     {"cmdAddPicture", "picture"},
        {"cmdAddScroll", "scroll"}, {"cmdBackground", "background"},
        {"cmdCopy", "copy"},        {"cmdPaste", "paste"},
        {"cmdDelete", "delete"},    {"cmdUp", "up"},
        {"cmdDown", "down"},        {"cmdUndo", "undo"},
        {"cmdRedo", "redo"},
    };
    // Runs once, on the first call. It registers the bundled icons and, when the fallback theme is
    // empty or hicolor, sets Adwaita so a symbolic name can still be found outside the current
    // theme.
    static const bool ready = [] {
        initDesignerIcons();
        if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == "hicolor")
            QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
        return true;
    }();
    Q_UNUSED(ready);
    const QString key = QString::fromLatin1(name);
    // The bundled SVG is used only when the theme and its fallback lack the name; for example,
    // cmdSave becomes :/designer/icons/design-save.svg.
    const QIcon own(QStringLiteral(":/designer/icons/design-%1.svg").arg(ownNames.value(key)));
    return QIcon::fromTheme(themeNames.value(key), own);
}

} // namespace

void DesignCommands::buildToolbar()
{
    // Each action takes the command name as its object name, which is also the key into
    // commandIcon's tables.
    auto add = [this](const char *name, const QString &caption, const QString &tip) {
        QAction *action = m_toolbar->addAction(commandIcon(name), caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(tip);
        return action;
    };
    m_toolbar->addSeparator();
    connect(add("cmdBack", tr("返回"), tr("返回到主页")), &QAction::triggered, this,
            &DesignCommands::back);
    m_save = add("cmdSave", tr("保存"), tr("保存当前改动数据"));
    connect(m_save, &QAction::triggered, this, &DesignCommands::save);
    m_toolbar->addSeparator();
    QAction *text = add("cmdAddText", tr("文字"), tr("添加文字信息"));
    QAction *picture = add("cmdAddPicture", tr("图片"), tr("添加图片"));
    QAction *scroll = add("cmdAddScroll", tr("滚屏"), tr("添加滚动文字信息"));
    QAction *background = add("cmdBackground", tr("背景"), tr("设置背景颜色,背景图片等"));
    connect(text, &QAction::triggered, this, &DesignCommands::addText);
    connect(picture, &QAction::triggered, this, &DesignCommands::addPicture);
    connect(scroll, &QAction::triggered, this, &DesignCommands::addScrollText);
    connect(background, &QAction::triggered, this, &DesignCommands::background);
    // This is an assignment, not an append: buildMenus later appends its own items to these lists,
    // so it must run after this.
    m_whenReady = {text, picture, scroll, background};
    m_toolbar->addSeparator();
    QAction *copy = add("cmdCopy", tr("复制"), tr("复制对象"));
    QAction *paste = add("cmdPaste", tr("粘贴"), tr("粘贴对象"));
    QAction *remove = add("cmdDelete", tr("删除"), tr("删除对象"));
    QAction *up = add("cmdUp", tr("上移"), tr("将所选对象往上移一层"));
    QAction *down = add("cmdDown", tr("下移"), tr("将所选对象往下移一层"));
    connect(copy, &QAction::triggered, this, &DesignCommands::copy);
    connect(paste, &QAction::triggered, this, &DesignCommands::paste);
    connect(remove, &QAction::triggered, this, &DesignCommands::remove);
    // Up and down share one signal; the flag says which way.
    connect(up, &QAction::triggered, this, [this] { emit moveDepth(true); });
    connect(down, &QAction::triggered, this, [this] { emit moveDepth(false); });
    m_forUserElement = {copy, remove};
    m_forPaste = {paste};
    m_up = {up};
    m_down = {down};
    m_toolbar->addSeparator();
    m_undo = add("cmdUndo", tr("撤销"), tr("撤销上一步修改 (Ctrl+Z)"));
    m_undo->setShortcuts({QKeySequence::Undo});
    m_redo = add("cmdRedo", tr("重做"), tr("重做撤销的修改 (Ctrl+Y)"));
    m_redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // With window context, the shortcuts fire wherever the focus is in the designer window. They
    // act only once setDocument has connected them to a stack.
    for (QAction *action : {m_undo, m_redo})
        action->setShortcutContext(Qt::WindowShortcut);
}

void DesignCommands::buildMenus()
{
    auto *window = static_cast<QWidget *>(parent());
    auto item = [](QMenu *menu, const char *name, const QString &caption) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    muAdminObj = new QMenu(tr("元件管理"), window);
    muAdminObj->setObjectName(QStringLiteral("muAdminObj"));
    QAction *copy = item(muAdminObj, "muCopyObj", tr("复制元件"));
    muAdminObj->addSeparator();
    QAction *up = item(muAdminObj, "muUpObj", tr("上移一层"));
    QAction *down = item(muAdminObj, "muDownObj", tr("下移一层"));
    muAdminObj->addSeparator();
    QAction *remove = item(muAdminObj, "muDelObj", tr("删除"));
    connect(copy, &QAction::triggered, this, &DesignCommands::copy);
    connect(up, &QAction::triggered, this, [this] { emit moveDepth(true); });
    connect(down, &QAction::triggered, this, [this] { emit moveDepth(false); });
    connect(remove, &QAction::triggered, this, &DesignCommands::remove);
    // These are appended to the lists buildToolbar filled, so update() switches each menu item
    // together with its toolbar twin.
    m_forUserElement << copy << remove;
    m_up << up;
    m_down << down;

    // This is the menu popupMenu opens when nothing is selected.
    muMoreSet = new QMenu(tr("其它设置"), window);
    muMoreSet->setObjectName(QStringLiteral("muMoreSet"));
    QAction *paste = item(muMoreSet, "muPasteObj", tr("粘贴元件"));
    muMoreSet->addSeparator();
    QAction *background = item(muMoreSet, "muSetBg", tr("背景设置"));
    QAction *reposition = item(muMoreSet, "muSetPos", tr("重新排序"));
    connect(paste, &QAction::triggered, this, &DesignCommands::paste);
    connect(background, &QAction::triggered, this, &DesignCommands::background);
    connect(reposition, &QAction::triggered, this, &DesignCommands::repositionAll);
    m_forPaste << paste;
    // Background and repositioning need only a ready design, like the add commands.
    m_whenReady << background << reposition;
}

void DesignCommands::popupMenu(const QPoint &globalPos)
{
    // An open menu is never replaced by a second popup.
    if (muAdminObj->isVisible() || muMoreSet->isVisible())
        return;
    // With no document the selection counts as empty, so the other-settings menu opens.
    const bool selected = m_document && !m_document->selectedName().isEmpty();
    (selected ? muAdminObj : muMoreSet)->popup(globalPos);
}

void DesignCommands::setDocument(DesignDocument *document)
{
    // Every link to the old document is dropped: its signals, its undo stack's signals, and the
    // undo and redo actions' connections to that stack. A QPointer that went null skips this,
    // because Qt removed those connections when the object was destroyed.
    if (m_document) {
        QUndoStack *stack = &m_document->undoStack();
        disconnect(m_document, nullptr, this, nullptr);
        disconnect(stack, nullptr, this, nullptr);
        disconnect(m_undo, nullptr, stack, nullptr);
        disconnect(m_redo, nullptr, stack, nullptr);
    }
    m_document = document;
    if (document) {
        connect(document, &DesignDocument::selectionChanged, this, &DesignCommands::update);
        connect(document, &DesignDocument::modifiedChanged, this, &DesignCommands::update);
        QUndoStack *stack = &document->undoStack();
        connect(stack, &QUndoStack::canUndoChanged, this, &DesignCommands::update);
        connect(stack, &QUndoStack::canRedoChanged, this, &DesignCommands::update);
        // Undo and redo act on the stack of whichever document is current.
        connect(m_undo, &QAction::triggered, stack, &QUndoStack::undo);
        connect(m_redo, &QAction::triggered, stack, &QUndoStack::redo);
    }
    update();
}

void DesignCommands::setReady(bool ready)
{
    m_ready = ready;
    update();
}

void DesignCommands::setSomethingCopied(bool copied)
{
    m_copied = copied;
    update();
}

void DesignCommands::disableDepth(bool up)
{
    // This only switches off. The next update(), run by any connected document signal or by a
    // setter, turns them back on while something is selected.
    for (QAction *action : std::as_const(up ? m_up : m_down))
        action->setEnabled(false);
}

// Nothing before the design is shown; then the selection decides (a system element can only
// change depth; pasting only with nothing selected).
void DesignCommands::update()
{
    // Example: a system element selected on a ready design, with something copied, gives selected
    // true, userElement false and canPaste false. Only the ready commands and up/down are then on.
    const bool ready = m_ready && m_document;
    const QString name = ready ? m_document->selectedName() : QString();
    const bool selected = !name.isEmpty();
    const bool userElement = selected && !DesignElements::isSystemName(name);
    const bool canPaste = ready && !selected && m_copied;
    // The pairs hold references to the member lists, so nothing is copied; each list gets its
    // group's flag.
    const std::pair<const QList<QAction *> &, bool> groups[] = {{m_whenReady, ready},
                                                                {m_forUserElement, userElement},
                                                                {m_forPaste, canPaste},
                                                                {m_up, selected},
                                                                {m_down, selected}};
    for (const auto &[actions, enabled] : groups) {
        for (QAction *action : actions)
            action->setEnabled(enabled);
    }
    // ready includes a live document, so the && short-circuit checks it before m_document is used.
    m_save->setEnabled(ready && m_document->isModified());
    m_undo->setEnabled(ready && m_document->undoStack().canUndo());
    m_redo->setEnabled(ready && m_document->undoStack().canRedo());
}
