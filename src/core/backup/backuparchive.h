#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

// The backup file: a magic line, the length of the manifest on a line of its own, the
// manifest (UTF-8 JSON: format, program version, time, and each entry's relative path, size
// and SHA-256) and then the entries' bytes one after another, in the manifest's order.
namespace BackupArchive
{

inline const QByteArray magic = QByteArrayLiteral("TAMSU-DRAW-BACKUP");
inline constexpr int formatVersion = 1;
inline const QString fileExtension = QStringLiteral(".tamsu-backup");

struct Entry {
    QString path; // relative, with "/"
    qint64 size = 0;
    QByteArray sha256; // lower-case hexadecimal
};

struct Manifest {
    int format = formatVersion;
    QString programVersion;
    QDateTime created;
    QList<Entry> entries;
};

// A file to put in: its path inside the archive and where it lies now.
struct Source {
    QString path;
    QString file;
};

// Told the bytes done so far out of the whole.
using Progress = std::function<void(qint64 done, qint64 total)>;

// Writes the archive in one step: an earlier file of that name stays whole when it fails.
// "" on success, otherwise what went wrong.
QString write(const QString &archivePath, const QString &programVersion, const QDateTime &created,
              const QList<Source> &sources, const Progress &progress = {});

struct Extracted {
    Manifest manifest;
    QString error; // "" when every entry was read whole and matched its size and SHA-256
};

// Told the manifest before any entry is written: "" to go on, otherwise why the archive is
// refused.
using Vetting = std::function<QString(const Manifest &manifest)>;

// Checks the magic, the manifest and every path, lets `vetting` judge the manifest, and writes
// each entry below `folder` while checking its size and SHA-256. On any error the archive is
// refused as a whole; what was written below `folder` is then the caller's to throw away.
Extracted extract(const QString &archivePath, const QString &folder, const Progress &progress = {},
                  const Vetting &vetting = {});

// True for a relative path that stays inside the folder it is read against: "/"-separated
// names, none empty, ".", ".." or holding "\", ":" or a control character.
bool isSafePath(const QString &path);

} // namespace BackupArchive
