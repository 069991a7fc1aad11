#pragma once

#include "core/payload/payload.h"
#include "movies/movie.h"
#include "movies/moviefile.h"
#include "movies/selectionhandles.h"

#include <QHash>
#include <QPointer>
#include <QRect>

#include <memory>
#include <optional>

class BackgroundItem;
class DesignView;
class GuideLines;
class ElementLayer;
class QGraphicsItem;
class QGraphicsScene;
class QKeyEvent;
class QMouseEvent;

// The screen designer's canvas: draws the design as the stage does, at the window's zoom, and
// lets the operator pick, drag, resize and nudge its elements. A selection is reported with
// "selObj", each finished change once with "ObjChang"; the window stores it.
class DesignMovie : public Movie
{
    Q_OBJECT

public:
    // Elements are never resized below this, in design pixels.
    static constexpr int minimumSize = 8;

    DesignMovie(const MovieFile &file, QWidget *parent);
    ~DesignMovie() override;

    QWidget *widget() override;
    void setVariable(const QString &name, const QString &value) override;

    // For tests and the designer window.
    QGraphicsScene *scene() const { return m_scene; }
    DesignView *view() const { return m_view; }
    const ElementLayer &elements() const { return *m_elements; }
    const BackgroundItem &background() const { return *m_background; }
    const SelectionHandles &selection() const { return *m_handles; }
    const GuideLines &guides() const { return *m_guides; }
    // What the canvas shows selected; empty when nothing. The window's document holds the
    // selection: it follows the "selObj" reports and sends any other change back by name.
    QString selectedName() const { return m_selected; }
    // Percent.
    int zoom() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A drag of the selected element, or of one of its handles.
    struct Gesture {
        QString name;
        std::optional<SelectionHandles::Handle> handle;
        QPoint pressAt; // viewport pixels
        QPointF pressScene;
        QRect start;
        QRect now;
        bool started = false;
        QPoint lastAt; // where the last move put the pointer
    };

    void setZoom(const QString &value);
    void clearPage(const QString &value);
    void putText(const QString &value);
    void putImage(const QString &value);
    void putPrizePictureFrame(const Payload::ImageElement &record);
    void putScrollText(const QString &value);
    void putToolbar(const QString &value);
    void putPrizeBox(const QString &value);
    void selectByName(const QString &value);
    void clearSelectionVariable(const QString &value);
    void answerDepth(const QString &value);
    void setBackgroundColor(const QString &value);
    void setBackgroundImage(const QString &value);
    void swapDepths(const QString &value);
    void deleteElement(const QString &value);
    void setTextSlot(const QString &value);
    void setElementVisible(const QString &value);

    void afterPut(const QString &name, bool select);
    void select(const QString &name);
    void clearSelection(bool report);
    void showSelection();
    QGraphicsItem *selectedItem() const;
    QGraphicsItem *elementAt(const QPoint &viewportPos) const;

    bool mousePress(QMouseEvent *event);
    bool mouseMove(QMouseEvent *event);
    bool mouseRelease(QMouseEvent *event);
    bool keyPress(QKeyEvent *event);
    bool altKey(QKeyEvent *event);
    // Where the gesture puts its element with the pointer at `at`, snapped unless `free`.
    void dragTo(const QPoint &at, bool free);
    QRect snapped(const QRect &now, const QPoint &delta, QGraphicsItem *item);
    void endGesture();
    void updateCursor(const QPoint &viewportPos);
    void commit(QGraphicsItem *item, const QRect &rect);

    using Handler = void (DesignMovie::*)(const QString &);
    static const QHash<QString, Handler> &handlers();

    QGraphicsScene *m_scene;
    QPointer<DesignView> m_view;
    QPointer<QWidget> m_host;
    std::unique_ptr<ElementLayer> m_elements;
    BackgroundItem *m_background;
    std::unique_ptr<SelectionHandles> m_handles;
    GuideLines *m_guides;
    QString m_selected;
    std::optional<Gesture> m_gesture;
};
