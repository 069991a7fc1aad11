#pragma once

#include "core/prizes/prizephotos.h"

#include <functional>
#include <thread>

// Brings the shared prize pictures in step on a thread of its own, with a connection of its
// own, so that a station's main window shows at once however many pictures the server holds.
// Windows that show pictures wait for it before they fetch what is still missing.
class PrizePhotoFetch
{
public:
    // Opens a new connection to the store; called on the fetching thread, which alone uses it.
    using Connect = std::function<Database()>;

    // Starts at once. `known` must outlive this and must not be used until wait() returned.
    PrizePhotoFetch(Connect connect, const QString &appPath, PrizePhotos::KnownFiles *known);
    // Asks the fetch to end after the picture being written, and waits for it.
    ~PrizePhotoFetch();
    PrizePhotoFetch(const PrizePhotoFetch &) = delete;
    PrizePhotoFetch &operator=(const PrizePhotoFetch &) = delete;

    // Waits until the fetch ended; what it did, a failed connection among its problems.
    const PrizePhotos::Fetched &wait();

private:
    PrizePhotos::Fetched m_fetched;
    // Last, so that it ends before the rest goes.
    std::jthread m_thread;
};
