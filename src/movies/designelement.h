#pragma once

#include <QRect>
#include <QString>

class QGraphicsItem;

// What the canvas needs of any element item: where it is in design pixels, whether it can be
// resized and how a new place or size is written back into its record.
namespace DesignElement
{

// The element's rectangle in design pixels: the drawn box of a text and the tool strip, the
// element's own size for the others. Empty for an item that is no element.
QRect rect(const QGraphicsItem *item);
int depth(const QGraphicsItem *item);
// Pictures, scrolling texts and prize boxes; texts and the tool strip take their size from
// what they show.
bool isResizable(const QGraphicsItem *item);
// Moves the element to `rect`'s corner and, when resizable, gives it `rect`'s size; its
// stacking stays as it is now.
void place(QGraphicsItem *item, const QRect &rect);

// "name|X|Y|W|H|depth".
QString geometryText(const QString &name, const QGraphicsItem *item);
// What a finished change reports: "name|X|Y" for texts and the tool strip, the full geometry
// for resizable elements.
QString changeText(const QString &name, const QGraphicsItem *item);

} // namespace DesignElement
