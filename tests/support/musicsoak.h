#pragma once

#include "core/design/basicset.h"
#include "stage/drawmusic.h"
#include "stage/musicdeck.h"
#include "support/musicfixture.h"

#include <QEventLoop>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

// Changes of music as the draw window makes them at the pace of an impatient operator:
// draws started, stopped and cancelled a few milliseconds apart, the sound switched, and now
// and then a pause long enough for the short draw music to end and start again.
namespace MusicSoak
{

// Three pieces in the program folder's Skin/Src, all switched on: long background music,
// draw music of a quarter second and winning music of a second.
inline BasicSet::MusicSlots writePieces(const QString &appPath)
{
    const QString folder = appPath + QStringLiteral("Skin/Src/");
    MusicFixture::writeFile(folder + QStringLiteral("soak-bg.wav"), MusicFixture::wavBytes(20000));
    MusicFixture::writeFile(folder + QStringLiteral("soak-draw.wav"),
                            MusicFixture::wavBytes(250, 1));
    MusicFixture::writeFile(folder + QStringLiteral("soak-win.wav"),
                            MusicFixture::wavBytes(1000, 2));
    return {{{1, QStringLiteral("soak-bg.wav")},
             {1, QStringLiteral("soak-draw.wav")},
             {1, QStringLiteral("soak-win.wav")}}};
}

// Makes `changes` changes of music, each one from the event loop, and returns after the last.
inline void run(DrawMusic &music, int changes, quint32 seed)
{
    QRandomGenerator random(seed);
    QEventLoop loop;
    QTimer next;
    next.setSingleShot(true);
    int made = 0;
    QObject::connect(&next, &QTimer::timeout, &loop, [&] {
        switch (random.bounded(4)) {
        case 0:
            music.drawStarted();
            break;
        case 1:
            music.drawStopped();
            break;
        case 2:
            music.drawCancelled();
            break;
        default:
            music.setSoundOn(random.bounded(2) == 0);
            music.startBackground();
        }
        if (++made == changes) {
            loop.quit();
            return;
        }
        next.start(random.bounded(25) == 0 ? 300 : int(random.bounded(30)));
    });
    next.start(0);
    loop.exec();
}

// True once the players have carried out the last change, within `timeoutMs`.
inline bool settles(const DrawMusic &music, int timeoutMs)
{
    return QTest::qWaitFor([&music] { return music.player()->settled(); }, timeoutMs);
}

} // namespace MusicSoak
