// Start-up of a station on a shared server whose prize pictures include one of 600 MB: the
// time until the main window shows, and this process's peak memory then and once every
// picture the station may take is in step.
#include "benchmark.h"

#include "app/frmmain.h"
#include "app/startup.h"
#include "core/store/storesettings.h"
#include "data/schema.h"
#include "data/serverstore.h"
#include "support/pgserver.h"
#include "ui/mainstore.h"
#include "ui/session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

// The large picture is 600 × 1024 × 1024 bytes of 'x', built by the server.
constexpr int hugeMb = 600;
// Twenty ordinary pictures JP1 … JP20; JPList gets 21 prizes, and the 21st points at the large
// picture.
constexpr int usualPictures = 20;
// An md5 hex text is 32 characters, so repeating it 512 × 32 times makes 512 × 32 × 32 = 524 288
// bytes, 512 KiB, for each ordinary picture.
constexpr int usualKb = 512;

// The rows are made on the server itself, so that making them costs this process nothing.
void fillServer(const ServerAddress &address)
{
    const Database db = ServerStore::open(address);
    // The schema upgrade runs before any insert into its tables.
    Schema::upgradeMainDb(db);
    db.exec(QStringLiteral("INSERT INTO JPList (ID, JXName, JXNum, JXGroup, JPName, JPPhoto,"
                           " OrderNum) SELECT i, '恭喜', 5, 1, '奖品' || i,"
                           " 'Photos\\JP' || i || '.jpg', i FROM generate_series(1, ?) AS i"),
            {usualPictures + 1});
    // Each Digest is the hex SHA-256 of the picture's bytes, computed by the server.
    db.exec(QStringLiteral("INSERT INTO PrizePhoto (Path, Data, Digest) SELECT"
                           " 'Photos\\JP' || i || '.jpg', d, encode(sha256(d), 'hex') FROM"
                           " (SELECT i, convert_to(repeat(md5(i::text), ? * 32), 'UTF8') AS d"
                           " FROM generate_series(1, ?) AS i) AS pictures"),
            {usualKb, usualPictures});
    // The large picture is stored under the path of prize 21, Photos\JP21.jpg.
    db.exec(
        QStringLiteral("INSERT INTO PrizePhoto (Path, Data, Digest) SELECT ?, d,"
                       " encode(sha256(d), 'hex') FROM"
                       " (SELECT convert_to(repeat('x', ? * 1024 * 1024), 'UTF8') AS d) AS huge"),
        {QStringLiteral("Photos\\JP%1.jpg").arg(usualPictures + 1), hugeMb});
}

int filesIn(const QString &folder)
{
    // Only plain files count; subfolders are left out.
    return int(QDir(folder).entryList(QDir::Files).size());
}

} // namespace

BENCHMARK("startup-server-photo")
{
    // With no PostgreSQL available, the run ends with the reason instead of reporting figures.
    if (const QString reason = PgServer::unavailableReason(); !reason.isEmpty())
        qFatal("no PostgreSQL server for this benchmark: %s", qPrintable(reason));
    PgServer server;
    if (!server.isRunning() || !server.createDatabase(QStringLiteral("tamsu")))
        qFatal("the benchmark's server did not start: %s", qPrintable(server.error()));
    StoreSettings::Choice choice;
    choice.kind = StoreSettings::Kind::Server;
    // The station reaches the benchmark's own database as the server's super user.
    choice.server = {server.host(), server.port(), QStringLiteral("tamsu"), PgServer::superUser};
    choice.station = QStringLiteral("一号台");
    fillServer(choice.server);
    // The store file lives in a temporary directory that is removed when the benchmark returns.
    QTemporaryDir settings;
    const QString storeFile = settings.filePath(QStringLiteral("store.ini"));
    if (!StoreSettings::write(choice, storeFile))
        qFatal("cannot write the store choice");

    const QString folder = session().AppPath;
    // The main database the benchmark folder opened is closed before the timed start-up.
    session().MainDb.close();
    // VmHWM is a high-water mark, so this and every later reading can only stay the same or grow.
    const double rssBefore = Bench::peakRssMb();
    QElapsedTimer timer;
    timer.start();
    frmMain window;
    if (!Startup::run(window, folder, storeFile))
        qFatal("start-up failed");
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("main window never shown");
    // window_ms covers building the window, the start-up with the server store, showing it and
    // waiting until it is exposed.
    const double windowMs = timer.nsecsElapsed() / 1e6;
    const double rssAtWindow = Bench::peakRssMb();
    // The prize window and the draw window wait for the pictures; this is when they have them.
    MainStore::fetchPrizePhotos();
    // The same timer keeps running, so in_step_ms includes window_ms.
    const double inStepMs = timer.nsecsElapsed() / 1e6;
    // pictures_written counts the files in the folder's Photos directory once the fetch has
    // returned.
    const int written = filesIn(folder + QStringLiteral("Photos"));
    session().MainDb.close();
    return Bench::figure(QStringLiteral("window_ms"), windowMs) + QLatin1Char(' ') +
           Bench::figure(QStringLiteral("in_step_ms"), inStepMs) + QLatin1Char(' ') +
           Bench::figure(QStringLiteral("rss_before_mb"), rssBefore) + QLatin1Char(' ') +
           Bench::figure(QStringLiteral("peak_rss_at_window_mb"), rssAtWindow) + QLatin1Char(' ') +
           Bench::figure(QStringLiteral("peak_rss_mb"), Bench::peakRssMb()) +
           QStringLiteral(" pictures_written=%1").arg(written);
}
