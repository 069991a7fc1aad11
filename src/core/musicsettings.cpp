/*
 * Works out what a music slot shows and which of its controls are enabled, from its stored name,
 * whether the file exists, and its check box.
 */
#include "core/musicsettings.h"

#include "core/files.h"

namespace MusicSettings
{

Shown shownFor(const QString &storedName, const QString &folder)
{
    if (!storedName.isEmpty() && FileExists(folder + storedName))
        return {storedName, folder + storedName};
    return {unsetName, QString()};
}

Enabling enablingFor(bool ticked, bool fileExists)
{
    if (ticked)
        return {true, true, fileExists, std::nullopt};
    return {false, false, false, false};
}

} // namespace MusicSettings
