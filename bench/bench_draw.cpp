// The draw window: loading many prizes, claiming a win, building the weighted prize list.
#include "benchmark.h"

#include "core/draw/drawclaim.h"
#include "core/people/participantstore.h"
#include "core/records/recordtime.h"
#include "data/dberror.h"
#include "stage/frmstart.h"
#include "ui/session.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

namespace
{

// Opens the draw window on the real stage movie and waits until its content is shown.
frmStart *openLoaded()
{
    auto *window = new frmStart;
    window->show();
    if (!QTest::qWaitFor([window] { return window->isContentShown(); }, 60000))
        qFatal("the draw window never showed its content");
    return window;
}

void addPrizes(int count, int weight, const QString &photoExtension = {})
{
    const Database &db = session().MainDb;
    Transaction tx(db);
    for (int id = 1; id <= count; ++id) {
        const QString photo = photoExtension.isEmpty()
                                  ? QString()
                                  : QStringLiteral("Photos\\JP%1%2").arg(id).arg(photoExtension);
        db.exec(QStringLiteral("INSERT INTO JPList (ID, JXName, JXNum, JXGroup, JPName, JPPhoto,"
                               " OrderNum) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {id, QStringLiteral("恭喜获得%1号奖品").arg(id), 10, weight,
                 QStringLiteral("奖品%1").arg(id), photo, id});
    }
    tx.commit();
}

// A full-HD photo-like JPEG (noise and gradients compress like a real picture).
QByteArray fullHdJpeg()
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    QRandomGenerator rng(4);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x / 8 + int(rng.bounded(40))) & 255, (y / 5) & 255, (x + y) / 12 & 255);
    }
    const QString path = session().AppPath + QStringLiteral("Photos/source.jpg");
    QImageWriter writer(path, "jpg");
    writer.setQuality(90);
    if (!writer.write(image))
        qFatal("cannot write the sample picture");
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

const QString movieFigure = QStringLiteral("movie=stage");

} // namespace

BENCHMARK("draw-load")
{
    const QByteArray jpeg = fullHdJpeg();
    for (int id = 1; id <= 500; ++id) {
        QFile file(session().AppPath + QStringLiteral("Photos/JP%1.jpg").arg(id));
        if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
            qFatal("cannot write a prize picture");
    }
    addPrizes(500, 1, QStringLiteral(".jpg"));
    const double median = Bench::medianMs(1, 5, [] { delete openLoaded(); });
    return Bench::figure(QStringLiteral("median_ms"), median) + QLatin1Char(' ') +
           Bench::figure(QStringLiteral("peak_rss_mb"), Bench::peakRssMb()) + QLatin1Char(' ') +
           movieFigure;
}

BENCHMARK("win-record")
{
    addPrizes(50, 1);
    const Database &db = session().MainDb;
    DrawClaim::prepareStore(db);
    const QString synchronous = db.query(QStringLiteral("PRAGMA synchronous")).value(0).toString();
    const QString journal = db.query(QStringLiteral("PRAGMA journal_mode")).value(0).toString();
    DrawClaim::Session draws = DrawClaim::create();
    DrawClaim::store(db, draws, storedTimeText(QDateTime::currentDateTime()));
    // What the window does at a stop: the pick, a place, the record and the log, one commit.
    const double median = Bench::medianMs(5, 200, [&db, &draws] {
        DrawClaim::claim(db, draws, storedTimeText(QDateTime::currentDateTime()));
    });
    return Bench::figure(QStringLiteral("median_ms"), median) +
           QStringLiteral(" synchronous=%1 journal=%2").arg(synchronous, journal);
}

// The same stop in ticket mode: the claim also spends one of the participant's draws.
BENCHMARK("win-record-ticket")
{
    addPrizes(50, 1);
    const Database &db = session().MainDb;
    DrawClaim::prepareStore(db);
    const int id = ParticipantStore::add(db, {QStringLiteral("T1"), {}, {}, 100000, 0});
    DrawClaim::Session draws = DrawClaim::create();
    DrawClaim::store(db, draws, storedTimeText(QDateTime::currentDateTime()));
    const DrawClaim::Holder holder{id, QStringLiteral("T1")};
    const double median = Bench::medianMs(5, 200, [&db, &draws, &holder] {
        DrawClaim::claim(db, draws, storedTimeText(QDateTime::currentDateTime()), holder);
    });
    return Bench::figure(QStringLiteral("median_ms"), median);
}

// A stop while another connection writes the file past the bound: how long the claim waits
// before it gives up as busy, and that it recorded nothing.
BENCHMARK("claim-busy")
{
    constexpr int runs = 3;
    addPrizes(5, 100);
    const Database &db = session().MainDb;
    DrawClaim::Session draws = DrawClaim::create();
    DrawClaim::store(db, draws, storedTimeText(QDateTime::currentDateTime()));
    const Database writer = Database::open(session().MainDbConnStr);
    writer.exec(QStringLiteral("BEGIN IMMEDIATE"));
    int busy = 0;
    const double median = Bench::medianMs(0, runs, [&] {
        try {
            DrawClaim::claim(db, draws, storedTimeText(QDateTime::currentDateTime()));
        } catch (const DbError &e) {
            busy += e.isBusy() ? 1 : 0;
        }
    });
    writer.exec(QStringLiteral("ROLLBACK"));
    return Bench::figure(QStringLiteral("median_ms"), median) +
           QStringLiteral(" busy_timeout_ms=%1 busy=%2/%3 recorded=%4")
               .arg(Database::busyTimeoutMs)
               .arg(busy)
               .arg(runs)
               .arg(db.query(QStringLiteral("SELECT count(*) FROM LuckList")).value(0).toInt());
}

BENCHMARK("random-array")
{
    addPrizes(100, 1000);
    frmStart *window = openLoaded();
    // Built from the prize list and sent to the stage.
    const double median = Bench::medianMs(3, 50, [window] { window->ReloadRndArr(); });
    delete window;
    return Bench::figure(QStringLiteral("median_ms"), median) + QLatin1Char(' ') + movieFigure;
}
