/*
 * Pairs a slider with a ValueLabel in one row and keeps the label's text, the value followed by
 * the suffix, in step with it. QAbstractSlider calls sliderChange on value and range changes even
 * when signals are blocked, so the label follows without any connection. Until withValueLabel is
 * called, m_label is null and nothing is shown.
 */
#include "designer/valueslider.h"

#include "ui/valuelabel.h"

#include <QHBoxLayout>

#include <algorithm>

ValueSlider::ValueSlider(const QString &suffix, QWidget *parent)
    : QSlider(Qt::Horizontal, parent), m_suffix(suffix)
{
}

QWidget *ValueSlider::withValueLabel()
{
    auto *row = new QWidget(parentWidget());
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new ValueLabel(tr("%1数值").arg(accessibleName()), row);
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(this, 1);
    layout->addWidget(m_label);
    m_label->setObjectName(objectName() + QStringLiteral("Value"));
    // Room for the widest value, so the slider does not jump as the value changes.
    const QFontMetrics metrics = m_label->fontMetrics();
    // Measured once, from the range at this call; a later range change updates the text but not
    // this width.
    const int widest = std::max(metrics.horizontalAdvance(QString::number(minimum()) + m_suffix),
                                metrics.horizontalAdvance(QString::number(maximum()) + m_suffix));
    m_label->setMinimumWidth(widest + 2);
    m_label->setValue(valueText());
    return row;
}

void ValueSlider::sliderChange(SliderChange change)
{
    QSlider::sliderChange(change);
    if (m_label && (change == SliderValueChange || change == SliderRangeChange))
        m_label->setValue(valueText());
}

QString ValueSlider::valueText() const
{
    return QString::number(value()) + m_suffix;
}
