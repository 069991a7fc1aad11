#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

// The edges of a frameless window: a hairline border, and thin grips along it, above
// everything else, to resize the window from its edges and corners. The window manager does
// the resizing where it can; elsewhere the grips resize the window themselves.
class WindowEdges : public QObject
{
    Q_OBJECT

public:
    explicit WindowEdges(QWidget *window);

    static constexpr int thickness = 4;
    static constexpr int corner = 10;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QWidget *m_window;
    QList<QWidget *> m_grips;
};

// The geometry after dragging the given edges by `delta` from `start`, never smaller than
// `minimum`; the opposite edges stay where they are.
QRect resizedGeometry(const QRect &start, Qt::Edges edges, QPoint delta, QSize minimum);
