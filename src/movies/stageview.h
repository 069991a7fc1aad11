#pragma once

#include <QColor>
#include <QGraphicsView>

// Shows the stage's design scaled to fit the screen with its proportions kept, so the
// design's pixel positions hold on any screen; the bands left over take the background colour.
class StageView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit StageView(QGraphicsScene *scene, QWidget *parent = nullptr);

    void setBandColor(const QColor &color);
    // Fits the design (the scene rectangle) into the viewport again.
    void fit();
    // What the viewport shows, in scene coordinates: the design and any bands beside it.
    QRectF shownArea() const;
    // Design units to screen pixels.
    qreal designScale() const { return transform().m11(); }
    // Device pixels per design unit, on a high-density screen too.
    qreal deviceScale() const;

    // Lays the view out at `size` without putting a window on screen, for rendering offscreen.
    void showOffscreen(const QSize &size);
    // The view's frame as the screen would show it.
    QImage grabFrame();
    void renderFrame(QImage &target);

signals:
    void fitted();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;

private:
    QColor m_band = Qt::black;
};
