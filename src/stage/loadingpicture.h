#pragma once

#include <QPixmap>

// The picture of the draw window's loading panel; the caption is drawn over its lower part.
QPixmap loadingPicture();
