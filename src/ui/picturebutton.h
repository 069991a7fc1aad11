#pragma once

#include <QAccessible>
#include <QPixmap>
#include <QWidget>

// A picture that reports the mouse, in the manner of a picture control: presses, releases
// and moves with their button and position, clicks (left button, released over the picture)
// and double clicks. Also serves as a plain picture panel holding other controls.
class PictureButton : public QWidget
{
    Q_OBJECT

public:
    // The accessible name is the text the picture shows.
    PictureButton(const QString &objectName, const QString &accessibleText, QWidget *parent);

    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return m_picture; }
    // Shown instead while the mouse is over an enabled button; none by default.
    void setHoverPicture(const QPixmap &picture);
    // Draw the picture scaled to whatever size the control is given.
    void setStretch(bool stretch);

    // What screen readers and UI automation take the control for: a push button unless told
    // otherwise (a picture, a panel holding other controls). A button or a link can be pressed.
    void setAccessibleRole(QAccessible::Role role) { m_role = role; }
    QAccessible::Role accessibleRole() const { return m_role; }
    // Does what a left click does: a press, a release and a click, when enabled.
    void click();

    QSize sizeHint() const override;

signals:
    void pressed(Qt::MouseButton button, QPoint pos, QPoint globalPos);
    void released(Qt::MouseButton button, QPoint pos);
    void moved(Qt::MouseButtons buttons, QPoint pos, QPoint globalPos);
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QPixmap shownPicture() const;

    QPixmap m_picture;
    QPixmap m_hoverPicture;
    QAccessible::Role m_role = QAccessible::PushButton;
    bool m_stretch = false;
    bool m_hovered = false;
    bool m_leftDown = false;
};
