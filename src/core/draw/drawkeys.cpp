/*
 * Maps Qt keys to the stored key codes and decides, from the hotkey settings and whether a draw
 * runs, what a released key does.
 */
#include "core/draw/drawkeys.h"

#include <Qt>

namespace DrawKeys
{

namespace
{

// Position in the start/stop list -> key code.
int startStopCode(qint64 setting)
{
    // Setting 1 picks Enter, 2 Space and 3 Page Down; any other value maps to 0, which is no key.
    switch (setting) {
    case 1:
        return enterCode;
    case 2:
        return spaceCode;
    case 3:
        return pageDownCode; // presenter clickers send Page Down
    default:
        return 0;
    }
}

int clearCode(qint64 setting)
{
    switch (setting) {
    case 1:
        return deleteCode;
    case 2:
        return ctrlCode;
    default:
        return 0;
    }
}

} // namespace

Action actionFor(int keyCode, bool drawRunning, const BasicSet::Keys &keys)
{
    // Escape asks to exit in either state, so it is checked before the running state.
    if (keyCode == escapeCode)
        return Action::AskExit;
    // Unset settings map to 0, so a key with no code must be stopped here or it would match them.
    if (keyCode == 0)
        return Action::None;
    // While a draw runs only stop and clear act; F8 and the start key do nothing, so a void cannot
    // land mid-draw.
    if (drawRunning) {
        if (keyCode == startStopCode(keys.stop))
            return Action::Stop;
        if (keyCode == clearCode(keys.clear))
            return Action::Cancel;
        return Action::None;
    }
    if (keyCode == voidCode)
        return Action::Void;
    return keyCode == startStopCode(keys.start) ? Action::Start : Action::None;
}

bool isDrawKey(int keyCode, const BasicSet::Keys &keys)
{
    return keyCode != 0 &&
           (keyCode == startStopCode(keys.start) || keyCode == startStopCode(keys.stop) ||
            keyCode == clearCode(keys.clear));
}

int keyCodeOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return enterCode;
    case Qt::Key_Space:
        return spaceCode;
    case Qt::Key_PageDown:
        return pageDownCode;
    case Qt::Key_Delete:
        return deleteCode;
    case Qt::Key_Control:
        return ctrlCode;
    case Qt::Key_Escape:
        return escapeCode;
    case Qt::Key_F8:
        return voidCode;
    default:
        return 0;
    }
}

} // namespace DrawKeys
