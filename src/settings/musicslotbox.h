#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The controls of one music slot: a frame with an empty title and a check box lying over its
// top edge. The check box is not inside the frame, so it stays usable while the frame is off.
class MusicSlotBox : public QWidget
{
    Q_OBJECT

public:
    // `key` completes the control names: "chk" + key, "lab" + key, "cmdSet" + key, ...
    MusicSlotBox(const QString &key, const QString &caption, const QString &toolTip,
                 const QString &frameName, QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QCheckBox *check;
    QGroupBox *frame;
    QLabel *name;
    // Hidden and read-only: the full path of the slot's file, or empty.
    QLineEdit *path;
    QPushButton *choose;
    QPushButton *listen;
    QPushButton *stop;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int frameLine() const;
    int frameOffset() const;
};
