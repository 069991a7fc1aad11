/*
 * Turns a PictureRequest into an image at its device-pixel size. readScaled reads the file once
 * and lets the reader scale while decoding. decodePicture then pads a fitted picture into its area
 * and, when asked, adds a fading mirrored copy below it. PicturePrefetcher runs decodePicture on a
 * one-thread pool. The results are kept under the request's key in a mutex-guarded map until take
 * removes them, and the map holds at most maxWaiting results, the oldest dropped first. Jobs hold
 * only a weak pointer to that state, so a job finishing after the prefetcher is destroyed drops
 * its result.
 */
#include "scene/picturedecode.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QSet>
#include <QThreadPool>

#include <algorithm>

namespace
{

// Prefetched pictures kept at most; a draw asks for a few ahead of the one on show.
constexpr int maxWaiting = 12;
// Opacity of the reflection where it meets the picture.
constexpr qreal reflectionStrength = 0.35;
// The most pixels a picture is decoded to, the limit image readers keep to (256 MB): a record
// with an absurd size shows nothing rather than fail to allocate in the middle of a frame.
constexpr qint64 maxDecodedPixels = qint64(256) * 1024 * 1024 / 4;

QImage readScaled(const QString &path, const QSize &bound, bool fit)
{
    if (path.isEmpty() || !QFileInfo(path).isFile() || bound.isEmpty())
        return {};
    QImageReader reader(path);
    // Auto-transform applies the file's orientation on read, but the header size is taken as
    // stored, so a 90° turn swaps width and height.
    reader.setAutoTransform(true);
    QSize full = reader.size();
    if (!full.isValid())
        return {};
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        full.transpose();
    // Fitting keeps proportions inside the bound: 4000×3000 into 800×800 gives 800×600. Stretching
    // uses the bound as is.
    const QSize shown = fit ? full.scaled(bound, Qt::KeepAspectRatio) : bound;
    if (shown.isEmpty())
        return {};
    // The reader decodes big files straight to the smaller size (JPEG scales while decoding).
    if (shown.width() < full.width() || shown.height() < full.height()) {
        QSize scaled = shown;
        // The scaled size applies before the orientation transform, so for a turned picture it is
        // given in the file's own orientation.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            scaled.transpose();
        reader.setScaledSize(scaled);
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Covers enlarging, where no scaled size was set, and any reader that did not hit the exact
    // size.
    if (image.size() != shown)
        image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QString PictureRequest::key() const
{
    // Any difference in path, size, fit or reflection gives a separate entry:
    // "photo.jpg|800x600|fr".
    return QStringLiteral("%1|%2x%3|%4%5")
        .arg(path)
        .arg(size.width())
        .arg(size.height())
        .arg(fit ? 'f' : 's')
        .arg(reflection ? 'r' : 'n');
}

QSize pictureFileSize(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (size.isValid() && (reader.transformation() & QImageIOHandler::TransformationRotate90))
        size.transpose();
    return size;
}

QImage decodePicture(const PictureRequest &request)
{
    // The product is taken in 64 bits so it cannot overflow int; the limit is 64M pixels at 4
    // bytes each.
    if (request.size.isEmpty() ||
        qint64(request.size.width()) * request.size.height() > maxDecodedPixels)
        return {};
    // With a reflection, the picture gets the upper half: an 800×600 request decodes into 800×300.
    const QSize area(request.size.width(),
                     request.reflection ? request.size.height() / 2 : request.size.height());
    const QImage picture = readScaled(request.path, area, request.fit);
    if (picture.isNull())
        return {};
    // A stretched picture without a reflection already has exactly the requested size.
    if (!request.reflection && !request.fit)
        return picture;
    // The picture sits centred in its area; with a reflection it stands on the area's floor.
    QImage out(request.size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    // A 400×300 picture fitted into an 800×300 area gets x = 200. With a reflection, it sits on
    // the area's bottom, and the mirror starts right below it.
    const int x = (area.width() - picture.width()) / 2;
    const int y = request.reflection ? area.height() - picture.height()
                                     : (area.height() - picture.height()) / 2;
    p.drawImage(x, y, picture);
    if (request.reflection) {
        QImage mirror = picture.mirrored(false, true);
        {
            QPainter m(&mirror);
            // DestinationIn keeps the mirror's pixels scaled by the gradient's alpha: 35% at its
            // top, fading to nothing two thirds down and beyond.
            m.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            // At least 1, so a picture 1 pixel high still gets a gradient of some length.
            QLinearGradient fade(0, 0, 0, std::max(1, mirror.height() * 2 / 3));
            fade.setColorAt(0, QColor(0, 0, 0, int(255 * reflectionStrength)));
            fade.setColorAt(1, Qt::transparent);
            m.fillRect(mirror.rect(), fade);
        }
        p.drawImage(x, area.height(), mirror);
    }
    return out;
}

struct PicturePrefetcher::Shared {
    QMutex mutex;
    QHash<QString, QImage> ready;
    QStringList readyOrder;
    QSet<QString> pending;
    QThreadPool pool;
};

PicturePrefetcher::PicturePrefetcher() : m_shared(std::make_shared<Shared>())
{
    // One thread, so decodes run one at a time and never compete with each other for memory.
    m_shared->pool.setMaxThreadCount(1);
}

PicturePrefetcher::~PicturePrefetcher()
{
    // Drops the jobs not yet started and waits for the running one.
    m_shared->pool.clear();
    m_shared->pool.waitForDone();
}

void PicturePrefetcher::request(const PictureRequest &request)
{
    const QString key = request.key();
    {
        QMutexLocker lock(&m_shared->mutex);
        // A key that is already decoded or queued is not decoded again.
        if (m_shared->ready.contains(key) || m_shared->pending.contains(key))
            return;
        m_shared->pending.insert(key);
    }
    std::weak_ptr<Shared> weak = m_shared;
    m_shared->pool.start([weak, request, key] {
        const QImage image = decodePicture(request);
        const auto shared = weak.lock();
        if (!shared)
            return;
        QMutexLocker lock(&shared->mutex);
        shared->pending.remove(key);
        // A failed decode stores a null image too, so taking it gives an empty picture without
        // reading the file again.
        shared->ready.insert(key, image);
        // Moving the key to the end keeps readyOrder oldest-first, so the loop below drops the
        // oldest results beyond 12.
        shared->readyOrder.removeAll(key);
        shared->readyOrder << key;
        while (shared->readyOrder.size() > maxWaiting)
            shared->ready.remove(shared->readyOrder.takeFirst());
    });
}

std::optional<QImage> PicturePrefetcher::take(const PictureRequest &request)
{
    const QString key = request.key();
    QMutexLocker lock(&m_shared->mutex);
    const auto it = m_shared->ready.find(key);
    if (it == m_shared->ready.end())
        return std::nullopt;
    // Moved out and removed from both lists, so each decoded image is handed out once.
    QImage image = std::move(*it);
    m_shared->ready.erase(it);
    m_shared->readyOrder.removeAll(key);
    return image;
}
