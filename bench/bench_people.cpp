// The participant list: importing 10 000 rows from a workbook and from a comma separated file
// (read, checked, stored), and finding one code among 100 000 participants.
#include "benchmark.h"

#include "core/people/participantstore.h"
#include "core/people/peopleimport.h"
#include "core/people/peopletable.h"
#include "core/people/sheetfile.h"
#include "ui/session.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace
{

constexpr int importRows = 10000;
constexpr int lookupRows = 100000;

// Builds participants with IDs from 1; each code is 13 800 000 000 + 7·i, so codes are distinct
// 11-digit numbers (i = 2 gives 13800000014), and the 64-bit literal keeps the sum from
// overflowing int.
QList<Participant> people(int count)
{
    QList<Participant> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        Participant p;
        p.id = i + 1;
        // Groups cycle through 40 names and the fourth value through 1 to 3.
        p.values = {QString::number(13800000000LL + i * 7), QStringLiteral("参与者%1").arg(i),
                    QStringLiteral("第%1组").arg(i % 40), 1 + i % 3, 0};
        list << p;
    }
    return list;
}

QByteArray csvOf(const QList<Participant> &list)
{
    // The header row first, then each participant's cells joined with plain commas, one line per
    // row.
    QString text = PeopleTable::header().join(QLatin1Char(',')) + QLatin1Char('\n');
    for (const Participant &p : list) {
        QStringList cells;
        for (int c = 0; c < PeopleTable::ColumnCount; ++c)
            cells << PeopleTable::cell(p, c);
        text += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text.toUtf8();
}

// What the window does from the chosen file to the stored list.
void importFile(const QString &path)
{
    const Database &db = session().MainDb;
    // Emptied first, so every timed import starts from the same empty list and the existing codes
    // handed to the plan do not grow between runs.
    db.exec(QStringLiteral("DELETE FROM UserList"));
    const Sheet sheet = SheetFile::read(path);
    // The column mapping is guessed from the first row's cells, the header written by the export
    // or by csvOf.
    const PeopleImport::Plan plan = PeopleImport::plan(
        sheet, PeopleImport::guessMapping(sheet.rows.value(0).cells), ParticipantStore::codes(db));
    // Any read error, a row count other than 10 000 or a single bad row aborts the benchmark.
    if (sheet.failed() || plan.rows.size() != importRows || !plan.bad.isEmpty())
        qFatal("import failed: %s", qPrintable(sheet.error + plan.error));
    ParticipantStore::addAll(db, plan.rows);
}

} // namespace

BENCHMARK("people-import")
{
    const QList<Participant> list = people(importRows);
    const QString workbook = QDir(session().AppPath).filePath(QStringLiteral("名单.xlsx"));
    if (PeopleTable::exportWorkbook(list, workbook).failed())
        qFatal("cannot write the workbook");
    const QString csv = QDir(session().AppPath).filePath(QStringLiteral("名单.csv"));
    QFile file(csv);
    if (!file.open(QIODevice::WriteOnly) || file.write(csvOf(list)) < 0)
        qFatal("cannot write the csv file");
    // Closed so the written bytes are flushed before the first import reads the file.
    file.close();
    const double xlsx = Bench::medianMs(1, 7, [&] { importFile(workbook); });
    const double text = Bench::medianMs(1, 7, [&] { importFile(csv); });
    return Bench::figure(QStringLiteral("median_ms"), xlsx) + QLatin1Char(' ') +
           Bench::figure(QStringLiteral("csv_ms"), text) + QLatin1Char(' ') +
           Bench::figure(QStringLiteral("peak_rss_mb"), Bench::peakRssMb());
}

BENCHMARK("people-lookup")
{
    const Database &db = session().MainDb;
    QList<ParticipantValues> rows;
    // Only the values are stored; the IDs set by people() are dropped.
    for (const Participant &p : people(lookupRows))
        rows << p.values;
    ParticipantStore::addAll(db, rows);
    const double median = Bench::medianMs(20, 501, [&] {
        // A random index over all 100 000 rows on each call, so each lookup picks a code anywhere
        // in the table.
        const int i = int(QRandomGenerator::global()->bounded(lookupRows));
        if (!ParticipantStore::findByCode(db, rows.at(i).code))
            qFatal("code not found");
    });
    return Bench::figure(QStringLiteral("median_ms"), median);
}
