/*
 * Picks the stage and panel screens by index in the current screen list, and formats each screen's
 * caption for the chooser.
 */
#include "core/settings/stagescreens.h"

namespace StageScreens
{

namespace
{

// Gives -1 when the list holds only the taken screen.
int otherThan(const QList<Screen> &screens, int taken)
{
    for (int i = 0; i < screens.size(); ++i) {
        if (i != taken)
            return i;
    }
    return -1;
}

} // namespace

Placement place(const QList<Screen> &screens, int mainScreen, const QString &chosen)
{
    if (screens.isEmpty())
        return {};
    // A main index outside the list counts as the first screen.
    const int main = mainScreen >= 0 && mainScreen < screens.size() ? mainScreen : 0;
    if (screens.size() == 1)
        return {0, -1};
    int stage = -1;
    if (!chosen.isEmpty()) {
        // If names repeat, the first screen with the chosen name wins.
        for (int i = 0; i < screens.size() && stage < 0; ++i) {
            if (screens.at(i).name == chosen)
                stage = i;
        }
    }
    if (stage < 0)
        stage = otherThan(screens, main);
    // Example with three screens and main 0: with nothing chosen, stage 1 and panel 0; with screen
    // 0 chosen, stage 0 and panel 1.
    return {stage, stage == main ? otherThan(screens, stage) : main};
}

QString caption(int index, const Screen &screen)
{
    return QStringLiteral("屏幕 %1 (%2×%3)")
        .arg(index + 1)
        .arg(screen.geometry.width())
        .arg(screen.geometry.height());
}

} // namespace StageScreens
