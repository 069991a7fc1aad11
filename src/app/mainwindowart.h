#pragma once

#include <QColor>
#include <QPixmap>

// The main window's pictures, drawn rather than shipped: the title band, the caption buttons
// (the picture list imlC) and the window icon.
namespace MainWindowArt
{

inline const QColor titleRed(192, 0, 0);
inline const QColor panelPink(255, 236, 235);
inline const QColor lineRose(232, 205, 203);
inline const QColor linkText(176, 110, 110);
// A notice the operator must not miss, on the pink panel.
inline const QColor warningBand(192, 32, 32);
inline const QColor formWhite(255, 255, 255);

// A transparent picture of `size` logical pixels, sharp at the device pixel ratio.
QPixmap blankPicture(QSize size, qreal devicePixelRatio);

// imgLogo(1), (2) and (3); the middle piece is drawn stretched to any width.
enum class TitlePiece { Left, Middle, Right };
QPixmap titlePicture(TitlePiece piece, QSize size, qreal devicePixelRatio);

// The picture at 1-based position `index` of imlC (1-8 the window buttons, 11-12 help);
// `hovered` is the released picture lit while the mouse is over it.
QPixmap captionPicture(int index, qreal devicePixelRatio, bool hovered = false);

QIcon windowIcon();

} // namespace MainWindowArt
