// How a file's commits reach its disk, set in one place for the draw, the designer and a
// restored file.
#include "data/database.h"
#include "data/sqldialect.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using SqlDialect::Journal;

class JournalTest : public QObject
{
    Q_OBJECT

private slots:
    void setJournal_data()
    {
        QTest::addColumn<Journal>("journal");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("synchronous");
        QTest::newRow("flushed log") << Journal::FlushedLog << "wal" << 2;
        QTest::newRow("log") << Journal::Log << "wal" << 1;
        QTest::newRow("none") << Journal::None << "delete" << 2;
    }
    void setJournal()
    {
        QFETCH(Journal, journal);
        QFETCH(QString, mode);
        QFETCH(int, synchronous);
        QTemporaryDir dir;
        const QString file = dir.filePath("x.db");
        QFile(file).open(QIODevice::WriteOnly);
        Database db = Database::open(file);
        // Coming from the other mode shows each one is set, not left as found.
        db.query(journal == Journal::None ? "PRAGMA journal_mode = WAL"
                                          : "PRAGMA journal_mode = DELETE");
        SqlDialect::setJournal(db, journal);
        QCOMPARE(db.query("PRAGMA journal_mode").value(0).toString(), mode);
        QCOMPARE(db.query("PRAGMA synchronous").value(0).toInt(), synchronous);
        db.exec("CREATE TABLE t (x INTEGER)");
        QCOMPARE(QFile::exists(file + "-wal"), mode == "wal");
    }
};

QTEST_GUILESS_MAIN(JournalTest)
#include "tst_journal.moc"
