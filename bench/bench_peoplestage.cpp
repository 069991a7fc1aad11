// The stage's people draw: a frame while 10 000 participants cycle (1920 x 1080, or the size
// given with --size), the landed grid of 50 winners laid out and rendered, and pictures of
// both for a look with one's own eyes.
#include "benchmark.h"

#include "core/draw/drawrun.h"
#include "core/draw/stagecontent.h"
#include "core/payload/peoplepayload.h"
#include "movies/moviefile.h"
#include "movies/peopleshow.h"
#include "movies/stagemovie.h"
#include "movies/stageview.h"
#include "scene/animationclock.h"
#include "scene/namegriditem.h"
#include "ui/session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <memory>

namespace
{

// Length of the participant list and the range the winner IDs are drawn from.
constexpr int crowdSize = 10000;
// Each clock step advances 16 ms, about one frame at 60 Hz.
constexpr int frameMs = 16;

// 23 surnames, three of them two characters long, so names vary in width.
const QStringList surnames{"王", "李", "张", "刘", "陈",   "杨",   "黄",  "赵",
                           "吴", "周", "徐", "孙", "马",   "朱",   "胡",  "郭",
                           "何", "林", "罗", "高", "欧阳", "司马", "上官"};
const QStringList givenNames{"伟",   "芳", "娜", "秀英", "敏",   "静",   "丽",   "强",   "磊",
                             "军",   "洋", "勇", "艳",   "杰",   "娟",   "涛",   "明",   "超",
                             "秀兰", "霞", "平", "刚",   "桂英", "晓东", "嘉怡", "子轩", "雨桐"};
const QStringList groups{"销售部",   "研发一部", "财务部",     "市场部", "人力资源部",
                         "客服中心", "华东区",   "生产二车间", "总经办"};

// A participant as the draw window sends it: a Chinese name, a group and a masked phone.
Payload::Person personAt(int id)
{
    // The multiplier spreads consecutive IDs over the lists: id 1 gives n = 7919, surname index
    // 7919 % 23 = 7 (赵), given name (7919 / 31) % 27 = 12 (艳), group (7919 / 7) % 9 = 6 (华东区), and
    // phone 162****2947, since 38 + 2·10 + 4 = 62 and 7919·13 % 10000 = 2947. For id 10 000, n·13
    // is about 1.03e9, still inside int.
    const int n = id * 7919;
    return {id, surnames.at(n % surnames.size()) + givenNames.at((n / 31) % givenNames.size()),
            groups.at((n / 7) % groups.size()),
            QStringLiteral("1%1****%2")
                .arg(38 + (n % 3) * 10 + (n % 5))
                .arg((n * 13) % 10000, 4, 10, QChar(u'0'))};
}

// All participants 1 to count go into one formatted string, sent to the stage as a single
// variable.
QString crowd(int count)
{
    QList<Payload::Person> people;
    for (int id = 1; id <= count; ++id)
        people << personAt(id);
    return Payload::formatPeople(people);
}

// The default design with three prizes, in people mode with `count` participants.
std::unique_ptr<StageMovie> peopleStage(const QSize &screen, int count, const QString &caption)
{
    const Database &db = session().MainDb;
    {
        Transaction tx(db);
        // Replaces every prize row; the loop gives 一等奖 ID 1 and OrderNum 3, 二等奖 ID 2 and OrderNum
        // 2, 三等奖 ID 3 and OrderNum 1.
        db.exec(QStringLiteral("DELETE FROM JPList"));
        int order = 3;
        for (const QString &name :
             {QStringLiteral("一等奖"), QStringLiteral("二等奖"), QStringLiteral("三等奖")}) {
            db.exec(QStringLiteral("INSERT INTO JPList (ID, JPName, JXNum, JXGroup, JXName, "
                                   "JPPhoto, OrderNum) VALUES (?, ?, 1, 1, ?, '', ?)"),
                    {4 - order, name, QStringLiteral("恭喜"), order});
            --order;
        }
        tx.commit();
    }
    auto stage = std::make_unique<StageMovie>(
        MovieFile::read(session().AppPath + QStringLiteral("sys/stage.movie")), nullptr);
    // A manual clock advances only through step(), so each benchmark and shot sees the same frames
    // regardless of how long rendering takes.
    stage->clock().setManual(true);
    stage->view()->showOffscreen(screen);
    StageContent::Sink sink;
    StageMovie *movie = stage.get();
    // Every name and value the loader produces is set as a stage variable; the raw pointer is only
    // used during the load call below, while stage owns the movie.
    sink.send = [movie](const QString &name, const QString &value) {
        movie->setVariable(name, value);
    };
    const Database skin = Database::open(session().SkinDbConnStr);
    // Anything short of a complete load aborts.
    if (StageContent::load(skin, db, session().AppPath, screen, sink).outcome !=
        StageContent::Loaded::Outcome::Complete)
        qFatal("the stage was not loaded");
    stage->setVariable(QStringLiteral("vbPeopleList"), crowd(count));
    stage->setVariable(QStringLiteral("vbPeopleCaption"), caption);
    // People mode is switched on last, after the list and caption it shows are in place.
    stage->setVariable(QStringLiteral("vbPeopleMode"), QStringLiteral("yes"));
    return stage;
}

QString winners(int count)
{
    QList<int> ids;
    // 197 and 10 000 share no factor, so the IDs are distinct for up to 10 000 winners: 1, 198,
    // 395 and so on.
    for (int i = 0; i < count; ++i)
        ids << 1 + (i * 197) % crowdSize;
    return Payload::formatWinnerIds(ids);
}

// Starts, stops on `count` winners and steps the clock until the grid shows.
void landOn(StageMovie &stage, int count)
{
    stage.setVariable(QStringLiteral("setAsStartLuck"), QStringLiteral("yes"));
    // 44 steps of 16 ms, 704 ms of cycling before the stop.
    for (int t = 0; t < 700; t += frameMs)
        stage.clock().step(frameMs);
    // The winners are set before the stop that lands on them.
    stage.setVariable(QStringLiteral("setLuckWinners"), winners(count));
    stage.setVariable(QStringLiteral("setAsStopLuck"), QStringLiteral("yes"));
    // Steps up to 8 s until any winner lands, then requires exactly count landed IDs.
    for (int t = 0; t < 8000 && stage.people().landedIds().isEmpty(); t += frameMs)
        stage.clock().step(frameMs);
    if (stage.people().landedIds().size() != count)
        qFatal("the draw did not land");
    // The burst over, as a photographer would wait for it.
    for (int t = 0; t < 6000; t += frameMs)
        stage.clock().step(frameMs);
}

QString sizeFigure(const QSize &screen)
{
    return QStringLiteral("size=%1x%2").arg(screen.width()).arg(screen.height());
}

} // namespace

