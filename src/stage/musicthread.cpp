#include "stage/musicthread.h"

#include <QCoreApplication>
#include <QThread>

namespace MusicThread
{

namespace
{

// At exit the players still on the thread are given this long to release the sound device.
constexpr unsigned long exitWaitMs = 3000;

QThread *&running()
{
    static QThread *thread = nullptr;
    return thread;
}

void endAtExit()
{
    QThread *thread = std::exchange(running(), nullptr);
    if (!thread)
        return;
    thread->quit();
    // One that still hangs is left to the end of the process.
    if (thread->wait(exitWaitMs))
        delete thread;
}

} // namespace

QThread *current()
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    QThread *&thread = running();
    if (!thread) {
        thread = new QThread;
        thread->setObjectName(QStringLiteral("music"));
        thread->start();
        static const bool registered = (qAddPostRoutine(endAtExit), true);
        Q_UNUSED(registered);
    }
    return thread;
}

void abandon(QThread *thread)
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    if (running() == thread)
        running() = nullptr;
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->quit();
}

} // namespace MusicThread
