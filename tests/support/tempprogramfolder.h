#pragma once

#include "data/database.h"

#include <QString>
#include <QTemporaryDir>

// A fresh program folder in a temporary directory with its main database open; nothing
// process-wide is touched, so tests of plain logic need no window layer.
class TempProgramFolder
{
public:
    TempProgramFolder();
    virtual ~TempProgramFolder();

    // The folder in the host's form, ending in "/".
    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    QString file(const QString &relative) const { return path() + relative; }
    // Its main database, opened on first use.
    virtual const Database &mainDb() const;
    // A connection of the test's own to Skin/sdb.db.
    Database openSkinDb() const;
    // Adds a prize row with bound values.
    void addPrize(int id, const QString &name, int places, int weight, const QString &message = {},
                  const QString &photo = {}, int order = -1) const;

private:
    QTemporaryDir m_dir;
    mutable Database m_mainDb;
};

// A temporary program folder that helpers of the running test function reach without being
// handed it: one at a time.
class CurrentProgramFolder : public TempProgramFolder
{
public:
    CurrentProgramFolder() { s_current = this; }
    ~CurrentProgramFolder() override { s_current = nullptr; }
    static const Database &db() { return s_current->mainDb(); }

private:
    static inline CurrentProgramFolder *s_current = nullptr;
};