BENCHMARK("people-frame")
{
    const QSize screen = Bench::screenSize();
    auto stage = peopleStage(screen, crowdSize, QStringLiteral("三等奖 × 10"));
    stage->setVariable(QStringLiteral("setAsStartLuck"), QStringLiteral("yes"));
    // Aborts if the start did not set the run going, since the frames would then show nothing
    // moving.
    if (!stage->people().run().isRunning())
        qFatal("the draw did not start");
    QImage frame(screen, QImage::Format_ARGB32_Premultiplied);
    auto oneFrame = [&] {
        stage->clock().step(frameMs);
        stage->view()->renderFrame(frame);
    };
    const double median = Bench::medianMs(200, 600, oneFrame);
    return Bench::figure(QStringLiteral("median_ms"), median) + QLatin1Char(' ') +
           Bench::figure(QStringLiteral("peak_rss_mb"), Bench::peakRssMb()) + QLatin1Char(' ') +
           sizeFigure(screen);
}

// The grid alone: 50 winners laid out in the prize box and rendered, as at a landing.
BENCHMARK("people-grid")
{
    const QSize screen = Bench::screenSize();
    auto stage = peopleStage(screen, crowdSize, QStringLiteral("幸运奖 × 50"));
    landOn(*stage, 50);
    const NameGridItem &shown = stage->people().grid();
    NameGridItem grid;
    // The view's device scale, so prepare renders at the pixel density the view itself uses.
    const qreal scale = stage->view()->deviceScale();
    int round = 0;
    // A different order each time, so nothing is reused from the round before.
    auto layOut = [&] {
        QList<NameGrid::Entry> entries = shown.entries();
        // Rotates by ++round % size: with 50 entries, round 1 starts at entry 1 and round 50
        // leaves the order as shown.
        std::rotate(entries.begin(), entries.begin() + (++round % entries.size()), entries.end());
        grid.setEntries(entries, shown.style(), shown.size(), shown.minimumPixelSize(),
                        shown.largestPixelSize());
    };
    // Layout is timed alone first; the reported median adds prepare, so the gap between the two
    // figures is the rendering.
    const double layoutMs = Bench::medianMs(3, 25, layOut);
    const double median = Bench::medianMs(3, 25, [&] {
        layOut();
        grid.prepare(scale);
    });
    return Bench::figure(QStringLiteral("median_ms"), median) + QLatin1Char(' ') +
           Bench::figure(QStringLiteral("layout_ms"), layoutMs) + QLatin1Char(' ') +
           QStringLiteral("name_px=%1 columns=%2 ")
               .arg(shown.layout().namePixelSize)
               .arg(shown.layout().columns) +
           sizeFigure(screen);
}

