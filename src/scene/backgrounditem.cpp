/*
 * Paints the stage background through a RenderCache: the colour fills the covered rect and the
 * picture is placed on it by position and view, decoded at device pixel size. Each setter
 * invalidates the cache. setColor sets the design size and resets the covered rect to it, so a
 * coverage set earlier has to be set again; coverage only ever widens the rect beyond the design.
 */
#include "scene/backgrounditem.h"

#include "core/design/colorhex.h"
#include "core/files/files.h"
#include "scene/picturedecode.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

constexpr int defaultWidth = 1920;
constexpr int defaultHeight = 1080;
constexpr int minSide = 16;
constexpr int maxSide = 8192;

QSizeF stageSize(int w, int h)
{
    // A missing size gives 1920 by 1080; any other is clamped, so 10000 by 8 becomes 8192 by 16.
    if (w <= 0 || h <= 0)
        return QSizeF(defaultWidth, defaultHeight);
    return QSizeF(std::clamp(w, minSide, maxSide), std::clamp(h, minSide, maxSide));
}

} // namespace

BackgroundItem::BackgroundItem()
    : m_stage(0, 0, defaultWidth, defaultHeight), m_rect(m_stage), m_color(Qt::black)
{
    // Without this flag Qt leaves the option's exposedRect unset, and paint hands it to the cache.
    setFlag(ItemUsesExtendedStyleOption);
    setZValue(-std::numeric_limits<double>::max());
}

void BackgroundItem::setColor(const Payload::BackgroundColor &record)
{
    prepareGeometryChange();
    m_stage = QRectF(QPointF(0, 0), stageSize(record.w, record.h));
    m_rect = m_stage;
    m_color = HexToColor(record.color, Qt::black);
    m_cache.invalidate();
    update();
}

void BackgroundItem::setPicture(const Payload::BackgroundImage &record)
{
    m_picture = record;
    m_picture.path = toHostSeparators(record.path.trimmed());
    m_cache.invalidate();
    update();
}

void BackgroundItem::setCoverage(const QRectF &area)
{
    const QRectF covered = area.isEmpty() ? m_stage : area.united(m_stage);
    if (covered == m_rect)
        return;
    prepareGeometryChange();
    m_rect = covered;
    m_cache.invalidate();
    update();
}

QRectF BackgroundItem::placement(const QSizeF &stage, const QSizeF &pictureSize, int position,
                                 int view)
{
    if (view == 1)
        return QRectF(QPointF(0, 0), stage);
    // An 800 by 600 picture on 1920 by 1080 gives right 1120 and bottom 480, so centred it sits at
    // 560, 240; a picture larger than the stage gives negative offsets.
    const qreal right = stage.width() - pictureSize.width();
    const qreal bottom = stage.height() - pictureSize.height();
    QPointF at;
    switch (position) {
    case 1:
        at = QPointF(0, bottom);
        break;
    case 2:
        at = QPointF(right / 2, bottom / 2);
        break;
    case 3:
        at = QPointF(right, 0);
        break;
    case 4:
        at = QPointF(right, bottom);
        break;
    default:
        break;
    }
    return QRectF(at, pictureSize);
}

void BackgroundItem::render(QPainter &p) const
{
    p.fillRect(m_rect, m_color);
    const QSize natural = pictureFileSize(m_picture.path);
    if (!natural.isValid())
        return; // no picture, or a folder, missing or unreadable file: the colour alone
    const QRectF place =
        placement(m_rect.size(), QSizeF(natural), m_picture.position, m_picture.view)
            .translated(m_rect.topLeft());
    const qreal scale = RenderCache::deviceScale(&p);
    // Decoded at the size it covers on the device: 800 wide at scale 1.5 asks for 1200 pixels.
    const QImage image = decodePicture(
        {m_picture.path,
         QSize(int(std::ceil(place.width() * scale)), int(std::ceil(place.height() * scale))),
         false, false});
    if (!image.isNull())
        p.drawImage(place, image);
}

void BackgroundItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    m_cache.draw(
        painter, m_rect, [this](QPainter &p) { render(p); }, option->exposedRect, true);
}
