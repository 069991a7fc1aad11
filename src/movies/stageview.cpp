/*
 * Shows the scene rectangle in a frameless view without scroll bars, scaled the same in both
 * directions to fit the viewport and centred. It refits on every resize and emits fitted after
 * each fit. The background paint fills only the bands outside the design with the band colour,
 * leaving the design to paint itself. For offscreen use, showOffscreen lays out a hidden window at
 * a given size, and grabFrame or renderFrame paint the viewport into an image.
 */
#include "movies/stageview.h"

#include <QPainter>
#include <QResizeEvent>

StageView::StageView(QGraphicsScene *scene, QWidget *parent) : QGraphicsView(scene, parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setOptimizationFlags(QGraphicsView::DontAdjustForAntialiasing |
                         QGraphicsView::DontSavePainterState);
    setCacheMode(QGraphicsView::CacheNone);
    setAlignment(Qt::AlignCenter);
    // Qt skips erasing before painting both the view and its viewport. The bands and the design
    // supply every pixel instead.
    setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setBackgroundBrush(Qt::NoBrush);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void StageView::setBandColor(const QColor &color)
{
    m_band = color;
    viewport()->update();
}

qreal StageView::deviceScale() const
{
    // designScale is the transform's horizontal factor. For example, a fit of 0.5 on a screen with
    // pixel ratio 2 gives 1.0 device pixel per design unit.
    return designScale() * devicePixelRatioF();
}

void StageView::fit()
{
    const QRectF design = sceneRect();
    const QSize room = viewport()->size();
    // An empty design or a zero-size viewport leaves the transform as it was, so nothing is
    // divided by a zero width.
    if (design.isEmpty() || room.isEmpty())
        return;
    // The smaller ratio makes the design fit both ways. A 1920×1080 design in a 960×720 viewport
    // gives min(0.5, 0.667) = 0.5, so the design is 540 high and leaves bands 90 pixels high above
    // and below.
    const qreal scale = std::min(room.width() / design.width(), room.height() / design.height());
    // The reset makes the new scale absolute rather than multiplied onto the previous fit.
    resetTransform();
    this->scale(scale, scale);
    centerOn(design.center());
    emit fitted();
}

QRectF StageView::shownArea() const
{
    // Uniting with the scene rectangle means the result always covers the whole design, even if
    // the viewport shows only part of it.
    return mapToScene(viewport()->rect()).boundingRect().united(sceneRect());
}

void StageView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    // The fit runs after the base class has taken the new size.
    fit();
}

void StageView::drawBackground(QPainter *painter, const QRectF &rect)
{
    // Only the bands outside the design; the design paints its own background.
    const QRectF design = sceneRect();
    // An exposed rectangle that lies wholly inside the design has no band to paint.
    if (design.contains(rect))
        return;
    // Both rectangles are rounded out to whole pixels. The remaining region is split into
    // rectangles, and each is filled with the band colour.
    QRegion bands = QRegion(rect.toAlignedRect()).subtracted(QRegion(design.toAlignedRect()));
    for (const QRect &band : bands)
        painter->fillRect(band, m_band);
}

void StageView::showOffscreen(const QSize &size)
{
    // Only a top-level window that is not yet visible is shown, with WA_DontShowOnScreen set, so
    // it gets laid out without appearing. An embedded or visible view is only resized.
    if (isWindow() && !isVisible()) {
        setAttribute(Qt::WA_DontShowOnScreen);
        show();
    }
    resize(size);
    fit();
}

QImage StageView::grabFrame()
{
    QImage image(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    renderFrame(image);
    return image;
}

void StageView::renderFrame(QImage &target)
{
    QPainter painter(&target);
    // The whole viewport is rendered into the whole image, scaled if their sizes differ.
    render(&painter, QRectF(target.rect()), viewport()->rect());
}
