/*
 * A label that emits clicked for a left press and release both on it, or through click() when
 * enabled. It is named and made accessible when built.
 */
#include "ui/clicklabel.h"

#include "ui/widgetaccessible.h"

#include <QMouseEvent>

ClickLabel::ClickLabel(const QString &objectName, const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setObjectName(objectName);
    setAccessibleName(text);
    installWidgetAccessibility();
}

void ClickLabel::click()
{
    if (isEnabled())
        emit clicked();
}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftDown = true;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The left press must have begun on the label and the release must land inside it; a press
    // dragged out and released elsewhere is no click.
    const bool click = event->button() == Qt::LeftButton && m_leftDown &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_leftDown = false;
    // The base handler runs before clicked, so a slot that deletes the label does not cut it
    // short.
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}
