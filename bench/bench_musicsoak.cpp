// Changes of the draw music under a watchdog on the GUI thread: every change must leave the
// window free within 500 ms, and the players must still follow the last change at the end.
#include "benchmark.h"

#include "stage/drawmusic.h"
#include "stage/musicdeck.h"
#include "support/guiwatchdog.h"
#include "support/musicsoak.h"
#include "ui/session.h"

#include <QRandomGenerator>
#include <QTextStream>

#include <cstdlib>

namespace
{

constexpr int changes = 2000;
constexpr double stallLimitMs = 500;
constexpr int settleMs = 10000;

} // namespace

BENCHMARK("music-soak")
{
    GuiWatchdog watchdog;
    // A failing run is repeated with its seed in MUSIC_SOAK_SEED.
    bool seeded = false;
    const quint32 given = qgetenv("MUSIC_SOAK_SEED").toUInt(&seeded);
    const quint32 seed = seeded ? given : QRandomGenerator::global()->generate();
    bool settled = false;
    double musicThreadWorstMs = 0;
    int abandoned = 0;
    {
        DrawMusic music(session().AppPath);
        music.setSettings(MusicSoak::writePieces(session().AppPath));
        music.startBackground();
        MusicSoak::run(music, changes, seed);
        settled = MusicSoak::settles(music, settleMs);
        musicThreadWorstMs = music.player()->worstCatchUpMs();
        abandoned = music.player()->abandonedThreads();
    }
    const QString figures =
        QStringList{QStringLiteral("changes=%1").arg(changes),
                    Bench::figure(QStringLiteral("worst_stall_ms"), watchdog.worstMs()),
                    Bench::figure(QStringLiteral("median_ms"), watchdog.medianMs()),
                    QStringLiteral("pings=%1").arg(watchdog.pings()),
                    Bench::figure(QStringLiteral("music_thread_worst_ms"), musicThreadWorstMs),
                    QStringLiteral("abandoned_threads=%1").arg(abandoned),
                    QStringLiteral("settled=%1").arg(settled ? "yes" : "no"),
                    QStringLiteral("seed=%1").arg(seed)}
            .join(QLatin1Char(' '));
    if (watchdog.worstMs() > stallLimitMs || !settled) {
        QTextStream(stdout) << "music-soak FAILED " << figures << '\n';
        std::exit(EXIT_FAILURE);
    }
    return figures;
}
