/*
 * Lays out a program folder in a temporary directory and opens its main database on first request.
 * addPrize goes through the virtual mainDb, so in a subclass it writes to that subclass's
 * database.
 */
#include "support/tempprogramfolder.h"

#include "core/files/programfolder.h"

#include <QtGlobal>

TempProgramFolder::TempProgramFolder()
{
    // qFatal stops the run, since no test can use a folder that failed to lay out.
    const QString error = ProgramFolder::layOut(m_dir.path());
    if (!error.isEmpty())
        qFatal("cannot lay out a test program folder: %s", qPrintable(error));
}

TempProgramFolder::~TempProgramFolder()
{
    m_mainDb.close();
}

const Database &TempProgramFolder::mainDb() const
{
    if (!m_mainDb.isOpen())
        m_mainDb = Database::open(Database::connectionTextFor(file(QStringLiteral("db/Data.db"))));
    return m_mainDb;
}

Database TempProgramFolder::openSkinDb() const
{
    return Database::open(Database::connectionTextFor(file(QStringLiteral("Skin/sdb.db"))));
}

void TempProgramFolder::addPrize(int id, const QString &name, int places, int weight,
                                 const QString &message, const QString &photo, int order) const
{
    mainDb().exec(
        QStringLiteral("INSERT INTO JPList (ID, JPName, JXNum, JXGroup, JXName, JPPhoto, OrderNum)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {id, name, places, weight, message, photo, order < 0 ? id : order});
}
