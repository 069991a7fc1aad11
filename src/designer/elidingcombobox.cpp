/*
 * A combo box sized to its widest item text, capped at the pixel width the constructor takes. The
 * closed box draws its frame, then the current text elided in the middle to the edit field's
 * width. The open list widens so every item shows whole, and a tool tip gives the full current
 * text. Both size hints return the same capped size, so a layout cannot squeeze the box narrower.
 */
#include "designer/elidingcombobox.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>

ElidingComboBox::ElidingComboBox(int widestText, QWidget *parent)
    : QComboBox(parent), m_widestText(widestText)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

int ElidingComboBox::longestEntry() const
{
    int longest = 0;
    for (int i = 0; i < count(); ++i)
        longest = std::max(longest, fontMetrics().horizontalAdvance(itemText(i)));
    return longest;
}

QSize ElidingComboBox::sizeHint() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The text width is the smaller of the widest item and the cap: items of 180 and 90 px with a
    // cap of 120 give 120, before the style adds room for the frame and arrow.
    const QSize text(std::min(longestEntry(), m_widestText), fontMetrics().height());
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this);
}

QSize ElidingComboBox::minimumSizeHint() const
{
    return sizeHint();
}

void ElidingComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText =
        fontMetrics().elidedText(option.currentText, Qt::ElideMiddle, field.width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void ElidingComboBox::showPopup()
{
    // The open list shows every entry whole.
    view()->setMinimumWidth(longestEntry() + 4 * fontMetrics().averageCharWidth());
    QComboBox::showPopup();
}

bool ElidingComboBox::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !currentText().isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), currentText(), this);
        return true;
    }
    return QComboBox::event(event);
}
