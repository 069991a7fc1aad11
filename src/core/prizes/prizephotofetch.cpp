/*
 * Runs one picture fetch on a jthread started by the constructor and keeps its result. The
 * jthread's own stop token reaches fetchMissing, and its destructor requests a stop and joins.
 */
#include "core/prizes/prizephotofetch.h"

#include "data/database.h"
#include "data/dberror.h"

PrizePhotoFetch::PrizePhotoFetch(Connect connect, const QString &appPath,
                                 PrizePhotos::KnownFiles *known)
    : m_thread([this, connect = std::move(connect), appPath, known](std::stop_token stop) {
          try {
              const Database db = connect();
              m_fetched = PrizePhotos::fetchMissing(db, appPath, known, stop);
          } catch (const DbError &e) {
              m_fetched.problems << e.description();
          }
      })
{
}

PrizePhotoFetch::~PrizePhotoFetch() = default;

const PrizePhotos::Fetched &PrizePhotoFetch::wait()
{
    // Later calls return the same result.
    if (m_thread.joinable())
        m_thread.join();
    return m_fetched;
}
