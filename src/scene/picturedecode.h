#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

// What a picture element shows, in device pixels: the file decoded straight to the size it is
// drawn at (a camera-sized photo never lives in memory at full size), fitted or stretched,
// with its reflection below when asked.
struct PictureRequest {
    QString path;
    QSize size;
    bool fit = false;
    bool reflection = false;

    QString key() const;
};

// Safe on any thread. A missing or unreadable file gives a null image.
QImage decodePicture(const PictureRequest &request);
// The picture's own size in pixels, read from the file's header; invalid when unreadable.
QSize pictureFileSize(const QString &path);

// Decodes pictures ahead of need on a worker thread, so a draw never waits for a file.
// The results wait here, a bounded few, until taken.
class PicturePrefetcher
{
public:
    PicturePrefetcher();
    ~PicturePrefetcher();

    void request(const PictureRequest &request);
    // The decoded picture, or nothing when it is not (yet) ready; taking removes it.
    std::optional<QImage> take(const PictureRequest &request);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
