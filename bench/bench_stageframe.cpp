// One frame of the stage while a draw runs: the clock steps one display frame and the whole
// 1920 x 1080 stage is rendered offscreen.
#include "benchmark.h"

#include "movies/stagefixture.h"

#include <QImage>

BENCHMARK("stage-frame")
{
    constexpr int prizeCount = 50;
    constexpr int frameMs = 16;
    QList<StageFixture::Prize> prizes;
    for (int i = 1; i <= prizeCount; ++i) {
        const QString photo = StageFixture::writePhoto(QStringLiteral("Photos/JP%1.jpg").arg(i),
                                                       {1920, 1080},
                                                       QColor::fromHsv((i * 37) % 360, 170, 210));
        prizes << StageFixture::Prize{i, QStringLiteral("第%1号奖品 超清智能电视").arg(i),
                                      QStringLiteral("恭喜获得幸运奖"), photo};
    }
    StageMovie stage(MovieFile::read(session().AppPath + QStringLiteral("sys/stage.movie")),
                     nullptr);
    StageFixture::load(stage, prizes);
    QStringList all;
    for (int i = 1; i <= prizeCount; ++i)
        all << QString::number(i);
    stage.setVariable(QStringLiteral("vbAddRndArr"), all.join(QLatin1Char('|')));
    stage.setVariable(QStringLiteral("setAsStartLuck"), QStringLiteral("yes"));
    if (!stage.draw().isRunning())
        qFatal("the draw did not start");

    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    auto oneFrame = [&] {
        stage.clock().step(frameMs);
        stage.view()->renderFrame(frame);
    };
    // A full round of the prizes first, so every prize has been drawn once.
    const int round = prizeCount * cycleIntervalMs(5) / frameMs + 1;
    const double median = Bench::medianMs(round, 400, oneFrame);
    return Bench::figure(QStringLiteral("median_ms"), median) + QLatin1Char(' ')
           + Bench::figure(QStringLiteral("peak_rss_mb"), Bench::peakRssMb());
}
