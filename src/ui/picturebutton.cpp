/*
 * A picture widget that paints its normal, hover or greyed picture and turns raw mouse events into
 * press, release, move, click and double-click signals. A click needs a left press and then a left
 * release inside the widget, tracked by m_leftDown. Entering, leaving and enabled changes only
 * repaint.
 */
#include "ui/picturebutton.h"

#include "ui/widgetaccessible.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

PictureButton::PictureButton(const QString &objectName, const QString &accessibleText,
                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    setAccessibleName(accessibleText);
    // Registers the accessibility factory that presents this widget by its role.
    installWidgetAccessibility();
}

void PictureButton::click()
{
    if (!isEnabled())
        return;
    // The centre is used so that listeners to pressed and released get a point inside the widget.
    const QPoint centre = rect().center();
    emit pressed(Qt::LeftButton, centre, mapToGlobal(centre));
    emit released(Qt::LeftButton, centre);
    emit clicked();
}

void PictureButton::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PictureButton::setHoverPicture(const QPixmap &picture)
{
    m_hoverPicture = picture;
    update();
}

void PictureButton::setStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

QSize PictureButton::sizeHint() const
{
    // deviceIndependentSize divides by the pixmap's device pixel ratio, so a 200x100 picture at
    // ratio 2 hints 100x50.
    return m_picture.isNull() ? QWidget::sizeHint() : m_picture.deviceIndependentSize().toSize();
}

QPixmap PictureButton::shownPicture() const
{
    const bool hover = m_hovered && isEnabled() && !m_hoverPicture.isNull();
    const QPixmap &picture = hover ? m_hoverPicture : m_picture;
    // A disabled button never uses the hover picture, so it shows the style's greyed form of the
    // normal picture.
    if (isEnabled() || picture.isNull())
        return picture;
    QStyleOption option;
    option.initFrom(this);
    return style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
}

void PictureButton::paintEvent(QPaintEvent *)
{
    const QPixmap picture = shownPicture();
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Without stretching, the picture is drawn at its own size from the top-left corner.
    if (m_stretch)
        painter.drawPixmap(rect(), picture);
    else
        painter.drawPixmap(0, 0, picture);
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftDown = true;
    emit pressed(event->button(), event->position().toPoint(), event->globalPosition().toPoint());
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Worked out before m_leftDown is cleared: a release outside the widget, or one without a left
    // press here, emits released but no clicked.
    const bool click = event->button() == Qt::LeftButton && m_leftDown && rect().contains(pos);
    if (event->button() == Qt::LeftButton)
        m_leftDown = false;
    emit released(event->button(), pos);
    if (click)
        emit clicked();
}

void PictureButton::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(event->buttons(), event->position().toPoint(), event->globalPosition().toPoint());
}

// The second press of a double click is no press of its own, so its release is no click.
void PictureButton::mouseDoubleClickEvent(QMouseEvent *)
{
    emit doubleClicked();
}

void PictureButton::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    // Without a hover picture the look does not change, so no repaint is needed.
    if (!m_hoverPicture.isNull())
        update();
}

void PictureButton::leaveEvent(QEvent *)
{
    m_hovered = false;
    if (!m_hoverPicture.isNull())
        update();
}

void PictureButton::changeEvent(QEvent *event)
{
    // Repaints so the greyed or normal picture follows the new enabled state.
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}
