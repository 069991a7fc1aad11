/*
 * Draws a rounded strip of six round buttons and reports clicks on them. Each button's symbol,
 * caption and enabled state are derived from the draw phase and the sound flag. Clicks and
 * hovering find a button by its distance from the button's centre, and press turns the button into
 * a command and argument emitted through triggered. The strip and the buttons are cached
 * separately: m_strip is never invalidated, while refresh clears m_buttons whenever the phase, the
 * sound or the hovered button changes, and also updates the accessible name and tool tip.
 * setActive only gates press and the hover highlight.
 */
#include "scene/toolbaritem.h"

#include "scene/softshadow.h"
#include "scene/toolbaricons.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace
{

constexpr qreal buttonSize = 52;
constexpr qreal shadow = 10;
const QColor gold(0xF5, 0xC8, 0x50);

// StartStop shows Stop while a draw is cycling or slowing down, and Play otherwise. The final
// return is reached only for a value outside the enum.
ToolbarIcons::Icon iconOf(ToolbarItem::Button button, ToolbarItem::DrawPhase phase, bool soundOn)
{
    using B = ToolbarItem::Button;
    using I = ToolbarIcons::Icon;
    switch (button) {
    case B::StartStop:
        return phase == ToolbarItem::DrawPhase::Cycling ||
                       phase == ToolbarItem::DrawPhase::SlowingDown
                   ? I::Stop
                   : I::Play;
    case B::Cancel:
        return I::Cancel;
    case B::Records:
        return I::List;
    case B::Sound:
        return soundOn ? I::SoundOn : I::SoundOff;
    case B::Next:
        return I::Next;
    case B::Home:
        return I::Home;
    }
    return I::Play;
}

} // namespace

ToolbarItem::ToolbarItem(const Payload::ToolbarElement &record, QGraphicsItem *parent)
    : QGraphicsObject(parent)
{
    setFlag(ItemUsesExtendedStyleOption);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setRecord(record);
    // Sets the accessible name from the captions before anything is shown.
    refresh();
}

// The record holds nothing but the strip's name and place: its look stays.
void ToolbarItem::setRecord(const Payload::ToolbarElement &record)
{
    m_record = record;
    placeElement(*this, record.name, record.x, record.y, record.depth);
}

void ToolbarItem::setDrawPhase(DrawPhase phase)
{
    if (phase != m_phase) {
        m_phase = phase;
        refresh();
    }
}

void ToolbarItem::setSoundOn(bool on)
{
    if (on != m_soundOn) {
        m_soundOn = on;
        refresh();
    }
}

QList<ToolbarItem::Button> ToolbarItem::buttons()
{
    return {Button::StartStop, Button::Cancel, Button::Records,
            Button::Sound,     Button::Next,   Button::Home};
}

QRectF ToolbarItem::buttonRect(Button button) const
{
    const qsizetype count = buttons().size();
    // The gaps are equal between buttons and at both ends. Example: (380 − 6·52) / 7 ≈ 9.71, so
    // button 0 starts at x ≈ 9.71 and button 5 ends at ≈ 370.29, leaving 9.71 to the edge; y is
    // (64 − 52) / 2 = 6.
    const qreal gap = (width - count * buttonSize) / (count + 1);
    const qsizetype index = buttons().indexOf(button);
    return QRectF(gap + index * (buttonSize + gap), (height - buttonSize) / 2, buttonSize,
                  buttonSize);
}

QString ToolbarItem::caption(Button button) const
{
    switch (button) {
    case Button::StartStop:
        return m_phase == DrawPhase::Cycling || m_phase == DrawPhase::SlowingDown ? tr("停止抽奖")
                                                                                  : tr("开始抽奖");
    case Button::Cancel:
        return tr("取消抽奖");
    case Button::Records:
        return tr("中奖记录");
    case Button::Sound:
        return m_soundOn ? tr("关闭声音") : tr("打开声音");
    case Button::Next:
        return tr("下一轮");
    case Button::Home:
        return tr("返回主页");
    }
    return {};
}

bool ToolbarItem::isEnabled(Button button) const
{
    switch (button) {
    case Button::StartStop:
        // StartStop is only disabled while the draw slows down.
        return m_phase != DrawPhase::SlowingDown;
    case Button::Cancel:
        // A stopped draw's win is already stored: it can no longer be called off.
        return m_phase == DrawPhase::Cycling;
    case Button::Next:
        return m_phase == DrawPhase::Landed;
    default:
        return true;
    }
}

void ToolbarItem::press(Button button)
{
    if (!m_active || !isEnabled(button))
        return;
    switch (button) {
    case Button::StartStop:
        // SlowingDown never gets here because the button is disabled then; Idle and Landed both
        // start a draw.
        if (m_phase == DrawPhase::Cycling)
            emit triggered(QStringLiteral("asstop"), QStringLiteral("yes"));
        else
            emit triggered(QStringLiteral("asstart"), QString());
        break;
    case Button::Cancel:
        emit triggered(QStringLiteral("cancelluck"), QString());
        break;
    case Button::Records:
        emit triggered(QStringLiteral("viewlist"), QString());
        break;
    case Button::Sound:
        // The window answers with "setChangAsSound", which switches the symbol.
        emit triggered(QStringLiteral("setvmusic"),
                       m_soundOn ? QStringLiteral("no") : QStringLiteral("yes"));
        break;
    case Button::Next:
        emit triggered(QStringLiteral("nextjx"), QString());
        break;
    case Button::Home:
        emit triggered(QStringLiteral("home"), QString());
        break;
    }
}

