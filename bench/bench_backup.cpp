// Backing up and restoring a large event: 200 prizes with 250 KB pictures and 100 000 wins.
#include "benchmark.h"

#include "core/backup/databackup.h"
#include "core/backup/datarestore.h"
#include "ui/session.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace
{

// Used both as the range of prize IDs and as the modulus that spreads the wins, so every win
// points at an existing prize.
constexpr int prizeCount = 200;
// 256 000 bytes, a multiple of 4, so fillRange below fills the whole buffer with 64 000 random
// 32-bit words.
constexpr int pictureBytes = 250 * 1024;
constexpr int recordCount = 100000;

void fillEvent()
{
    const Session &c = session();
    // One transaction covers the prize rows and the wins, so they are stored together by the
    // single commit at the end.
    Transaction tx(c.MainDb);
    for (int id = 1; id <= prizeCount; ++id) {
        const QString photo = QStringLiteral("Photos\\JP%1.jpg").arg(id);
        c.MainDb.exec(
            QStringLiteral("INSERT INTO JPList (ID, JPName, JXNum, JXGroup, JXName, JPPhoto,"
                           " OrderNum) VALUES (?, ?, 1000, 1, ?, ?, ?)"),
            {id, QStringLiteral("第%1号奖品").arg(id), QStringLiteral("恭喜"), photo, id});
        QByteArray bytes(pictureBytes, Qt::Uninitialized);
        // Random bytes leave nothing to squeeze out, much as real JPEG data.
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()),
                                              bytes.size() / 4);
        QFile file(hostPath(photo, StoredPath::Folder::Photos));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write a picture");
    }
    // Generates i = 1 to 100 000 in one statement; jpID is i % 200 + 1, so i = 199 gives prize 200
    // and i = 200 wraps to prize 1, each prize getting 500 wins, timed 7 seconds apart from a
    // fixed start.
    c.MainDb.exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                       " INSERT INTO LuckList (jpID, jpTime) SELECT i % ? + 1,"
                       " datetime('2024-01-01 08:00:00', '+' || (i * 7) || ' seconds') FROM n"),
        {recordCount, prizeCount});
    tx.commit();
}

// Always the same path, so each backup replaces the last and figures reads the size of the latest
// file.
QString backupFile()
{
    return QDir(session().AppPath).filePath(QStringLiteral("event.tamsu-backup"));
}

void backUp()
{
    const DataBackup::Result r = DataBackup::create(
        session().AppPath, backupFile(), QStringLiteral("1"), QDateTime::currentDateTime());
    if (!r.error.isEmpty())
        qFatal("backup failed: %s", qPrintable(r.error));
}

QString figures(double median)
{
    // The file size in bytes is divided by 1 048 576 to report MiB.
    return Bench::figure(QStringLiteral("median_ms"), median) + QLatin1Char(' ') +
           Bench::figure(QStringLiteral("file_mb"), QFile(backupFile()).size() / 1048576.0) +
           QLatin1Char(' ') + Bench::figure(QStringLiteral("peak_rss_mb"), Bench::peakRssMb());
}

} // namespace

BENCHMARK("backup")
{
    fillEvent();
    return figures(Bench::medianMs(1, 5, backUp));
}

// Checking the whole file, the swap with the session's database closed and open again, and
// clearing away the replaced data so that every run finds the same folder.
BENCHMARK("restore")
{
    fillEvent();
    backUp();
    Session &c = session();
    const double median = Bench::medianMs(1, 5, [&c] {
        DataRestore restore(c.AppPath);
        if (const QString e = restore.prepare(backupFile()); !e.isEmpty())
            qFatal("restore refused: %s", qPrintable(e));
        const QString kept = restore.keptFolderFor(QDateTime::currentDateTime());
        // The session's connection is closed before apply replaces the database file, and reopened
        // afterwards from the same connection string so the session and the next run use the
        // restored data.
        c.MainDb.close();
        if (const QString e = restore.apply(kept); !e.isEmpty())
            qFatal("restore failed: %s", qPrintable(e));
        c.MainDb = Database::open(c.MainDbConnStr);
        QDir(kept).removeRecursively();
    });
    return figures(median);
}
