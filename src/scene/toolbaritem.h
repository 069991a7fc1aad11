#pragma once

#include "core/payload/payload.h"
#include "scene/itemtypes.h"
#include "scene/rendercache.h"

#include <QGraphicsObject>

// The stage's tool strip ("vbAddToolbar"): round buttons that start or stop a draw, cancel
// it, open the records, switch the sound, go on to the next round and leave the stage. A
// click is reported as the command the stage sends.
class ToolbarItem : public QGraphicsObject
{
    Q_OBJECT

public:
    enum { Type = ItemType::Toolbar };
    enum class Button { StartStop, Cancel, Records, Sound, Next, Home };
    enum class DrawPhase { Idle, Cycling, SlowingDown, Landed };

    static constexpr qreal width = 380;
    static constexpr qreal height = 64;

    explicit ToolbarItem(const Payload::ToolbarElement &record, QGraphicsItem *parent = nullptr);

    void setRecord(const Payload::ToolbarElement &record);
    const Payload::ToolbarElement &record() const { return m_record; }

    void setDrawPhase(DrawPhase phase);
    void setSoundOn(bool on);
    bool isSoundOn() const { return m_soundOn; }
    // The designer shows the strip without letting it act.
    void setActive(bool active) { m_active = active; }

    static QList<Button> buttons();
    QRectF buttonRect(Button button) const;
    // The caption of a button in its present state, as shown in its tool tip.
    QString caption(Button button) const;
    bool isEnabled(Button button) const;
    // Does what a click on the button does.
    void press(Button button);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return Type; }

signals:
    void triggered(const QString &command, const QString &args);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    std::optional<Button> buttonAt(const QPointF &at) const;
    void setHovered(std::optional<Button> button);
    void refresh();
    void renderStrip(QPainter &painter) const;
    void renderButtons(QPainter &painter) const;

    Payload::ToolbarElement m_record;
    DrawPhase m_phase = DrawPhase::Idle;
    bool m_soundOn = true;
    bool m_active = true;
    std::optional<Button> m_hovered;
    // The strip never changes; the buttons follow the draw, the sound and the pointer.
    RenderCache m_strip;
    RenderCache m_buttons;
};
