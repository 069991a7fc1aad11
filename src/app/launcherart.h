#pragma once

#include "app/glyphs.h"

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>

// The pictures of the main window's central area and bottom strip.
namespace LauncherArt
{

// A launcher button imgLabs(index): glyph, title and subtitle on a card; the last launcher
// is the filled, primary one.
QPixmap launcherPicture(int index, const QString &title, const QString &subtitle, QSize size,
                        qreal devicePixelRatio, bool hovered);
// The welcome heading drawn in picBoxMain above the launcher row.
QPixmap welcomePicture(QSize size, qreal devicePixelRatio);
QString welcomeHeading();
// Arrows in the gaps of picIcoFrm between launchers standing at `launchers`.
QPixmap launcherRowPicture(QSize size, const QList<QRect> &launchers, qreal devicePixelRatio);

// One label of a bottom panel with the glyph drawn before it.
struct BottomItem {
    QRect label;
    Glyph glyph;
};
inline constexpr int bottomGlyphSize = 14;
inline constexpr int bottomGlyphGap = 5;
// The panel picture: each item's glyph, and a divider between neighbouring items.
QPixmap bottomPanelPicture(QSize size, const QList<BottomItem> &items, qreal devicePixelRatio);

} // namespace LauncherArt
