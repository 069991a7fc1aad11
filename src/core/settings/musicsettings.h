#pragma once

#include <QString>

#include <optional>

// What the music dialog shows for BasicSet's three music slots (background, draw and winning
// music), each a switch and the name of its file in the music folder.
namespace MusicSettings
{

// The name stored and shown for a slot without a file; it names no file.
inline const QString unsetName = QStringLiteral("未设置音乐");

// What a slot shows for its stored name: the name and the full path when that file exists
// in the music folder (Skin/Src) of the program folder `appPath`, otherwise "未设置音乐" and no
// path. A stored name that is no plain file name there is never followed.
struct Shown {
    QString label;
    QString path;
};
Shown shownFor(const QString &storedName, const QString &appPath);

// Which controls of a slot are enabled for its check box; the stop button is left as it is
// while the slot is on.
struct Enabling {
    bool frame = false;
    bool choose = false;
    bool listen = false;
    std::optional<bool> stop;
};
Enabling enablingFor(bool ticked, bool fileExists);

} // namespace MusicSettings
