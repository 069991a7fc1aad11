#pragma once

#include "movies/stageview.h"

// The designer's canvas view: draws like the stage, but at a chosen zoom anchored at the
// design's top-left corner instead of fitted, since the window sizes and scrolls the host.
class DesignView : public StageView
{
    Q_OBJECT

public:
    static constexpr int minZoom = 5;
    static constexpr int maxZoom = 400;

    explicit DesignView(QGraphicsScene *scene, QWidget *parent = nullptr);

    // Percent; clamped to minZoom..maxZoom.
    void setZoom(int percent);
    int zoom() const { return m_zoom; }
    // Applies the zoom again, e.g. after the design's size changed.
    void anchor();

private:
    int m_zoom = 100;
};
