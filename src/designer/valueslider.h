#pragma once

#include <QSlider>

class ValueLabel;

// A horizontal slider that shows its value in a label beside it, heard by screen readers as it
// changes, whatever set the value (the operator, or a panel filled from a row with the
// slider's signals blocked).
class ValueSlider : public QSlider
{
    Q_OBJECT

public:
    // `suffix` follows the number, e.g. "%".
    explicit ValueSlider(const QString &suffix, QWidget *parent = nullptr);

    // The slider and its label in one row; the label is named after the slider's accessible name.
    QWidget *withValueLabel();

protected:
    void sliderChange(SliderChange change) override;

private:
    QString valueText() const;

    QString m_suffix;
    ValueLabel *m_label = nullptr;
};
