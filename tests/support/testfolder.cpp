/*
 * Makes a temporary program folder the session's: it points the program folder there, opens the
 * session's main database from the connection text that sets, and turns the password off.
 */
#include "support/testfolder.h"

#include "scene/itemstyle.h"
#include "ui/session.h"
#include "ui/uifont.h"

TestFolder::TestFolder()
{
    setProgramFolder(path());
    Session &c = session();
    c.MainDb = Database::open(c.MainDbConnStr);
    c.PasswordEnabled = false;
    c.PasswordDigest.clear();
    ItemStyle::setChineseFamily(cjkFontFamily());
}

TestFolder::~TestFolder()
{
    session().MainDb.close();
}

const Database &TestFolder::mainDb() const
{
    return session().MainDb;
}
