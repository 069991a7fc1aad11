// Values of a row as numbers: whatever a damaged or hostile database holds reads as a number,
// 0 where none stands for it.
#include "data/recordset.h"

#include <QtTest>

#include <limits>

class RecordSetTest : public QObject
{
    Q_OBJECT

private slots:
    void integer_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint64>("expected");
        // The two extremes of qint64 must pass through exactly, whether given as numbers or as
        // text.
        const qint64 largest = std::numeric_limits<qint64>::max();
        const qint64 smallest = std::numeric_limits<qint64>::min();
        QTest::newRow("number") << QVariant(qint64(42)) << qint64(42);
        QTest::newRow("text") << QVariant("42") << qint64(42);
        QTest::newRow("largest") << QVariant(largest) << largest;
        QTest::newRow("smallest") << QVariant(smallest) << smallest;
        QTest::newRow("largest as text") << QVariant("9223372036854775807") << largest;
        QTest::newRow("null") << QVariant() << qint64(0);
        QTest::newRow("words") << QVariant("abc") << qint64(0);
        // Text holding a whole number written as a fraction still reads as that number.
        QTest::newRow("fraction as text") << QVariant("-7.0") << qint64(-7);
        // Values out of range give 0 rather than the nearest limit, whether they come as text or
        // as doubles.
        QTest::newRow("huge as text") << QVariant("1e300") << qint64(0);
        QTest::newRow("huge negative as text") << QVariant("-1e300") << qint64(0);
        QTest::newRow("beyond 64 bits as text") << QVariant("9223372036854775808") << qint64(0);
        QTest::newRow("infinite") << QVariant("inf") << qint64(0);
        QTest::newRow("not a number") << QVariant("nan") << qint64(0);
        QTest::newRow("huge") << QVariant(1e300) << qint64(0);
        // -1e19 lies below the smallest qint64, about -9.22e18, so it gives 0.
        QTest::newRow("huge negative") << QVariant(-1e19) << qint64(0);
    }
    void integer()
    {
        QFETCH(QVariant, value);
        QFETCH(qint64, expected);
        // One column named "n" and one row holding the value under test.
        const RecordSet rows({QStringLiteral("n")}, {{value}});
        QCOMPARE(rows.integer(QStringLiteral("n")), expected);
    }
};

QTEST_GUILESS_MAIN(RecordSetTest)

#include "tst_recordset.moc"
