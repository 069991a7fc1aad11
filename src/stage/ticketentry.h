#pragma once

#include <QLineEdit>

#include <functional>

class QLabel;

// The small entry in a corner of the stage where a participant's code is typed or scanned
// before each draw: Enter gives it, Escape clears it. Function keys are no part of a code:
// they go to the draw's own keys (the void of the last draw, the audience's number).
class TicketEntry : public QLineEdit
{
    Q_OBJECT

public:
    explicit TicketEntry(QWidget *parent);
    // In the upper left corner of `area`, taking the keyboard at once; what was typed stays.
    void open(const QRect &area);
    // Takes the keyboard with what was typed selected, so that the next scan replaces it.
    void take();
    // Where presses and releases of function keys go.
    void setStageKeys(std::function<bool(QEvent *)> hook) { m_stageKeys = std::move(hook); }

signals:
    void entered(const QString &code);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QLabel *m_caption;
    std::function<bool(QEvent *)> m_stageKeys;
};
