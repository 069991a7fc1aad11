#pragma once

#include <QPixmap>

// The picture of the draw window's loading panel, on the panel's colour RGB(255,192,128);
// the caption is drawn over its lower part.
QPixmap loadingPicture();
