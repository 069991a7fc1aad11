#pragma once

#include "core/design/basicset.h"

#include <QString>
#include <QStringList>

// Placing the chosen music files in the music folder on save.
namespace MusicFiles
{

// "" when the file can be a slot's music (an existing MP3 or WAV file), otherwise the
// message to show.
QString checkChosen(const QString &path);

// True when the file lies directly in the folder (not in a folder below it).
bool liesIn(const QString &path, const QString &folder);

// Where one slot's file ends up: its name in the music folder, and the file to copy there
// first (empty when nothing needs copying).
struct Placement {
    QString name;
    QString copyFrom;
};

struct Plan {
    std::array<Placement, BasicSet::MusicSlotCount> placements;
    // Set when the save cannot go ahead; nothing has been touched.
    QString error;
};

// Decides the stored names for the slots' paths (empty: no file); a file whose name is no plain
// file name (see StoredPath) stops the plan with an error. A file from elsewhere keeps
// its own name unless another slot or a stored setting (`namesInUse`) names that file with
// other content; then it gets a numbered name such as "a(2).mp3", so that no file still in use
// is overwritten.
Plan plan(const std::array<QString, BasicSet::MusicSlotCount> &paths, const QStringList &namesInUse,
          const QString &folder);

// Copies `source` over `target` in one step: an earlier `target` stays whole if the copy fails.
// "" on success, otherwise the message to show.
QString copyReplacing(const QString &source, const QString &target);

// True when both files exist with the same bytes.
bool sameContent(const QString &a, const QString &b);

} // namespace MusicFiles
