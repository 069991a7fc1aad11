#pragma once

#include <functional>

// Whether the machine has a sound output device. Without one the players run silently, so the
// windows that play music say so.
namespace SoundOutput
{

// True when Qt reports at least one audio output device.
bool present();

// Replaces the answer of present(), so that what a test sees does not depend on the machine's
// devices; an empty function restores Qt's answer.
void setProbe(std::function<bool()> probe);

} // namespace SoundOutput
