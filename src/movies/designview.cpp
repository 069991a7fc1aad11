#include "movies/designview.h"

#include <QScrollBar>

#include <algorithm>

namespace
{

// Around the design, where the host is larger than the zoomed design.
const QColor surround(0x80, 0x80, 0x80);

} // namespace

DesignView::DesignView(QGraphicsScene *scene, QWidget *parent) : StageView(scene, parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
    setBandColor(surround);
    // The stage's view fits the design to every new size; the canvas keeps its zoom instead.
    connect(this, &StageView::fitted, this, &DesignView::anchor);
}

void DesignView::setZoom(int percent)
{
    m_zoom = std::clamp(percent, minZoom, maxZoom);
    anchor();
}

void DesignView::anchor()
{
    resetTransform();
    scale(m_zoom / 100.0, m_zoom / 100.0);
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}
