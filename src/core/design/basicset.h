#pragma once

#include <QString>

#include <array>
#include <optional>

class Database;
class RecordSet;

// The one row of BasicSet in the design database (Skin/sdb.db): the stage's background, the
// three music slots and the keys of the draw window.
struct BasicSet {
    struct Background {
        int type = 0; // 0 full screen, 1 fixed size
        int width = 0;
        int height = 0;
        QString color;
        QString picture; // relative to the program folder, with "\"
        int picturePosition = 0;
        int pictureView = 0;
    };

    // A music slot keeps its switch as stored: the music dialog shows any value but 0 as on,
    // the draw window plays background music only for 1.
    struct MusicSlot {
        qint64 flag = 0;
        QString name; // the file's name in the music folder
        bool on() const { return flag != 0; }
    };
    enum MusicSlotIndex { BackgroundSlot, DrawSlot, WinningSlot, MusicSlotCount };
    using MusicSlots = std::array<MusicSlot, MusicSlotCount>;

    // Positions in the key lists: StartKey and StopKey (0 none, 1 Enter, 2 Space,
    // 3 Page Down), ClearKey (0 none, 1 Delete, 2 Ctrl).
    struct Keys {
        qint64 start = 0;
        qint64 stop = 0;
        qint64 clear = 0;
    };

    Background background;
    MusicSlots music;
    Keys keys;

    // The first row (a Null text reads as empty), or nothing when the table has no row.
    // Throws DbError.
    static std::optional<BasicSet> read(const Database &db);
    // The settings of the record set's current row.
    static BasicSet fromRow(const RecordSet &row);
    // Each writes its own columns into every row and leaves the others. Throws DbError.
    static void writeMusic(const Database &db, const MusicSlots &music);
    static void writeKeys(const Database &db, const Keys &keys);
};
