/*
 * Reads and writes the backup archive laid out in the header. write makes two passes over the
 * sources. The first pass hashes each file to build the manifest, which must come before the
 * bytes. The second pass streams the header, manifest and file bytes into a QSaveFile, rehashing
 * as it copies. extract reads and bounds the header, parses the manifest and passes it to the
 * caller's vetting. It then checks that the sizes account for exactly the bytes left, and only
 * after that copies each entry out, comparing its digest. Both directions share copyHashing, and
 * progress counts bytes against the sum of entry sizes.
 */
#include "core/backup/backuparchive.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>

namespace BackupArchive
{

namespace
{

// Each read takes at most 1 MiB (1 << 20 = 1048576 bytes), so memory stays bounded whatever an
// entry's size.
constexpr qint64 chunkSize = 1 << 20;
// A manifest of a few thousand entries is a few hundred kilobytes; more is not ours.
constexpr qint64 manifestLimit = 16 << 20;
// Sizes travel as JSON numbers, exact up to 2^53.
constexpr double sizeLimit = 9007199254740992.0;

QString damaged()
{
    return QCoreApplication::translate("BackupArchive", "备份文件不完整或已损坏。");
}

QString foreignFile(const QString &path)
{
    return QCoreApplication::translate("BackupArchive", "\"%1\" 不是抽奖数据的备份文件。")
        .arg(path);
}

// Copies `size` bytes from `in` to `out` (when given), hashing them on the way.
bool copyHashing(QIODevice &in, QIODevice *out, qint64 size, QByteArray *sha256,
                 const std::function<void(qint64)> &advanced)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    while (size > 0) {
        // An empty read means end of data or an error, so a source shorter than `size` returns
        // false instead of looping forever.
        const QByteArray chunk = in.read(std::min(size, chunkSize));
        if (chunk.isEmpty())
            return false;
        hash.addData(chunk);
        // `out` is null in write's first pass, which only needs the digest.
        if (out && out->write(chunk) != chunk.size())
            return false;
        size -= chunk.size();
        if (advanced)
            advanced(chunk.size());
    }
    *sha256 = hash.result().toHex();
    // `*sha256` is set only on success; callers ignore it after a false return.
    return true;
}

QByteArray manifestJson(const Manifest &m)
{
    QJsonArray entries;
    for (const Entry &e : m.entries) {
        // Size goes out as a double, exact only below 2^53, which parseManifest demands on the way
        // back in.
        entries.append(QJsonObject{{QStringLiteral("path"), e.path},
                                   {QStringLiteral("size"), double(e.size)},
                                   {QStringLiteral("sha256"), QString::fromLatin1(e.sha256)}});
    }
    const QJsonObject root{{QStringLiteral("format"), m.format},
                           {QStringLiteral("program"), m.programVersion},
                           {QStringLiteral("created"), m.created.toString(Qt::ISODate)},
                           {QStringLiteral("entries"), entries}};
    // The size of these bytes is what write puts on the length line that extract reads back.
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

bool isHexDigest(const QString &text)
{
    if (text.size() != 64)
        return false;
    // Only lower-case hex is accepted, the form toHex produces, so a digest with capitals is
    // refused here rather than failing the later comparison.
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

// The manifest's entries, or an error when any is malformed, unsafe or given twice.
QString parseManifest(const QByteArray &json, Manifest *m)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return damaged();
    const QJsonObject root = doc.object();
    // A missing or non-numeric format reads as -1, which never equals formatVersion.
    m->format = root.value(QStringLiteral("format")).toInt(-1);
    if (m->format != formatVersion)
        return QCoreApplication::translate("BackupArchive",
                                           "备份文件的格式（第 %1 版）不受本程序支持。")
            .arg(m->format);
    m->programVersion = root.value(QStringLiteral("program")).toString();
    m->created =
        QDateTime::fromString(root.value(QStringLiteral("created")).toString(), Qt::ISODate);
    QSet<QString> seen;
    // A missing or non-array "entries" yields an empty array, so the manifest then parses with no
    // entries.
    for (const QJsonValue &value : root.value(QStringLiteral("entries")).toArray()) {
        const QJsonObject o = value.toObject();
        Entry e;
        e.path = o.value(QStringLiteral("path")).toString();
        // A missing size reads as -1 and is caught by the `size < 0` test below.
        const double size = o.value(QStringLiteral("size")).toDouble(-1);
        const QString digest = o.value(QStringLiteral("sha256")).toString();
        if (!isSafePath(e.path))
            return QCoreApplication::translate(
                       "BackupArchive", "备份文件中的路径 \"%1\" 会指向程序文件夹之外，已拒绝。")
                .arg(e.path);
        // A second entry with the same path would overwrite the first on extraction.
        if (seen.contains(e.path))
            return QCoreApplication::translate("BackupArchive", "备份文件中的 \"%1\" 出现了两次。")
                .arg(e.path);
        // The limit is tested before the cast so qint64(size) stays in range; the round trip
        // refuses fractions, e.g. 1.5 becomes 1 and 1.0 != 1.5.
        if (size < 0 || size >= sizeLimit || size != double(qint64(size)) || !isHexDigest(digest))
            return damaged();
        seen.insert(e.path);
        e.size = qint64(size);
        e.sha256 = digest.toLatin1();
        m->entries.append(e);
    }
    return {};
}

} // namespace

bool isSafePath(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Splitting on "/" turns a leading, trailing or doubled slash into an empty name, so "/etc/x"
    // and "a//b" are refused.
    for (const QString &name : path.split(QLatin1Char('/'))) {
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            return false;
        for (QChar c : name) {
            // Backslash and colon are refused because Windows treats them as a separator or a
            // drive ("C:x").
            if (c == QLatin1Char('\\') || c == QLatin1Char(':') ||
                c.category() == QChar::Other_Control)
                return false;
        }
    }
    return true;
}

QString write(const QString &archivePath, const QString &programVersion, const QDateTime &created,
              const QList<Source> &sources, const Progress &progress)
{
    Manifest manifest{formatVersion, programVersion, created, {}};
    qint64 total = 0;
    for (const Source &s : sources) {
        QFile in(s.file);
        // A file that cannot be opened reports size 0, but the failed open below catches it first.
        Entry e{s.path, in.size(), {}};
        if (!in.open(QIODevice::ReadOnly) || !copyHashing(in, nullptr, e.size, &e.sha256, {}))
            return QCoreApplication::translate("BackupArchive", "无法读取文件 \"%1\": %2")
                .arg(s.file, in.errorString());
        manifest.entries.append(e);
        total += e.size;
    }

    QSaveFile out(archivePath);
    if (!out.open(QIODevice::WriteOnly))
        return QCoreApplication::translate("BackupArchive", "无法写入 \"%1\": %2")
            .arg(archivePath, out.errorString());
    const QByteArray json = manifestJson(manifest);
    // Magic, newline, decimal manifest length, newline, JSON; extract reads these in the same
    // order.
    out.write(magic + '\n' + QByteArray::number(json.size()) + '\n' + json);
    qint64 done = 0;
    const auto advanced = [&](qint64 bytes) {
        done += bytes;
        if (progress)
            progress(done, total);
    };
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const Entry &e = manifest.entries.at(i);
        QFile in(sources.at(i).file);
        QByteArray sha256;
        // The digest and atEnd must match the first pass, so a file that changed or grew in
        // between cancels the archive.
        if (!in.open(QIODevice::ReadOnly) || !copyHashing(in, &out, e.size, &sha256, advanced) ||
            sha256 != e.sha256 || !in.atEnd()) {
            // cancelWriting discards the partial output, leaving any earlier file at archivePath
            // as it was.
            out.cancelWriting();
            return QCoreApplication::translate(
                       "BackupArchive", "文件 \"%1\" 在备份时无法读取或被改动，备份没有完成。")
                .arg(in.fileName());
        }
    }
    if (!out.commit())
        return QCoreApplication::translate("BackupArchive", "无法写入 \"%1\": %2")
            .arg(archivePath, out.errorString());
    return {};
}