// Pictures of the stage for checking by eye, into the folder TAMSU_SHOT_DIR names: the
// names cycling, and landed rounds of 1, 10 and 50 winners.
BENCHMARK("people-shots")
{
    const QString folder = qEnvironmentVariable("TAMSU_SHOT_DIR");
    // A run through every benchmark takes no pictures.
    if (folder.isEmpty())
        return QStringLiteral("median_ms=0 shots=0 (TAMSU_SHOT_DIR names no folder)");
    QDir().mkpath(folder);
    const QSize screen = Bench::screenSize();
    QElapsedTimer timer;
    timer.start();
    // Grabs the view as it stands and aborts if the picture cannot be written.
    const auto save = [&folder](StageMovie &stage, const QString &name) {
        if (!stage.view()->grab().save(folder + QLatin1Char('/') + name))
            qFatal("cannot write %s", qPrintable(name));
    };
    {
        auto stage = peopleStage(screen, crowdSize, QStringLiteral("一等奖 × 1"));
        stage->setVariable(QStringLiteral("setAsStartLuck"), QStringLiteral("yes"));
        // 63 steps, 1 008 ms of cycling, before the first picture.
        for (int t = 0; t < 1000; t += frameMs)
            stage->clock().step(frameMs);
        save(*stage, QStringLiteral("shot-people-cycle.png"));
    }
    const QList<QPair<int, QString>> rounds{{1, QStringLiteral("一等奖 × 1")},
                                            {10, QStringLiteral("三等奖 × 10")},
                                            {50, QStringLiteral("幸运奖 × 50")}};
    for (const auto &[count, caption] : rounds) {
        // A fresh stage for each round, so no landed grid carries over into the next picture.
        auto stage = peopleStage(screen, crowdSize, caption);
        landOn(*stage, count);
        save(*stage, QStringLiteral("shot-people-%1.png").arg(count));
    }
    // median_ms here is the total time for all four pictures, measured once.
    return Bench::figure(QStringLiteral("median_ms"), double(timer.elapsed())) +
           QStringLiteral(" shots=4 ") + sizeFigure(screen);
}
