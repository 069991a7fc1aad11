/*
 * A label whose setValue reports each real change of its value to accessibility clients.
 */
#include "ui/valuelabel.h"

#include "ui/widgetaccessible.h"

#include <QAccessible>

ValueLabel::ValueLabel(const QString &accessibleName, QWidget *parent) : QLabel(parent)
{
    setAccessibleName(accessibleName);
    installWidgetAccessibility();
}

void ValueLabel::setValue(const QString &value)
{
    // Setting the same text again raises no event, so screen readers do not repeat it.
    if (value == text())
        return;
    setText(value);
    QAccessibleValueChangeEvent event(this, value);
    QAccessible::updateAccessibility(&event);
}
