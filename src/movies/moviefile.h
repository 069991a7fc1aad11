#pragma once

#include <QHash>
#include <QString>

// A movie file: a small text file that names the movie kind and its look.
//   TamsuMovie 1
//   kind=stage
//   key=value ...
struct MovieFile {
    QString kind;
    QHash<QString, QString> settings;

    QString setting(const QString &key, const QString &fallback = {}) const
    {
        return settings.value(key, fallback);
    }

    // Empty kind when the file is missing, unreadable or not one of ours.
    static MovieFile read(const QString &path);
    static MovieFile parse(const QByteArray &content);
};
