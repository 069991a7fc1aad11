#pragma once

#include <QColor>

#include <optional>

class QWidget;

// The colour dialog of the designer and its background settings. Its sixteen custom colours
// are the process's own: set once on first use (light blue, black, then the button face) and
// kept, the operator's changes included, for as long as the program runs.
std::optional<QColor> PickColor(QWidget *owner, const QColor &start);