Extracted extract(const QString &archivePath, const QString &folder, const Progress &progress,
                  const Vetting &vetting)
{
    Extracted result;
    QFile in(archivePath);
    if (!in.open(QIODevice::ReadOnly)) {
        result.error = QCoreApplication::translate("BackupArchive", "无法读取 \"%1\": %2")
                           .arg(archivePath, in.errorString());
        return result;
    }
    // The size limit stops just past the magic and its newline, so a foreign file's long first
    // line is never read whole.
    if (in.readLine(magic.size() + 2) != magic + '\n') {
        result.error = foreignFile(archivePath);
        return result;
    }
    // 24 bytes leave room for any qint64 in decimal plus its newline; trimmed drops the newline.
    const QByteArray lengthLine = in.readLine(24).trimmed();
    bool numeric = false;
    const qint64 length = lengthLine.toLongLong(&numeric);
    // The length is bounded by manifestLimit before reading, so a claimed huge length never
    // allocates.
    if (!numeric || length <= 0 || length > manifestLimit) {
        result.error = damaged();
        return result;
    }
    const QByteArray json = in.read(length);
    if (json.size() != length) {
        result.error = damaged();
        return result;
    }
    if (QString e = parseManifest(json, &result.manifest); !e.isEmpty()) {
        result.error = e;
        return result;
    }
    // Vetting sees the parsed manifest before anything is created below `folder`.
    if (vetting) {
        if (QString e = vetting(result.manifest); !e.isEmpty()) {
            result.error = e;
            return result;
        }
    }

    // Each size is below 2^53 and the sum stops once past the file, so it cannot overflow.
    const qint64 available = in.size() - in.pos();
    qint64 total = 0;
    for (const Entry &e : std::as_const(result.manifest.entries)) {
        total += e.size;
        // Example: 100 bytes remain and entries of 60 and 50 give 110 > 100; the loop stops, and
        // 110 != 100 is reported as damaged.
        if (total > available)
            break;
    }
    // Cut short or with bytes of something else behind: either way not what was written.
    if (total != available) {
        result.error = damaged();
        return result;
    }
    qint64 done = 0;
    const auto advanced = [&](qint64 bytes) {
        done += bytes;
        if (progress)
            progress(done, total);
    };
    const QDir target(folder);
    for (const Entry &e : std::as_const(result.manifest.entries)) {
        const QString file = target.filePath(e.path);
        // Paths passed isSafePath, so filePath stays below `folder`; a failed mkpath shows up as
        // the open below failing.
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly)) {
            result.error = QCoreApplication::translate("BackupArchive", "无法写入 \"%1\": %2")
                               .arg(file, out.errorString());
            return result;
        }
        QByteArray sha256;
        // Sizes already matched the file, so this fails only on a read or write error.
        if (!copyHashing(in, &out, e.size, &sha256, advanced)) {
            result.error = damaged();
            return result;
        }
        if (sha256 != e.sha256) {
            result.error = QCoreApplication::translate("BackupArchive",
                                                       "备份文件已损坏：\"%1\" 的校验值不符。")
                               .arg(e.path);
            return result;
        }
    }
    // Success leaves error empty and the manifest filled for the caller.
    return result;
}

} // namespace BackupArchive
