#pragma once

class QWidget;

// The "备份数据" and "恢复数据" entries of the main window's menu: they ask for the file and
// confirm through the dialog service and leave the work to the core.
namespace DataBackupMenu
{

void backup(QWidget *parent);
// Closes the session's main database for the swap and opens it again afterwards, with the
// password state read anew. Only the main window calls it, when no other window is open.
void restore(QWidget *parent);

} // namespace DataBackupMenu
