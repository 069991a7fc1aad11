#pragma once

#include "core/design/basicset.h"

// What a key released over the draw window does. Keys are given by their classic key codes
// (13 Enter, 32 Space, 34 Page Down, 46 Delete, 17 Ctrl, 27 Escape, 119 F8), as the settings
// store them by position in the hotkey lists.
namespace DrawKeys
{

inline constexpr int enterCode = 13;
inline constexpr int spaceCode = 32;
inline constexpr int pageDownCode = 34;
inline constexpr int deleteCode = 46;
inline constexpr int ctrlCode = 17;
inline constexpr int escapeCode = 27;
// Voids the last landed draw (its winner absent); none of the selectable keys, so a draw key
// pressed twice never voids a win.
inline constexpr int voidCode = 119;

enum class Action { None, Start, Stop, Cancel, AskExit, Void };

Action actionFor(int keyCode, bool drawRunning, const BasicSet::Keys &keys);
// True for the start, stop and clear keys of these settings, whether a draw runs or not.
bool isDrawKey(int keyCode, const BasicSet::Keys &keys);

// The key code of a Qt key, 0 for a key that has none here.
int keyCodeOf(int qtKey);

} // namespace DrawKeys
