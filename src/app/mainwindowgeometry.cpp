/*
 * Turns the window's twip constants into rectangles: the title band pieces, the caption and help
 * buttons, the central and bottom areas, and the launcher row. The caller converts them with
 * toPixels for the widgets.
 */
#include "app/mainwindowgeometry.h"

#include <QtMath>

namespace MainGeometry
{

// 1260 twips gives 84 pixels, and 25 gives 2 (1.67 rounded). Each edge and size is rounded alone,
// so a rectangle's right edge can be a pixel off the sum of its rounded parts.
int toPixels(int twips)
{
    return qRound(double(twips) / twipsPerPixel);
}

QRect TwipRect::toPixels() const
{
    return QRect(MainGeometry::toPixels(left), MainGeometry::toPixels(top),
                 MainGeometry::toPixels(width), MainGeometry::toPixels(height));
}

TitleBand titleBandLayout(int windowWidth)
{
    TitleBand t;
    t.band = {0, 0, windowWidth, titleHeight};
    t.logo1 = {0, 0, logo1Width, titleHeight};
    t.logo2.left = t.logo1.width;
    // logo3 stops 15 twips (one pixel) short of the right edge. For a width of 12000, logo2 starts
    // at 4935 and is 2955 wide, so it ends at 7890; logo3 starts at 7575, so logo2 runs 315 twips
    // under it.
    t.logo3 = {windowWidth - logo3Width - twipsPerPixel, 0, logo3Width, titleHeight};
    t.logo2.width = windowWidth - t.logo3.width - t.logo2.left + logo2Overlap;
    t.logo2.height = titleHeight;
    return t;
}

MainWindowLayout mainWindowLayout(int windowWidth, int windowHeight, int titleWidth)
{
    MainWindowLayout l;
    l.help = {titleWidth - helpFromRight, helpTop, helpWidth, helpHeight};
    l.close = {titleWidth - closeFromRight, captionTop, captionWidth, captionHeight};
    l.maximise = {l.close.left - maximiseBeforeClose, captionTop, captionWidth, captionHeight};
    l.minimise = {l.maximise.left - minimiseBeforeMaximise, captionTop, captionWidth,
                  captionHeight};

    l.main.width = windowWidth - toTwips(mainNarrowerPixels);
    l.main.left = toTwips(mainLeftPixels);
    l.main.top = titleHeight;
    l.main.height = windowHeight - titleHeight;

    // Coordinates are relative to main. Counting the box as 1.2 times its height lifts it: in a
    // main area 6510 twips high, the top is 1311 instead of the centred 1635.
    l.boxMain = {(l.main.width - boxMainWidth) / 2,
                 int((l.main.height - boxMainLift * boxMainHeight) / 2), boxMainWidth,
                 boxMainHeight};

    l.contect.width = windowWidth - contectNarrower;
    l.contect.left = (windowWidth - l.contect.width) / 2;
    l.contect.height = contectHeight;
    l.contect.top = windowHeight - l.contect.height - contectBottomGap;

    l.lineLength = l.contect.width;
    l.bottomLab1 = {0, bottomLabTop, bottomLab1Width, bottomLabHeight};
    // The bottom labels are placed relative to the contect strip, and the second is right-aligned
    // in it.
    l.bottomLab2 = {l.contect.width - bottomLab2Width, bottomLabTop, bottomLab2Width,
                    bottomLabHeight};
    return l;
}

TwipRect icoFrmPlacement()
{
    // Integer division turns (11190 - 10665) / 2, which is 525 / 2, into 262 twips.
    return {(boxMainWidth - icoFrmWidth) / 2, icoFrmTop, icoFrmWidth, icoFrmHeight};
}

TwipRect launcherPlacement(int index, bool pressed)
{
    // Pressing moves a launcher down 30 twips (two pixels) without changing its size.
    return {launcherLeft[index], pressed ? launcherPressedTop : 0, launcherWidth[index],
            launcherHeight};
}

} // namespace MainGeometry
