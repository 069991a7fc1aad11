#pragma once

#include <QLineEdit>

class QLabel;

// The small entry in a corner of the stage where a participant's code is typed or scanned
// before each draw: Enter gives it, Escape clears it.
class TicketEntry : public QLineEdit
{
    Q_OBJECT

public:
    explicit TicketEntry(QWidget *parent);
    // In the upper left corner of `area`, taking the keyboard at once; what was typed stays.
    void open(const QRect &area);
    // Takes the keyboard with what was typed selected, so that the next scan replaces it.
    void take();

signals:
    void entered(const QString &code);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QLabel *m_caption;
};
