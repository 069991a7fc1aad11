/*
 * Tests the backup archive. Files written with a version, a creation time and progress reports
 * come back byte for byte when extracted. A failing write keeps the archive already on disk. A
 * vetting callback can refuse the manifest before anything is extracted. isSafePath sorts entry
 * paths into accepted and refused ones.
 */
#include "core/backup/backuparchive.h"
#include "support/filebytes.h"

#include <QTemporaryDir>
#include <QtTest>

class BackupArchiveTest : public QObject
{
    Q_OBJECT

private slots:
    // Larger than one copy chunk, empty, and in folders below: each comes back byte for byte.
    void writtenFilesComeBack()
    {
        QTemporaryDir dir;
        // 3 << 19 is 1572864 bytes. They are filled with i * 7 % 251 so the content is not uniform
        // and a chunk copied to the wrong place would show.
        QByteArray big(3 << 19, '\0');
        for (qsizetype i = 0; i < big.size(); ++i)
            big[i] = char(i * 7 % 251);
        const QList<QPair<QString, QByteArray>> files = {
            {"db/Data.db", big}, {"Photos/奖品 1.png", "两"}, {"Skin/Src/empty.mp3", ""}};
        QList<BackupArchive::Source> sources;
        for (const auto &[path, bytes] : files) {
            writeFile(dir.filePath("in/" + path), bytes);
            // Each source pairs the path stored in the archive with the file it is read from. The
            // stored path is what extract recreates under the out folder.
            sources.append({path, dir.filePath("in/" + path)});
        }
        // A fixed UTC time lets the manifest's created value be compared exactly after reading.
        const QDateTime created(QDate(2026, 12, 13), QTime(8, 30, 5), Qt::UTC);
        int reports = 0;
        const QString archive = dir.filePath("a.tamsu-backup");
        QCOMPARE(BackupArchive::write(archive, "1.2.3", created, sources,
                                      [&](qint64 done, qint64 total) {
                                          QVERIFY(done <= total);
                                          ++reports;
                                      }),
                 QString());
        // The big file must give at least two progress reports, and each report must have done no
        // greater than total.
        QVERIFY(reports >= 2);

        const BackupArchive::Extracted read = BackupArchive::extract(archive, dir.filePath("out"));
        QCOMPARE(read.error, QString());
        QCOMPARE(read.manifest.programVersion, QString("1.2.3"));
        QCOMPARE(read.manifest.created, created);
        // One manifest entry per source, including the empty file.
        QCOMPARE(read.manifest.entries.size(), files.size());
        for (const auto &[path, bytes] : files)
            QCOMPARE(bytesOf(dir.filePath("out/" + path)), bytes);
    }

    // A source that cannot be read fails the write and leaves the earlier archive whole.
    void failedWriteKeepsEarlierArchive()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("a.txt"), "A");
        const QString archive = dir.filePath("a.tamsu-backup");
        QCOMPARE(BackupArchive::write(archive, "1", QDateTime::currentDateTime(),
                                      {{"a.txt", dir.filePath("a.txt")}}),
                 QString());
        // The first archive's bytes are kept to show that the failed second write left the file as
        // it was.
        const QByteArray earlier = bytesOf(archive);
        const QString error = BackupArchive::write(
            archive, "1", QDateTime::currentDateTime(),
            {{"a.txt", dir.filePath("a.txt")}, {"gone.txt", dir.filePath("gone.txt")}});
        // The error must name the source that could not be read.
        QVERIFY(error.contains("gone.txt"));
        QCOMPARE(bytesOf(archive), earlier);
    }

    // A manifest the caller refuses: its answer is the error, and not a byte is written.
    void vettingRefusesBeforeWriting()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("in/a.txt"), "A");
        const QString archive = dir.filePath("a.tamsu-backup");
        QCOMPARE(BackupArchive::write(archive, "1", QDateTime::currentDateTime(),
                                      {{"sub/a.txt", dir.filePath("in/a.txt")}}),
                 QString());
        QStringList told;
        const BackupArchive::Extracted read = BackupArchive::extract(
            archive, dir.filePath("out"), {}, [&](const BackupArchive::Manifest &m) {
                for (const BackupArchive::Entry &e : m.entries)
                    told << e.path;
                return QString("不要");
            });
        QCOMPARE(read.error, QString("不要"));
        QCOMPARE(told, QStringList({"sub/a.txt"}));
        // Refusal must come before the output folder is even created.
        QVERIFY(!QFileInfo::exists(dir.filePath("out")));
    }

    // Refused forms cover parent and current-folder steps, absolute and drive paths, empty names,
    // backslashes and control characters. Dots inside a name are accepted.
    void safePaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("safe");
        QTest::newRow("database") << "db/Data.db" << true;
        QTest::newRow("Chinese and blanks") << "Photos/奖品 1.png" << true;
        QTest::newRow("dots inside a name") << "Photos/a..b.png" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("parent") << "../x" << false;
        QTest::newRow("parent inside") << "Photos/../../x" << false;
        QTest::newRow("current") << "./x" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("empty name") << "Photos//x" << false;
        QTest::newRow("backslash") << "..\\x" << false;
        QTest::newRow("drive") << "C:/x" << false;
        QTest::newRow("drive relative") << "C:x" << false;
        QTest::newRow("control character") << "Photos/a\nb" << false;
    }
    void safePaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, safe);
        QCOMPARE(BackupArchive::isSafePath(path), safe);
    }
};

QTEST_GUILESS_MAIN(BackupArchiveTest)
#include "tst_backuparchive.moc"
