#pragma once

#include <QAccessible>

class QWidget;

// Makes our own widgets known to screen readers and UI automation as what they are: a picture
// button or click label as a push button, link, picture or panel named by its caption (one
// that can be pressed offers the press action), and a value label with the value it shows.
// Each such widget calls this when it is made; calls after the first do nothing.
void installWidgetAccessibility();

// Shows a plain widget to screen readers and UI automation in `role`: a line that only
// divides as a separator, an edge that resizes the window as a grip. Its name is its
// accessible name.
void setWidgetRole(QWidget *widget, QAccessible::Role role);
