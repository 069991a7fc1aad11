#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// What only the designer's canvas draws over an element: a dashed edge that shows on light and
// dark backgrounds and a small tag with the element's name.
namespace DesignerLook {

inline constexpr int labelSize = 16;

void drawOutline(QPainter &painter, const QRectF &rect, const QString &name);

} // namespace DesignerLook
