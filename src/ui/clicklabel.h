#pragma once

#include <QAccessible>
#include <QLabel>

// A label that reports a left click released over it.
class ClickLabel : public QLabel
{
    Q_OBJECT

public:
    ClickLabel(const QString &objectName, const QString &text, QWidget *parent);

    // What screen readers and UI automation take the label for: a push button unless told
    // otherwise (a link, or plain text when a click does nothing). A button or a link can be
    // pressed; the name is the accessible name, else the text shown.
    void setAccessibleRole(QAccessible::Role role) { m_role = role; }
    QAccessible::Role accessibleRole() const { return m_role; }
    // Does what a left click does, when enabled.
    void click();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QAccessible::Role m_role = QAccessible::PushButton;
    bool m_leftDown = false;
};
