/*
 * Names, writes and deletes a prize's picture file under the Photos folder. storedPathFor derives
 * the stored path from the prize id and the picture state: none, the camera, or a chosen file's
 * path. store then writes the camera shot as a JPEG, or copies the chosen file over the target
 * once it reads as an image. Every target comes from StoredPath::hostFile, and a refused path is
 * reported, not written.
 */
#include "core/prizes/prizepicture.h"

#include "core/files/files.h"
#include "core/files/storedpath.h"
#include "core/prizes/modsavepic.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include <algorithm>

namespace PrizePicture
{

namespace
{

using StoredPath::Folder;

constexpr int cameraQuality = 100;
constexpr int tiffColorDepth = 24;
constexpr int tiffCompression = 6;

// Canonical paths see through links and dot segments but exist only for existing files, so
// otherwise the absolute paths are compared.
bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

} // namespace

QString fileFilter()
{
    return QCoreApplication::translate("PrizePicture",
                                       "图片文件(*.png,*.jpg,*.gif,*.bmp)|*.png;*.jpg;*.gif;*.bmp|"
                                       "PNG Files(*.png)|*.png|JPG Files(*.jpg)|*.jpg|"
                                       "GIF Files(*.gif)|*.gif|BMP Files(*.bmp)|*.bmp");
}

QString fileDialogTitle()
{
    return QCoreApplication::translate("PrizePicture", "添加奖品图片");
}

QString storedPathFor(int id, const QString &state)
{
    const QString s = state.trimmed();
    if (s == none)
        return {};
    const QString base = QStringLiteral("Photos\\JP%1").arg(id);
    if (s == camera)
        return base + QStringLiteral(".jpg");
    // The end of the file's own name: a short name must not bring a folder of its path along.
    const qsizetype cut =
        std::max(s.lastIndexOf(QLatin1Char('/')), s.lastIndexOf(QLatin1Char('\\')));
    // For "C:\pics\cat.png" and id 7, the cut falls after the last backslash, so the last four
    // characters ".png" remain and the result is "Photos\JP7.png". With no separator the cut is -1
    // and the whole state is used.
    return base + s.mid(cut + 1).right(4);
}

QString checkReadableImage(const QString &path)
{
    if (!FileExists(path))
        return QCoreApplication::translate("PrizePicture",
                                           "找不到图片文件 \"%1\"，请重新导入或删除图片。")
            .arg(path);
    QImageReader reader(path);
    // The format is judged by the bytes, so a renamed file of another type is still read for what
    // it is.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return QCoreApplication::translate(
                   "PrizePicture",
                   "文件 \"%1\" 不是可以读取的图片，请选择 PNG、JPG、GIF 或 BMP 图片。")
            .arg(path);
    return {};
}

QString replaceFile(const QString &source, const QString &target)
{
    // Copying a file onto itself would read and rewrite it for nothing.
    if (sameFile(source, target))
        return {};
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("PrizePicture", "无法读取图片文件 \"%1\": %2")
            .arg(source, in.errorString());
    QSaveFile out(target);
    // QSaveFile commits only a full copy of the source's size; any failure leaves the target as it
    // was.
    if (!out.open(QIODevice::WriteOnly) || out.write(in.readAll()) != in.size() || !out.commit())
        return QCoreApplication::translate("PrizePicture", "无法复制图片到 \"%1\": %2")
            .arg(target, out.errorString());
    return {};
}

Outcome store(const QString &appPath, int id, const QString &state, const QImage &cameraPicture)
{
    // The stored path is set in every outcome, even when an error is returned.
    Outcome outcome{storedPathFor(id, state), {}};
    const QString s = state.trimmed();
    if (s == none)
        return outcome;
    const QString target = StoredPath::hostFile(appPath, outcome.storedPath, Folder::Photos);
    if (target.isEmpty()) {
        outcome.error = StoredPath::refusedMessage(outcome.storedPath, Folder::Photos);
        return outcome;
    }
    if (s == camera) {
        // The camera shot is always a JPEG at quality 100; the TIFF settings are passed but go
        // unused for a JPEG.
        if (!SavePictureFile(cameraPicture, target, QStringLiteral(".jpg"), cameraQuality,
                             tiffColorDepth, tiffCompression))
            outcome.error =
                QCoreApplication::translate("PrizePicture", "无法保存拍摄的图片到 \"%1\"")
                    .arg(target);
        return outcome;
    }
    // The prize's own unchanged picture needs nothing.
    if (FileExists(s) && sameFile(s, target))
        return outcome;
    outcome.error = checkReadableImage(s);
    if (outcome.error.isEmpty())
        outcome.error = replaceFile(s, target);
    return outcome;
}

void removeCameraFile(const QString &appPath, int id)
{
    const QString path = StoredPath::hostFile(appPath, storedPathFor(id, camera), Folder::Photos);
    if (FileExists(path))
        QFile::remove(path);
}

QStringList deleteFiles(const QString &appPath, const QStringList &storedPaths)
{
    QStringList skipped;
    for (const QString &stored : storedPaths) {
        // Blank entries name no picture and are passed over without a message.
        if (stored.trimmed().isEmpty())
            continue;
        const QString path = StoredPath::hostFile(appPath, stored, Folder::Photos);
        // Refused paths are reported back; files already gone are not.
        if (path.isEmpty())
            skipped << StoredPath::refusedMessage(stored, Folder::Photos);
        else if (FileExists(path))
            QFile::remove(path);
        // Keep the window painted while many files go; no user input runs in between.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return skipped;
}

} // namespace PrizePicture
