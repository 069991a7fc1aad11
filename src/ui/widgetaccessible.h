#pragma once

// Makes our own widgets known to screen readers and UI automation as what they are: a picture
// button or click label as a push button, link, picture or panel named by its caption (one
// that can be pressed offers the press action), and a value label with the value it shows.
// Each such widget calls this when it is made; calls after the first do nothing.
void installWidgetAccessibility();
