#include "support/testfolder.h"

#include "app/appcontext.h"
#include "app/programfolder.h"

#include <QtTest>

TestFolder::TestFolder()
{
    const QString error = ProgramFolder::layOut(m_dir.path());
    if (!error.isEmpty())
        qFatal("cannot lay out a test program folder: %s", qPrintable(error));
    setProgramFolder(m_dir.path());
    AppContext &c = appContext();
    c.MainDb = Database::open(c.MainDbConnStr);
    c.PasswordEnabled = false;
    c.PasswordDigest.clear();
    c.PassTarget.clear();
    c.CameraTarget.clear();
}

TestFolder::~TestFolder()
{
    appContext().MainDb.close();
}

Database TestFolder::openSkinDb() const
{
    return Database::open(appContext().SkinDbConnStr);
}

void TestFolder::addPrize(int id, const QString &name, int places, int weight,
                          const QString &message, const QString &photo, int order) const
{
    appContext().MainDb.exec(
        QStringLiteral("INSERT INTO JPList (ID, JPName, JXNum, JXGroup, JXName, JPPhoto, OrderNum)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {id, name, places, weight, message, photo, order < 0 ? id : order});
}
