/*
 * Answers whether sound output exists by asking Qt, unless a replacement probe kept in a
 * function-local static has been set.
 */
#include "ui/soundoutput.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace SoundOutput
{

namespace
{

std::function<bool()> &probe()
{
    static std::function<bool()> replaced;
    return replaced;
}

} // namespace

bool present()
{
    // A set probe fully replaces Qt's answer.
    if (probe())
        return probe()();
    return !QMediaDevices::audioOutputs().isEmpty();
}

void setProbe(std::function<bool()> replacement)
{
    probe() = std::move(replacement);
}

} // namespace SoundOutput
