/*
 * Opens the colour dialog through the dialog service, first filling the process-wide custom
 * colours once: two fixed entries, then the palette's button colour in every remaining slot.
 */
#include "ui/colorpicker.h"

#include "ui/dialogservice.h"

#include <QApplication>
#include <QColorDialog>
#include <QPalette>

namespace
{

void setUpCustomColors()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QColorDialog::setCustomColor(0, QColor(150, 200, 250));
    QColorDialog::setCustomColor(1, Qt::black);
    const QColor face = QApplication::palette().color(QPalette::Button);
    // Slots from 2 up to customCount() all take the face colour read on the first call.
    for (int i = 2; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, face);
}

} // namespace

std::optional<QColor> PickColor(QWidget *owner, const QColor &start)
{
    setUpCustomColors();
    return dialogs().color(owner, start);
}
