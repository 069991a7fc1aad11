/*
 * Owns at most one background fetch and the hash cache it shares with foreground fetches, which
 * run only after that fetch is joined.
 */
#include "core/prizes/prizephotosync.h"

#include <QCoreApplication>

PrizePhotoSync::~PrizePhotoSync()
{
    // Otherwise the quit signal could call stop() on a destroyed object.
    QObject::disconnect(m_quitHook);
}

void PrizePhotoSync::startInBackground(PrizePhotoFetch::Connect connect, const QString &appPath)
{
    // The earlier fetch is joined before the new one gets m_known, so no two threads use it at
    // once.
    m_background.reset();
    m_background = std::make_unique<PrizePhotoFetch>(std::move(connect), appPath, &m_known);
    if (!m_quitHook && QCoreApplication::instance())
        m_quitHook = QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                                      [this] { stop(); });
}

QStringList PrizePhotoSync::fetch(const Database &db, const QString &appPath)
{
    QStringList problems;
    if (m_background) {
        problems = m_background->wait().problems;
        m_background.reset();
    }
    return problems + PrizePhotos::fetchMissing(db, appPath, &m_known).problems;
}

void PrizePhotoSync::stop()
{
    m_background.reset();
}
