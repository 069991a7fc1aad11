/*
 * Lets a window be resized from its own edges. Eight grip widgets lie along its four sides and
 * four corners; each asks the platform to resize the window and, when that fails, resizes it
 * itself from mouse moves. WindowEdges watches the window and places the grips again on each
 * resize, state change or new child, hiding them while the window is maximised or full screen and
 * raising them above the other children. resizedGeometry works out a manual resize, holding the
 * edges that are not dragged still and keeping the minimum size.
 */
#include "ui/windowedges.h"

#include "ui/widgetaccessible.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace
{

QString gripName(Qt::Edges edges)
{
    const char *where = nullptr;
    // Corners are matched before single sides; the text is only marked for translation here and
    // translated below.
    if (edges & Qt::TopEdge)
        where = edges & Qt::LeftEdge    ? QT_TRANSLATE_NOOP("WindowEdges", "左上角")
                : edges & Qt::RightEdge ? QT_TRANSLATE_NOOP("WindowEdges", "右上角")
                                        : QT_TRANSLATE_NOOP("WindowEdges", "上边");
    else if (edges & Qt::BottomEdge)
        where = edges & Qt::LeftEdge    ? QT_TRANSLATE_NOOP("WindowEdges", "左下角")
                : edges & Qt::RightEdge ? QT_TRANSLATE_NOOP("WindowEdges", "右下角")
                                        : QT_TRANSLATE_NOOP("WindowEdges", "下边");
    else
        where = edges & Qt::LeftEdge ? QT_TRANSLATE_NOOP("WindowEdges", "左边")
                                     : QT_TRANSLATE_NOOP("WindowEdges", "右边");
    // The place is translated first and then set into the translated sentence.
    return QCoreApplication::translate("WindowEdges", "调整窗口大小（%1）")
        .arg(QCoreApplication::translate("WindowEdges", where));
}

class Grip : public QWidget
{
public:
    Grip(Qt::Edges edges, QWidget *window) : QWidget(window), m_edges(edges)
    {
        const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
        const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
        // Sides get a horizontal or vertical cursor; the top-left and bottom-right corners share
        // one diagonal cursor, and the other two corners share the other.
        if (!(horizontal && vertical))
            setCursor(horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        else if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
            setCursor(Qt::SizeFDiagCursor);
        else
            setCursor(Qt::SizeBDiagCursor);
        setAccessibleName(gripName(edges));
        setWidgetRole(this, QAccessible::Grip);
    }

    Qt::Edges edges() const { return m_edges; }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        QWindow *handle = window()->windowHandle();
        // startSystemResize returns false when the platform cannot resize the window; only then do
        // later moves resize it by hand, and otherwise the platform drives the resize and moves
        // here are ignored.
        m_manual = !(handle && handle->startSystemResize(m_edges));
        // The start geometry and the global press point are kept, so each move is measured from
        // the press and not from the previous move.
        m_start = window()->geometry();
        m_pressGlobal = event->globalPosition().toPoint();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!m_manual || !(event->buttons() & Qt::LeftButton))
            return;
        const QPoint delta = event->globalPosition().toPoint() - m_pressGlobal;
        // Example: an 800-wide window dragged 50 right on its left grip becomes 750 wide with its
        // left edge 50 further right, unless the minimum width is larger.
        window()->setGeometry(resizedGeometry(m_start, m_edges, delta, window()->minimumSize()));
    }
    // Any release ends manual resizing.
    void mouseReleaseEvent(QMouseEvent *) override { m_manual = false; }
    // The border darkens whatever lies beneath: deep red along the title, rose below.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Dark red at low opacity, drawn one pixel wide along each side the grip lies on.
        const QColor line(60, 0, 0, 70);
        if (m_edges & Qt::LeftEdge)
            p.fillRect(0, 0, 1, height(), line);
        if (m_edges & Qt::RightEdge)
            p.fillRect(width() - 1, 0, 1, height(), line);
        // A corner's top or bottom line leaves out the pixel column its side line has already
        // painted.
        const int from = (m_edges & Qt::LeftEdge) ? 1 : 0;
        const int to = width() - ((m_edges & Qt::RightEdge) ? 1 : 0);
        if (m_edges & Qt::TopEdge)
            p.fillRect(from, 0, to - from, 1, line);
        if (m_edges & Qt::BottomEdge)
            p.fillRect(from, height() - 1, to - from, 1, line);
    }

private:
    Qt::Edges m_edges;
    bool m_manual = false;
    QRect m_start;
    QPoint m_pressGlobal;
};

} // namespace

// The grips and this object are children of the window, so all of them are deleted with it.
WindowEdges::WindowEdges(QWidget *window) : QObject(window), m_window(window)
{
    const Qt::Edges all[] = {Qt::LeftEdge,
                             Qt::RightEdge,
                             Qt::TopEdge,
                             Qt::BottomEdge,
                             Qt::TopEdge | Qt::LeftEdge,
                             Qt::TopEdge | Qt::RightEdge,
                             Qt::BottomEdge | Qt::LeftEdge,
                             Qt::BottomEdge | Qt::RightEdge};
    for (Qt::Edges edges : all)
        m_grips << new Grip(edges, window);
    window->installEventFilter(this);
    place();
}

bool WindowEdges::eventFilter(QObject *watched, QEvent *event)
{
    // A child added later would lie above the grips and take their mouse input, so they are raised
    // again.
    if (watched == m_window &&
        (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange ||
         event->type() == QEvent::ChildAdded))
        place();
    return false;
}

void WindowEdges::place()
{
    const int w = m_window->width();
    const int h = m_window->height();
    // A maximised window has no edges to drag.
    const bool resizable =
        !(m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    for (QWidget *widget : std::as_const(m_grips)) {
        const Qt::Edges e = static_cast<Grip *>(widget)->edges();
        const bool horizontal = e & (Qt::LeftEdge | Qt::RightEdge);
        const bool vertical = e & (Qt::TopEdge | Qt::BottomEdge);
        // Side grips span the window minus a corner at each end and are thickness deep; corner
        // grips are corner by corner. With an 800-wide window and corner c, the top grip is 800−2c
        // wide at x = c.
        const int gw = horizontal ? (vertical ? corner : thickness) : w - 2 * corner;
        const int gh = vertical ? (horizontal ? corner : thickness) : h - 2 * corner;
        const int x = (e & Qt::LeftEdge) ? 0 : (e & Qt::RightEdge) ? w - gw : corner;
        const int y = (e & Qt::TopEdge) ? 0 : (e & Qt::BottomEdge) ? h - gh : corner;
        widget->setGeometry(x, y, gw, gh);
        // Hidden while maximised or full screen.
        widget->setVisible(resizable);
        // Raised so that the grips, not the window's other children, receive mouse input over the
        // edges.
        widget->raise();
    }
}

QRect resizedGeometry(const QRect &start, Qt::Edges edges, QPoint delta, QSize minimum)
{
    // Only the dragged edges move; the others stay where they started.
    QRect r = start;
    if (edges & Qt::LeftEdge)
        r.setLeft(std::min(start.left() + delta.x(), start.right() + 1 - minimum.width()));
    if (edges & Qt::RightEdge)
        r.setRight(std::max(start.right() + delta.x(), start.left() + minimum.width() - 1));
    if (edges & Qt::TopEdge)
        r.setTop(std::min(start.top() + delta.y(), start.bottom() + 1 - minimum.height()));
    if (edges & Qt::BottomEdge)
        r.setBottom(std::max(start.bottom() + delta.y(), start.top() + minimum.height() - 1));
    return r;
}
