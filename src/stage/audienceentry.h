#pragma once

#include <QLineEdit>

class QLabel;

// The small entry over the stage where the operator types the audience's lucky number:
// digits only, Enter gives it, Escape leaves it.
class AudienceEntry : public QLineEdit
{
    Q_OBJECT

public:
    explicit AudienceEntry(QWidget *parent);
    // Empty, in the middle of `area`, taking the keyboard at once.
    void open(const QRect &area);

signals:
    void entered(const QString &digits);
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Above the entry: a centred entry shows no placeholder while it has the keyboard.
    QLabel *m_caption;
};
