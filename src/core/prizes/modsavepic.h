#pragma once

#include <QImage>
#include <QString>

// Writes an in-memory picture to an image file, replacing any file of that name.
// typeText is one of ".jpg", ".png", ".gif", ".tiff", ".bmp" (compared exactly); quality
// is the JPEG quality 0 to 100; the TIFF colour depth is in bits per pixel and compression
// code 6 means none. Returns whether the file was written; on failure an existing file is
// left as it was.
bool SavePictureFile(const QImage &picture, const QString &path, const QString &typeText,
                     qint32 quality, qint32 tiffColorDepth, qint32 tiffCompression);
