#pragma once

#include "data/database.h"

#include <QString>
#include <QTemporaryDir>

// A fresh program folder in a temporary directory, made the program's folder for the test:
// AppPath and the connection texts point into it and MainDb is open on it.
class TestFolder
{
public:
    TestFolder();
    ~TestFolder();

    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    QString file(const QString &relative) const { return path() + relative; }
    // A connection of the test's own to Skin/sdb.db.
    Database openSkinDb() const;
    // Adds a prize row with bound values.
    void addPrize(int id, const QString &name, int places, int weight, const QString &message = {},
                  const QString &photo = {}, int order = -1) const;

private:
    QTemporaryDir m_dir;
};
