#pragma once

#include <QComboBox>

// A list as wide as its longest entry up to a limit; a longer entry is cut in the middle, where
// font names differ least, and shows whole in the tool tip (and to screen readers as the value).
class ElidingComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ElidingComboBox(int widestText, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    int longestEntry() const;

    int m_widestText;
};
