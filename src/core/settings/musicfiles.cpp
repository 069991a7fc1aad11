/*
 * Checks chosen music files and decides under which name each music slot's file sits in the
 * program folder. plan first settles empty slots, missing or unusable files and files already in
 * the folder, claiming their names. It then places the files from elsewhere, each under its own
 * name or a numbered one. A placement with copyFrom set still needs copying, which copyReplacing
 * does through a QSaveFile. sameContent compares files byte by byte, so an identical file is
 * reused rather than copied again.
 */
#include "core/settings/musicfiles.h"

#include "core/files/files.h"
#include "core/files/storedpath.h"
#include "core/settings/musicsettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>

#include <algorithm>

namespace MusicFiles
{

namespace
{

constexpr qint64 chunkSize = 256 * 1024;

bool musicSuffix(const QString &path)
{
    // The suffix is compared in lowercase, so "SONG.MP3" passes.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("mp3") || suffix == QLatin1String("wav");
}

// Content that is plainly something else (text, a picture, an empty file) is refused;
// content the type database does not know is let through, since many MP3 files start
// without a recognisable header.
bool audioContent(const QString &path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent);
    return type.name().startsWith(QLatin1String("audio/")) ||
           type.name() == QLatin1String("application/octet-stream");
}

QString numberedName(const QString &name, int number)
{
    const QFileInfo info(name);
    const QString suffix = info.suffix();
    // Only the last suffix is split off: ("song.mp3", 2) gives "song(2).mp3" and ("song", 3) gives
    // "song(3)".
    const QString base = suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
    const QString numbered = QStringLiteral("%1(%2)").arg(base).arg(number);
    return suffix.isEmpty() ? numbered : numbered + QLatin1Char('.') + suffix;
}

// `planned` holds the placements decided so far; their copies have not been made yet.
Placement placeFromElsewhere(const QString &path, const QString &folder, const QStringList &claimed,
                             const QList<Placement> &planned)
{
    const QString own = QFileInfo(path).fileName();
    // Names are tried as own, own(2), own(3) and so on. claimed is finite, so some name is
    // eventually free.
    for (int number = 1;; ++number) {
        const QString name = number == 1 ? own : numberedName(own, number);
        const auto earlier = std::find_if(planned.begin(), planned.end(),
                                          [&](const Placement &p) { return p.name == name; });
        // Another slot's planned copy already holds this name. The same content shares that copy;
        // other content moves on to the next number.
        if (earlier != planned.end() && !earlier->copyFrom.isEmpty()) {
            if (sameContent(earlier->copyFrom, path))
                return {name, QString()};
            continue;
        }
        // A file of that name in the folder with the same bytes is reused without copying.
        if (sameContent(path, folder + name))
            return {name, QString()};
        // An unclaimed name is taken for a copy even when a different file of that name lies in
        // the folder.
        if (!claimed.contains(name))
            return {name, path};
    }
}

} // namespace

QString checkChosen(const QString &path)
{
    if (!FileExists(path))
        return QCoreApplication::translate("MusicFiles", "所选的音乐文件不存在:\n%1").arg(path);
    if (!musicSuffix(path) || !audioContent(path))
        return QCoreApplication::translate("MusicFiles",
                                           "所选文件不是MP3或WAV音乐文件，请重新选择:\n%1")
            .arg(path);
    return {};
}

bool liesIn(const QString &path, const QString &folder)
{
    const QString fileFolder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    return !fileFolder.isEmpty() && fileFolder == QFileInfo(folder).canonicalFilePath();
}

Plan plan(const std::array<QString, BasicSet::MusicSlotCount> &paths, const QStringList &namesInUse,
          const QString &folder)
{
    Plan result;
    QStringList claimed = namesInUse;
    std::array<bool, BasicSet::MusicSlotCount> fromElsewhere{};
    for (int i = 0; i < BasicSet::MusicSlotCount; ++i) {
        const QString &path = paths[i];
        if (path.isEmpty()) {
            result.placements[i].name = MusicSettings::unsetName;
        } else if (!FileExists(path)) {
            result.error =
                QCoreApplication::translate("MusicFiles", "音乐文件已不存在，请重新设置:\n%1")
                    .arg(path);
            return result;
        } else if (!StoredPath::isPlainFileName(QFileInfo(path).fileName())) {
            // The stored name would be refused when the music is played.
            result.error =
                QCoreApplication::translate(
                    "MusicFiles", "音乐文件的名称不能用于程序文件夹，请改名后重新选择:\n%1")
                    .arg(path);
            return result;
        } else if (liesIn(path, folder)) {
            result.placements[i].name = QFileInfo(path).fileName();
            claimed << result.placements[i].name;
        } else {
            fromElsewhere[i] = true;
        }
    }
    // Files from elsewhere are placed only after every in-folder name is claimed, so a copy never
    // takes a name another slot uses there.
    QList<Placement> planned;
    for (int i = 0; i < BasicSet::MusicSlotCount; ++i) {
        if (!fromElsewhere[i])
            continue;
        result.placements[i] = placeFromElsewhere(paths[i], folder, claimed, planned);
        // Claiming and recording each placement lets later slots see it: two slots with different
        // "a.mp3" files get "a.mp3" and "a(2).mp3".
        claimed << result.placements[i].name;
        planned << result.placements[i];
    }
    return result;
}

QString copyReplacing(const QString &source, const QString &target)
{
    QFile in(source);
    QSaveFile out(target);
    const auto failure = [&](const QString &reason) {
        return QCoreApplication::translate("MusicFiles", "无法复制音乐文件:\n%1\n到\n%2\n%3")
            .arg(source, target, reason);
    };
    if (!in.open(QIODevice::ReadOnly))
        return failure(in.errorString());
    if (!out.open(QIODevice::WriteOnly))
        return failure(out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(chunkSize);
        // An empty read with no error is the end of the file. With an error, the copy stops and
        // the target is not committed.
        if (chunk.isEmpty() && in.error() != QFile::NoError)
            return failure(in.errorString());
        if (out.write(chunk) != chunk.size())
            return failure(out.errorString());
    }
    if (!out.commit())
        return failure(out.errorString());
    return {};
}

bool sameContent(const QString &a, const QString &b)
{
    // Missing files or files of different sizes count as unequal without being read; two empty
    // files count as equal.
    if (!FileExists(a) || !FileExists(b) || QFileInfo(a).size() != QFileInfo(b).size())
        return false;
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd()) {
        // Equal sizes mean both files reach their end together, so comparing chunk by chunk covers
        // every byte.
        if (fa.read(chunkSize) != fb.read(chunkSize))
            return false;
    }
    return true;
}

} // namespace MusicFiles
