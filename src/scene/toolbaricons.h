#pragma once

#include <QRectF>

class QPainter;

// The tool strip's button symbols, drawn as lines and shapes in the painter's pen colour.
namespace ToolbarIcons
{

enum class Icon { Play, Stop, Cancel, List, SoundOn, SoundOff, Next, Home };

void draw(QPainter &painter, Icon icon, const QRectF &box);

} // namespace ToolbarIcons
