// One frame of the stage while a draw runs: the clock steps one display frame and the whole
// stage (1920 x 1080, or the size given with --size) is rendered offscreen.
#include "benchmark.h"

#include "core/draw/drawrun.h"
#include "core/draw/stagecontent.h"
#include "core/files/programart.h"
#include "movies/moviefile.h"
#include "movies/stagemovie.h"
#include "movies/stageview.h"
#include "scene/animationclock.h"
#include "ui/session.h"

#include <QImage>
#include <QImageWriter>

namespace
{

constexpr int stagePrizeCount = 50;
constexpr int frameMs = 16;

// A photo-like full-HD JPEG in the prize's hue; returns its stored path.
QString writePhoto(int id)
{
    const QImage image =
        ProgramArt::samplePhoto(QSize(1920, 1080), QColor::fromHsv((id * 37) % 360, 170, 210));
    QImageWriter writer(session().AppPath + QStringLiteral("Photos/JP%1.jpg").arg(id), "jpg");
    writer.setQuality(85);
    if (!writer.write(image))
        qFatal("cannot write a prize picture");
    return QStringLiteral("Photos\\JP%1.jpg").arg(id);
}

// The prizes with their pictures, the first shown first.
void addPrizes()
{
    const Database &db = session().MainDb;
    Transaction tx(db);
    for (int id = 1; id <= stagePrizeCount; ++id) {
        db.exec(QStringLiteral("INSERT INTO JPList (ID, JPName, JXNum, JXGroup, JXName, JPPhoto,"
                               " OrderNum) VALUES (?, ?, 1, 1, ?, ?, ?)"),
                {id, QStringLiteral("第%1号奖品 超清智能电视").arg(id),
                 QStringLiteral("恭喜获得幸运奖"), writePhoto(id), stagePrizeCount + 1 - id});
    }
    tx.commit();
}

} // namespace

BENCHMARK("stage-frame")
{
    const QSize screen = Bench::screenSize();
    addPrizes();
    StageMovie stage(MovieFile::read(session().AppPath + QStringLiteral("sys/stage.movie")),
                     nullptr);
    stage.clock().setManual(true);
    stage.view()->showOffscreen(screen);
    // The draw window's own load sequence, sent straight to the stage.
    StageContent::Sink sink;
    sink.send = [&stage](const QString &name, const QString &value) {
        stage.setVariable(name, value);
    };
    const Database skin = Database::open(session().SkinDbConnStr);
    if (StageContent::load(skin, session().MainDb, session().AppPath, screen, sink).outcome !=
        StageContent::Loaded::Outcome::Complete)
        qFatal("the stage was not loaded");
    QStringList all;
    for (int i = 1; i <= stagePrizeCount; ++i)
        all << QString::number(i);
    stage.setVariable(QStringLiteral("vbAddRndArr"), all.join(QLatin1Char('|')));
    stage.setVariable(QStringLiteral("setAsStartLuck"), QStringLiteral("yes"));
    if (!stage.draw().isRunning())
        qFatal("the draw did not start");

    QImage frame(screen, QImage::Format_ARGB32_Premultiplied);
    auto oneFrame = [&] {
        stage.clock().step(frameMs);
        stage.view()->renderFrame(frame);
    };
    // A full round of the prizes first, so every prize has been drawn once.
    const int round = stagePrizeCount * cycleIntervalMs(5) / frameMs + 1;
    const double median = Bench::medianMs(round, 400, oneFrame);
    return Bench::figure(QStringLiteral("median_ms"), median) + QLatin1Char(' ') +
           Bench::figure(QStringLiteral("peak_rss_mb"), Bench::peakRssMb()) +
           QStringLiteral(" size=%1x%2").arg(screen.width()).arg(screen.height());
}
