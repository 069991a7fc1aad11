#pragma once

#include "core/prizes/prizephotofetch.h"

#include <QMetaObject>

#include <memory>

// Keeps this station's prize pictures in step with a server's for a run: one fetch in the
// background from start-up, then fetches of what is still missing when a window needs the
// pictures. It remembers which files it hashed, so a picture is read once a run.
class PrizePhotoSync
{
public:
    PrizePhotoSync() = default;
    ~PrizePhotoSync();
    PrizePhotoSync(const PrizePhotoSync &) = delete;
    PrizePhotoSync &operator=(const PrizePhotoSync &) = delete;

    // Starts a fetch on a thread of its own, ending any earlier one. Leaving the application
    // does not wait for pictures nobody will see.
    void startInBackground(PrizePhotoFetch::Connect connect, const QString &appPath);
    // Waits for the background fetch, then writes what is still missing. Returns the
    // problems of both; store failures are reported, not thrown.
    QStringList fetch(const Database &db, const QString &appPath);
    // Ends the background fetch after the picture being written.
    void stop();

private:
    PrizePhotos::KnownFiles m_known;
    std::unique_ptr<PrizePhotoFetch> m_background;
    QMetaObject::Connection m_quitHook;
};
