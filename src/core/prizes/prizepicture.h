#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The picture state of the prize dialogs: "no", "yes" (the camera picture held in memory)
// or the full path of a picture file; and the prize picture files under Photos.
namespace PrizePicture
{

inline const QString none = QStringLiteral("no");
inline const QString camera = QStringLiteral("yes");

// The filter and title of the picture file dialog.
QString fileFilter();
QString fileDialogTitle();

// The stored JPPhoto for a state: "", "Photos\JP<id>.jpg", or "Photos\JP<id>" followed by
// the last four characters of the chosen file's name (of its name, not of its path).
QString storedPathFor(int id, const QString &state);

// "" when the file can be used as a prize picture, otherwise the message to show.
QString checkReadableImage(const QString &path);

struct Outcome {
    QString storedPath;
    QString error; // "" on success
};
// Puts the prize's picture file in place for the state (written or copied, replacing a
// file of that name). On failure, a stored path the Photos rule refuses included, nothing is
// changed and `error` says why.
Outcome store(const QString &appPath, int id, const QString &state, const QImage &cameraPicture);

// Copies a file over another in one step, so a failed copy keeps the old file.
// "" on success (also when both name the same file), otherwise the message to show.
QString replaceFile(const QString &source, const QString &target);

// After a prize was saved without a picture: its camera picture file goes; a picture of
// another extension stays.
void removeCameraFile(const QString &appPath, int id);

// Deletes the files named by stored JPPhoto paths; blank entries are skipped, and so are paths
// that are no file directly in Photos: for those it gives the messages to show.
QStringList deleteFiles(const QString &appPath, const QStringList &storedPaths);

} // namespace PrizePicture
