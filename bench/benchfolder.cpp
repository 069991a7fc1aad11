/*
 * Lays out a program folder in the temporary directory, points the session at it and opens its
 * main database. The destructor closes that database before the member directory is removed.
 */
#include "benchfolder.h"

#include "core/files/programfolder.h"
#include "scene/itemstyle.h"
#include "ui/session.h"
#include "ui/uifont.h"

namespace Bench
{

Folder::Folder()
{
    if (!m_dir.isValid())
        qFatal("cannot make a temporary folder: %s", qPrintable(m_dir.errorString()));
    const QString error = ProgramFolder::layOut(m_dir.path());
    if (!error.isEmpty())
        qFatal("cannot lay out the program folder: %s", qPrintable(error));
    setProgramFolder(m_dir.path());
    session().MainDb = Database::open(session().MainDbConnStr);
    ItemStyle::setChineseFamily(cjkFontFamily());
}

Folder::~Folder()
{
    session().MainDb.close();
}

} // namespace Bench
