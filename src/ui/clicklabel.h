#pragma once

#include <QLabel>

// A label that reports a left click released over it.
class ClickLabel : public QLabel
{
    Q_OBJECT

public:
    ClickLabel(const QString &objectName, const QString &text, QWidget *parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_leftDown = false;
};
