/*
 * Turns a slot's stored music name into what the dialog shows, and the slot's tick into which of
 * its controls are enabled.
 */
#include "core/settings/musicsettings.h"

#include "core/files/files.h"
#include "core/files/storedpath.h"

namespace MusicSettings
{

Shown shownFor(const QString &storedName, const QString &appPath)
{
    using StoredPath::Folder;
    if (storedName.isEmpty() || storedName == unsetName)
        return {unsetName, QString()};
    const QString file = StoredPath::hostFileOrNote(
        appPath, StoredPath::inFolder(Folder::SkinSrc, storedName), Folder::SkinSrc);
    // An empty name, unsetName, or a file missing from SkinSrc all show unsetName with no path.
    if (FileExists(file))
        return {storedName, file};
    return {unsetName, QString()};
}

Enabling enablingFor(bool ticked, bool fileExists)
{
    // A nullopt stop leaves the stop button alone.
    if (ticked)
        return {true, true, fileExists, std::nullopt};
    return {false, false, false, false};
}

} // namespace MusicSettings
