#pragma once

#include "core/design/twips.h"

#include <QRect>

// The main window's geometry. Positions and sizes are kept in twips, the unit the window lays
// itself out in, and turned into pixels at 15 twips per pixel, each value rounded on its own.
namespace MainGeometry
{

inline constexpr int titleHeight = 1260;
inline constexpr int logo1Width = 4935;
inline constexpr int logo3Width = 4410;
// The stretched middle picture runs this far under the right-hand one.
inline constexpr int logo2Overlap = 300;

inline constexpr int captionTop = 25;
inline constexpr int captionWidth = 300;
inline constexpr int captionHeight = 270;
inline constexpr int helpTop = 600;
inline constexpr int helpWidth = 900;
inline constexpr int helpHeight = 405;
inline constexpr int helpFromRight = 1100;
inline constexpr int closeFromRight = 460;
inline constexpr int maximiseBeforeClose = 350;
inline constexpr int minimiseBeforeMaximise = 410;

inline constexpr int mainLeftPixels = 1;
inline constexpr int mainNarrowerPixels = 4;
inline constexpr int boxMainWidth = 11190;
inline constexpr int boxMainHeight = 3240;
// The launcher row sits a little above the middle: the box counts as this much taller.
inline constexpr double boxMainLift = 1.2;
inline constexpr int icoFrmWidth = 10665;
inline constexpr int icoFrmHeight = 855;
// Below the welcome heading drawn in picBoxMain.
inline constexpr int icoFrmTop = 1800;

inline constexpr int launcherHeight = 825;
inline constexpr int launcherPressedTop = 30;
inline constexpr int launcherLeft[3] = {0, 3840, 7680};
inline constexpr int launcherWidth[3] = {3300, 3300, 2805};

inline constexpr int contectHeight = 735;
inline constexpr int contectNarrower = 800;
inline constexpr int contectBottomGap = 180;
inline constexpr int bottomLabTop = 80;
inline constexpr int bottomLab1Width = 1620;
inline constexpr int bottomLab2Width = 5325;
inline constexpr int bottomLabHeight = 480;

inline constexpr int minimumWidth = 11180;
inline constexpr int minimumHeight = 5180;

int toPixels(int twips);
inline constexpr int toTwips(int pixels)
{
    return pixels * twipsPerPixel;
}

struct TwipRect

{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    // A negative size cannot be applied; such a step is skipped.
    bool applicable() const { return width >= 0 && height >= 0; }
    QRect toPixels() const;
    bool operator==(const TwipRect &) const = default;
};

// The title band and its three pictures for a window of the given outer width.
struct TitleBand {
    TwipRect band;
    TwipRect logo1;
    TwipRect logo2;
    TwipRect logo3;
};
TitleBand titleBandLayout(int windowWidth);

// What LayoutMainWindow places, for a window of W x H whose title band is `titleWidth` wide.
struct MainWindowLayout {
    TwipRect minimise;
    TwipRect maximise;
    TwipRect close;
    TwipRect help;
    TwipRect main;
    TwipRect boxMain;
    TwipRect contect;
    // Both lines run along the strip's top; the white one a pixel lower.
    int lineLength = 0;
    TwipRect bottomLab1;
    TwipRect bottomLab2;
};
MainWindowLayout mainWindowLayout(int windowWidth, int windowHeight, int titleWidth);

// picIcoFrm centred across picBoxMain.
TwipRect icoFrmPlacement();
TwipRect launcherPlacement(int index, bool pressed);

} // namespace MainGeometry
