// The records window with 100 000 records: opening it, and exporting to xlsx and to text.
#include "benchdialogs.h"
#include "benchmark.h"

#include "records/frmlucklist.h"
#include "records/lucklistmodel.h"
#include "ui/session.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace
{

// The window's model must report exactly this many rows before anything is timed; the same number
// sets how many records fillRecords inserts.
constexpr int recordCount = 100000;
// Prize ids run 1 … 20, and each record takes jpID = i % 20 + 1, so every prize gets 5 000 of the
// 100 000 records.
constexpr int prizeCount = 20;

// Twenty prizes and 100 000 wins, one every 7 seconds.
void fillRecords()
{
    const Database &db = session().MainDb;
    // All prize rows and the generated records go into one transaction and are committed together.
    Transaction tx(db);
    // OrderNum is prizeCount - id, so prize 1 gets 19 and prize 20 gets 0.
    for (int id = 1; id <= prizeCount; ++id)
        db.exec(QStringLiteral("INSERT INTO JPList (ID, JPName, JXNum, JXGroup, JXName, OrderNum)"
                               " VALUES (?, ?, 1000, 1, ?, ?)"),
                {id, QStringLiteral("第%1号奖品 价值礼品一份").arg(id),
                 QStringLiteral("恭喜您获得第%1号奖品，请到服务台领奖").arg(id), prizeCount - id});
    // The recursive CTE counts 1 … 100 000 inside SQLite, so no row is bound one by one. Record i
    // goes to prize i % 20 + 1 (i = 1 to prize 2, i = 20 to prize 1) and is stamped 7·i seconds
    // after the base time, so the last is 700 000 s, about 8.1 days, later.
    db.exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                       " INSERT INTO LuckList (jpID, jpTime) SELECT i % ? + 1,"
                       " datetime('2024-01-01 08:00:00', '+' || (i * 7) || ' seconds') FROM n"),
        {recordCount, prizeCount});
    tx.commit();
}

// Clicks an export button of an open window and checks the file and the message.
QString exportBenchmark(const char *button, const QString &fileName, const QString &doneText)
{
    fillRecords();
    frmLuckList window;
    window.show();
    // Timing starts only once the window is exposed and its model already holds all 100 000 rows.
    if (!QTest::qWaitForWindowExposed(&window) || window.model()->rowCount() != recordCount)
        qFatal("records window not ready");
    const QString path = QDir(session().AppPath).filePath(fileName);
    auto *b = window.findChild<QPushButton *>(QString::fromLatin1(button));
    // The message expected after a good export: the done text, a newline, then the path with
    // native separators.
    const QString said = doneText + QLatin1Char('\n') + QDir::toNativeSeparators(path);
    // Each run queues the path first, because the save dialog takes the next queued name; with the
    // queue empty it returns an empty name, as if cancelled.
    const double median = Bench::medianMs(1, 5, [&] {
        Bench::Dialogs &dialogs = Bench::Dialogs::current();
        dialogs.fileNames << path;
        b->click();
        if (dialogs.lastText() != said)
            qFatal("export failed: %s", qPrintable(dialogs.lastText()));
    });
    // file_mb is the size of the last written file in MiB, for example 10 485 760 bytes gives
    // 10.000.
    return Bench::figure(QStringLiteral("median_ms"), median) + QLatin1Char(' ') +
           Bench::figure(QStringLiteral("file_mb"), QFile(path).size() / 1048576.0) +
           QLatin1Char(' ') + Bench::figure(QStringLiteral("peak_rss_mb"), Bench::peakRssMb());
}

} // namespace

BENCHMARK("records-open")
{
    fillRecords();
    // One warmup and seven timed runs; each run builds a new window and destroys it when the run
    // ends.
    const double median = Bench::medianMs(1, 7, [] {
        frmLuckList window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("records window never shown");
        // Pending events get one pass before the row count is checked.
        QApplication::processEvents();
        if (window.model()->rowCount() != recordCount)
            qFatal("records missing");
    });
    return Bench::figure(QStringLiteral("median_ms"), median) + QLatin1Char(' ') +
           Bench::figure(QStringLiteral("peak_rss_mb"), Bench::peakRssMb());
}

BENCHMARK("records-xlsx")
{
    return exportBenchmark("cmdToExcel", QStringLiteral("中奖记录.xlsx"),
                           QStringLiteral("名单导出完毕!"));
}

BENCHMARK("records-text")
{
    return exportBenchmark("cmdTotxt", QStringLiteral("中奖记录.txt"),
                           QStringLiteral("导出名单完毕"));
}
