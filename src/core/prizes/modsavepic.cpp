/*
 * Saves an in-memory picture in one of five image formats, converting its pixel format first where
 * the format needs it. It writes through a save file, so the target is replaced only by a complete
 * image. A wait cursor shows for the whole call when a GUI application runs.
 */
#include "core/prizes/modsavepic.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>

namespace
{

constexpr qint32 tiffNoCompression = 6;

// Shows the hourglass for as long as the picture is being written.
class WaitCursor
{
public:
    WaitCursor()
    {
        // Only a GUI application has a cursor. Under a plain core application, or with none, the
        // cursor is left alone, and the destructor checks the same way so that set and restore
        // stay paired.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

QImage tiffImage(const QImage &picture, qint32 colorDepth)
{
    // Depths 1, 8 and 32 give monochrome, 8-bit indexed and ARGB; any other depth, 24 included,
    // gives 24-bit RGB.
    switch (colorDepth) {
    case 1:
        return picture.convertToFormat(QImage::Format_Mono);
    case 8:
        return picture.convertToFormat(QImage::Format_Indexed8);
    case 32:
        return picture.convertToFormat(QImage::Format_ARGB32);
    default:
        return picture.convertToFormat(QImage::Format_RGB888);
    }
}

} // namespace

bool SavePictureFile(const QImage &picture, const QString &path, const QString &typeText,
                     qint32 quality, qint32 tiffColorDepth, qint32 tiffCompression)
{
    WaitCursor wait;
    if (picture.isNull())
        return false;

    QByteArray format;
    QImage image = picture;
    if (typeText == QLatin1String(".jpg")) {
        format = "jpg";
        image = picture.convertToFormat(QImage::Format_RGB32); // JPEG has no alpha
    } else if (typeText == QLatin1String(".png")) {
        format = "png";
    } else if (typeText == QLatin1String(".gif")) {
        format = "gif";
    } else if (typeText == QLatin1String(".tiff")) {
        format = "tiff";
        image = tiffImage(picture, tiffColorDepth);
    } else if (typeText == QLatin1String(".bmp")) {
        format = "bmp";
    } else {
        return false;
    }

    // Written beside the target and moved over it only when complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format);
    if (format == "jpg")
        writer.setQuality(std::clamp(quality, 0, 100));
    if (format == "tiff")
        writer.setCompression(tiffCompression == tiffNoCompression ? 0 : 1);
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
