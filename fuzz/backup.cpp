// A backup file chosen for "恢复数据" can be damaged or made by anyone. The reader must refuse
// what is not whole and never write outside the folder it unpacks into. Each input is read as
// it stands and once more with the sizes and SHA-256 values of its manifest made true to the
// bytes that follow, so that inputs also get past the digest checks to the unpacking.
#include "core/backup/backuparchive.h"
#include "fuzzinput.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace
{

// The archive with each entry's SHA-256 that of its bytes in the data; the manifest as it
// stands when it does not parse.
QByteArray withTrueDigests(const QByteArray &archive)
{
    QList<QByteArray> parts = archive.split('\n');
    if (parts.size() < 3)
        return {};
    const qsizetype headerSize = parts.at(0).size() + 1 + parts.at(1).size() + 1;
    const qsizetype length = parts.at(1).trimmed().toLongLong();
    if (length <= 0 || headerSize + length > archive.size())
        return {};
    QJsonDocument doc = QJsonDocument::fromJson(archive.mid(headerSize, length));
    if (!doc.isObject())
        return {};
    QJsonObject root = doc.object();
    QJsonArray entries = root.value(QStringLiteral("entries")).toArray();
    const QByteArray data = archive.mid(headerSize + length);
    qsizetype at = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QJsonObject e = entries.at(i).toObject();
        const qsizetype size = std::clamp<qsizetype>(
            qsizetype(e.value(QStringLiteral("size")).toDouble()), 0, data.size() - at);
        const QByteArray bytes = data.mid(at, size);
        at += size;
        e.insert(QStringLiteral("size"), double(size));
        e.insert(QStringLiteral("sha256"),
                 QString::fromLatin1(
                     QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
        entries[i] = e;
    }
    root.insert(QStringLiteral("entries"), entries);
    const QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Compact);
    return parts.at(0) + '\n' + QByteArray::number(json.size()) + '\n' + json + data.left(at);
}

void extract(const QByteArray &archive)
{
    const QString scratch = fuzzScratch();
    const QString file = scratch + QStringLiteral("input.tamsu-backup");
    {
        QFile out(file);
        fuzzCheck(out.open(QIODevice::WriteOnly) && out.write(archive) == archive.size(),
                  "input written");
    }
    const QString folder = scratch + QStringLiteral("out");
    const BackupArchive::Extracted read = BackupArchive::extract(file, folder);
    // Nothing but the unpacking folder and the input may appear beside the input.
    const QStringList beside = QDir(scratch).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                       QDir::Hidden | QDir::System);
    for (const QString &name : beside)
        fuzzCheck(name == QLatin1String("out") || name == QLatin1String("input.tamsu-backup"),
                  "nothing written outside the unpacking folder");
    if (read.error.isEmpty()) {
        for (const BackupArchive::Entry &e : read.manifest.entries) {
            fuzzCheck(BackupArchive::isSafePath(e.path), "every entry has a safe path");
            fuzzCheck(QFileInfo(folder + QLatin1Char('/') + e.path).size() == e.size,
                      "every entry unpacked whole");
        }
    }
    QDir(folder).removeRecursively();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray archive(reinterpret_cast<const char *>(data), qsizetype(size));
    extract(archive);
    const QByteArray repaired = withTrueDigests(archive);
    if (!repaired.isEmpty() && repaired != archive)
        extract(repaired);
    return 0;
}
