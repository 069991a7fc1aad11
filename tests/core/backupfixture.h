#pragma once

#include "core/backup/backuparchive.h"
#include "data/database.h"
#include "support/filebytes.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>

// Every file below a folder, by its relative path, with its bytes.
inline QMap<QString, QByteArray> filesBelow(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files.insert(QDir(folder).relativeFilePath(file), bytesOf(file));
    }
    return files;
}

// An archive written by hand, each entry's size and SHA-256 true to its bytes, so that only
// what a row changes on purpose is wrong.
inline QByteArray handMadeArchive(const QList<QPair<QString, QByteArray>> &entries, int format = 1)
{
    QJsonArray list;
    QByteArray data;
    for (const auto &[path, bytes] : entries) {
        const QByteArray sha = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
        list.append(QJsonObject{
            {"path", path}, {"size", double(bytes.size())}, {"sha256", QString::fromLatin1(sha)}});
        data += bytes;
    }
    const QByteArray json = QJsonDocument(QJsonObject{{"format", format},
                                                      {"program", "1.0.0"},
                                                      {"created", "2026-12-13T08:00:00"},
                                                      {"entries", list}})
                                .toJson(QJsonDocument::Compact);
    return BackupArchive::magic + '\n' + QByteArray::number(json.size()) + '\n' + json + data;
}

// An archive whose manifest claims these sizes, with no bytes behind it: only what is judged
// from the manifest alone can be said of it.
inline QByteArray claimingArchive(const QList<QPair<QString, qint64>> &entries)
{
    QJsonArray list;
    for (const auto &[path, size] : entries)
        list.append(QJsonObject{
            {"path", path}, {"size", double(size)}, {"sha256", QString(64, QLatin1Char('0'))}});
    const QByteArray json =
        QJsonDocument(QJsonObject{{"format", 1}, {"program", "1.0.0"}, {"entries", list}})
            .toJson(QJsonDocument::Compact);
    return BackupArchive::magic + '\n' + QByteArray::number(json.size()) + '\n' + json;
}

// A database file's bytes after the statements ran on a copy of it.
inline QByteArray alteredDatabase(const QByteArray &bytes, const QStringList &statements)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("altered.db");
    writeFile(file, bytes);
    {
        const Database db = Database::open(file);
        for (const QString &sql : statements)
            db.exec(sql);
    }
    return bytesOf(file);
}