QRectF ToolbarItem::boundingRect() const
{
    // The rect grows by the shadow on each side so the blurred shadow painted in renderStrip is
    // not clipped.
    return QRectF(0, 0, width, height).adjusted(-shadow, -shadow, shadow, shadow);
}

std::optional<ToolbarItem::Button> ToolbarItem::buttonAt(const QPointF &at) const
{
    for (const Button b : buttons()) {
        const QRectF r = buttonRect(b);
        const QPointF d = at - r.center();
        // The hit area is the circle inside the button's square, radius 26; comparing squares
        // avoids a square root. Example: a point 20, 20 from the centre gives 800 > 676, which is
        // a miss at the square's corner.
        if (d.x() * d.x() + d.y() * d.y() <= r.width() * r.width() / 4)
            return b;
    }
    return std::nullopt;
}

void ToolbarItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // An ignored press lets the click go on to items below the strip when it lands between
    // buttons.
    if (const auto b = buttonAt(event->pos()))
        press(*b);
    else
        event->ignore();
}

void ToolbarItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    setHovered(buttonAt(event->pos()));
}

void ToolbarItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    setHovered(std::nullopt);
}

void ToolbarItem::setHovered(std::optional<Button> button)
{
    // Moving within the same button does nothing, so hovering does not keep clearing the cache.
    if (button == m_hovered)
        return;
    m_hovered = button;
    // A disabled button keeps the arrow cursor but still gets its tool tip.
    setCursor(button && isEnabled(*button) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setToolTip(button ? caption(*button) : QString());
    refresh();
}

void ToolbarItem::refresh()
{
    m_buttons.invalidate();
    QStringList captions;
    for (const Button b : buttons())
        captions << caption(b);
    setData(ItemData::AccessibleName, captions.join(QLatin1Char(' ')));
    // The hovered caption can change with the phase or the sound, so the tool tip is set again.
    if (m_hovered)
        setToolTip(caption(*m_hovered));
    update();
}

void ToolbarItem::renderStrip(QPainter &p) const
{
    const QRectF strip(0, 0, width, height);
    // The shadow image is twice the bounding size and drawn at twice the scale. Setting its device
    // pixel ratio to 2 afterwards makes it paint at item size in double resolution.
    QImage soft(boundingRect().size().toSize() * 2, QImage::Format_ARGB32_Premultiplied);
    soft.fill(Qt::transparent);
    {
        QPainter s(&soft);
        s.setRenderHint(QPainter::Antialiasing);
        s.scale(2, 2);
        // The image's origin is the bounding rect's top-left (−shadow, −shadow), so shifting by
        // shadow puts the shape under the strip; the extra 3 drops the shadow downward.
        s.translate(shadow, shadow + 3);
        s.setPen(Qt::NoPen);
        s.setBrush(Qt::black);
        s.drawRoundedRect(strip, height / 2, height / 2);
    }
    blurShadow(soft, 12, QColor(0, 0, 0, 150));
    soft.setDevicePixelRatio(2);
    p.drawImage(boundingRect().topLeft(), soft);

    p.setPen(QPen(QColor(255, 220, 140, 110), 1.5));
    p.setBrush(QColor(20, 6, 6, 170));
    // The outline is inset by half its 1.5 pen width so the stroke stays inside the strip.
    p.drawRoundedRect(strip.adjusted(0.75, 0.75, -0.75, -0.75), height / 2, height / 2);
}

void ToolbarItem::renderButtons(QPainter &p) const
{
    for (const Button b : buttons()) {
        const QRectF r = buttonRect(b).adjusted(2, 2, -2, -2);
        const bool enabled = isEnabled(b);
        // The lighter hover look needs the button to be enabled and the strip active.
        const bool hovered = m_hovered == b && enabled && m_active;
        const bool primary = b == Button::StartStop;
        // The gradient's centre is raised by a quarter of the height, which lights the top of each
        // button.
        QRadialGradient fill(r.center() - QPointF(0, r.height() * 0.25), r.width() * 0.75);
        const QColor base = primary ? gold : QColor(120, 24, 24);
        fill.setColorAt(0, hovered ? base.lighter(135) : base.lighter(115));
        fill.setColorAt(1, hovered ? base : base.darker(140));
        p.setPen(QPen(primary ? QColor(255, 240, 190) : QColor(245, 200, 120, 200), 1.5));
        p.setBrush(fill);
        // Disabled buttons are drawn at 40 % opacity. Opacity is set back to 1 at the end of each
        // pass so the next button is not affected.
        p.setOpacity(enabled ? 1.0 : 0.4);
        p.drawEllipse(r);
        const QColor ink = primary ? QColor(90, 10, 10) : QColor(255, 244, 225);
        p.setPen(QPen(ink, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const qreal icon = r.width() * 0.42;
        ToolbarIcons::draw(p, iconOf(b, m_phase, m_soundOn),
                           QRectF(r.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)));
        p.setOpacity(1.0);
    }
}

void ToolbarItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    // The strip cache spans the shadowed bounding rect; the buttons lie inside the strip, so their
    // cache spans only the strip.
    m_strip.draw(
        painter, boundingRect(), [this](QPainter &p) { renderStrip(p); }, option->exposedRect);
    m_buttons.draw(
        painter, QRectF(0, 0, width, height), [this](QPainter &p) { renderButtons(p); },
        option->exposedRect);
}
