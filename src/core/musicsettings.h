#pragma once

#include <QString>

#include <array>
#include <optional>

class Database;

// The three music slots of BasicSet: background, draw and winning music. Each has an on/off
// flag and the name of its file in the program's Skin/Src/ folder.
namespace MusicSettings
{

constexpr int slotCount = 3;
// The name stored and shown for a slot without a file; it names no file.
inline const QString unsetName = QStringLiteral("未设置音乐");

struct Slot {
    bool on = false;
    QString name;
};
using Slots = std::array<Slot, slotCount>;

// The stored slots (a Null name reads as empty), or nothing when BasicSet has no row.
// Throws DbError.
std::optional<Slots> read(const Database &db);
// Writes the flags (1/0) and names into every row of BasicSet. Throws DbError.
void write(const Database &db, const Slots &stored);

// The folder the music files lie in, inside the program folder.
QString musicFolder(const QString &appPath);

// What a slot shows for its stored name: the name and the full path when that file exists
// in the music folder, otherwise "未设置音乐" and no path.
struct Shown {
    QString label;
    QString path;
};
Shown shownFor(const QString &storedName, const QString &folder);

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
