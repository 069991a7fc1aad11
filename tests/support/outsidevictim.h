#pragma once

#include "support/filebytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// A file outside the program folder that no stored path may reach, and the hostile forms a
// stored path can take to name it. A test proves the rule by checking the file stays byte
// for byte, with nothing written beside it, after the operation.
class OutsideVictim
{
public:
    OutsideVictim() { writeFile(m_path, content()); }

    static QByteArray content() { return QByteArrayLiteral("precious, outside the program"); }
    QString path() const { return m_path; }
    bool whole() const
    {
        return bytesOf(m_path) == content() &&
               QDir(m_outside.path()).entryList(QDir::Files | QDir::Hidden) ==
                   QStringList{QStringLiteral("victim.txt")};
    }

    // The rows of a "form" column: "{f}" stands for the data folder with "\" ("Skin\Src"),
    // "{f/}" with "/", "{up}" for the way from it up to the victim with "\", "{up/}" with
    // "/", "{abs}" for the victim's absolute path and "{link}" for a link in the data folder
    // that leads to it.
    static void addForms()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("dotdot after folder") << "{f}\\{up}";
        QTest::newRow("dotdot slash") << "{f/}/{up/}";
        QTest::newRow("dotdot first") << "{up}";
        QTest::newRow("dotdot in middle") << "{f}\\sub\\..\\{up}";
        QTest::newRow("absolute") << "{abs}";
        QTest::newRow("folder then absolute") << "{f}\\{abs}";
        QTest::newRow("link in the folder") << "{link}";
    }

    // The stored path a form gives for the program folder `app` (ending in "/") and the data
    // folder `prefix` ("Photos", "Skin\Src"); "{link}" makes the link.
    QString stored(const QString &form, const QString &app, const QString &prefix) const
    {
        const QString folder = app + QString(prefix).replace('\\', '/');
        const QString up = QDir(folder).relativeFilePath(m_path);
        if (form == QLatin1String("{link}")) {
            QDir().mkpath(folder);
            QFile::link(m_path, folder + "/link.txt");
            return prefix + "\\link.txt";
        }
        return QString(form)
            .replace("{f/}", QString(prefix).replace('\\', '/'))
            .replace("{f}", prefix)
            .replace("{up/}", up)
            .replace("{up}", QString(up).replace('/', '\\'))
            .replace("{abs}", m_path);
    }

private:
    QTemporaryDir m_outside;
    QString m_path = m_outside.filePath("victim.txt");
};
