/*
 * Checks StoredPrize::read and StoredPrize::faultsMessage. read turns a prize row's id, places and
 * weight, given as any QVariant, into ints plus a fault text. faultsMessage turns a list of faults
 * into one message for the user. read's rows fix the accepted ranges, the types that convert, the
 * value left on refusal and how fault texts are built, and message's rows fix how names are
 * cleaned and shortened. manyFaults caps how many faults are named.
 */
#include "core/prizes/storedprize.h"

#include <QtTest>

#include <limits>

using StoredPrize::Fault;

// Lets QList<Fault> be a column type in the data table.
Q_DECLARE_METATYPE(QList<Fault>)

// The rule for a stored prize row, on the values a file or a server hands back.
class StoredPrizeTest : public QObject
{
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<QVariant>("places");
        QTest::addColumn<QVariant>("weight");
        QTest::addColumn<int>("readPlaces");
        QTest::addColumn<int>("readWeight");
        QTest::addColumn<bool>("drawable");
        QTest::addColumn<QString>("fault");
        const QVariant one(1);
        QTest::newRow("sound") << one << QVariant(3) << QVariant(2) << 3 << 2 << true << "";
        // An id at the int maximum and places of 32767 pass; a weight of 0 leaves the row sound
        // but not drawable, as places of 0 does in the next row.
        QTest::newRow("limits") << QVariant(qint64(std::numeric_limits<int>::max()))
                                << QVariant(32767) << QVariant(0) << 32767 << 0 << false << "";
        QTest::newRow("no place left")
            << one << QVariant(0) << QVariant(5) << 0 << 5 << false << "";
        // Whole-valued floating values convert, 4.0 to 4 and a float 2 to 2.
        QTest::newRow("whole double from a server")
            << one << QVariant(4.0) << QVariant(float(2)) << 4 << 2 << true << "";
        // Text is trimmed and may carry a plus sign.
        QTest::newRow("number as text")
            << one << QVariant(" 6 ") << QVariant("+1") << 6 << 1 << true << "";
        // Places are not held to the weight's 32767 limit: 100000 passes.
        QTest::newRow("places beyond 16 bits")
            << one << QVariant(100000) << one << 100000 << 1 << true << "";
        // A refused field reads as 0 while the others keep their values, and the fault quotes the
        // given value together with the field's range.
        QTest::newRow("places beyond int")
            << one << QVariant(qint64(1) << 31) << one << 0 << 1 << false
            << "名额\"2147483648\"不是 0 到 2147483647 之间的整数";
        QTest::newRow("null places") << one << QVariant() << one << 0 << 1 << false << "名额为空";
        QTest::newRow("blank places")
            << one << QVariant("  ") << one << 0 << 1 << false << "名额为空";
        QTest::newRow("places text") << one << QVariant("abc") << one << 0 << 1 << false
                                     << "名额\"abc\"不是 0 到 2147483647 之间的整数";
        QTest::newRow("places -1") << one << QVariant(-1) << one << 0 << 1 << false
                                   << "名额\"-1\"不是 0 到 2147483647 之间的整数";
        QTest::newRow("weight fraction") << one << one << QVariant(2.5) << 1 << 0 << false
                                         << "中奖几率\"2.5\"不是 0 到 32767 之间的整数";
        QTest::newRow("weight 1e12") << one << one << QVariant(1e12) << 1 << 0 << false
                                     << "中奖几率\"1000000000000\"不是 0 到 32767 之间的整数";
        QTest::newRow("weight NaN") << one << one << QVariant(qQNaN()) << 1 << 0 << false
                                    << "中奖几率\"nan\"不是 0 到 32767 之间的整数";
        QTest::newRow("weight infinite") << one << one << QVariant(qInf()) << 1 << 0 << false
                                         << "中奖几率\"inf\"不是 0 到 32767 之间的整数";
        QTest::newRow("weight beyond 64 bits")
            << one << one << QVariant(std::numeric_limits<qulonglong>::max()) << 1 << 0 << false
            << "中奖几率\"18446744073709551615\"不是 0 到 32767 之间的整数";
        // Binary data is named as such instead of being quoted.
        QTest::newRow("weight blob") << one << one << QVariant(QByteArray("\x01\x02", 2)) << 1 << 0
                                     << false << "中奖几率(二进制数据)不是 0 到 32767 之间的整数";
        // A bool is refused rather than read as 1.
        QTest::newRow("weight bool") << one << one << QVariant(true) << 1 << 0 << false
                                     << "中奖几率\"true\"不是 0 到 32767 之间的整数";
        // An id outside 1 to 2147483647 faults the row even though places and weight read
        // normally.
        QTest::newRow("id 0") << QVariant(0) << one << one << 1 << 1 << false
                              << "编号\"0\"不是 1 到 2147483647 之间的整数";
        QTest::newRow("id beyond int") << QVariant(qint64(1) << 31) << one << one << 1 << 1 << false
                                       << "编号\"2147483648\"不是 1 到 2147483647 之间的整数";
        // Values over 20 characters are cut to 20 plus an ellipsis, dropping the line break here.
        // Two faults are joined by a full-width comma, places first.
        QTest::newRow("long value cut short")
            << one << QVariant(QString(50, 'x') + "\n") << QVariant(-2) << 0 << 0 << false
            << "名额\"xxxxxxxxxxxxxxxxxxxx…\"不是 0 到 2147483647 之间的整数，"
               "中奖几率\"-2\"不是 0 到 32767 之间的整数";
    }
    void read()
    {
        QFETCH(QVariant, id);
        QFETCH(QVariant, places);
        QFETCH(QVariant, weight);
        QFETCH(int, readPlaces);
        QFETCH(int, readWeight);
        QFETCH(bool, drawable);
        QFETCH(QString, fault);
        const StoredPrize::Numbers n = StoredPrize::read(id, places, weight);
        QCOMPARE(n.fault, fault);
        // A row is sound exactly when its fault text is empty.
        QCOMPARE(n.sound(), fault.isEmpty());
        QCOMPARE(n.drawable(), drawable);
        QCOMPARE(n.places, readPlaces);
        QCOMPARE(n.weight, readWeight);
    }

    void message_data()
    {
        QTest::addColumn<QList<Fault>>("faults");
        QTest::addColumn<QString>("message");
        const QString head = "以下奖项的数据有误，不参与抽奖，请在奖项设置中改正：\n";
        QTest::newRow("none") << QList<Fault>{} << "";
        // The name is trimmed before it is quoted.
        QTest::newRow("by name") << QList<Fault>{{7, " 电视机 ", "名额为空"}}
                                 << head + "“电视机”：名额为空";
        // A blank name falls back to naming the prize by its id.
        QTest::newRow("no name: by id")
            << QList<Fault>{{7, "", "名额为空"}} << head + "编号 7 的奖项：名额为空";
        // Line breaks and control characters become spaces, a run of them just one: "a\nb\x01\tc"
        // gives "a b c".
        QTest::newRow("line breaks and control characters")
            << QList<Fault>{{1, "a\nb\x01\tc", "名额为空"}} << head + "“a b c”：名额为空";
        // Names over 30 characters keep 30 and gain an ellipsis.
        QTest::newRow("long name cut short")
            << QList<Fault>{{1, QString(40, QChar(0x5956)), "名额为空"}}
            << head + "“" + QString(30, QChar(0x5956)) + "…”：名额为空";
    }
    void message()
    {
        QFETCH(QList<Fault>, faults);
        QFETCH(QString, message);
        QCOMPARE(StoredPrize::faultsMessage(faults), message);
    }

    // A damaged list of thousands of rows names ten and counts the rest.
    void manyFaults()
    {
        QList<Fault> faults;
        for (int id = 1; id <= 5000; ++id)
            faults.append({id, QString("奖%1").arg(id), "名额为空"});
        const QStringList lines = StoredPrize::faultsMessage(faults).split('\n');
        QCOMPARE(lines.size(), 12);
        QCOMPARE(lines.at(10), QString("“奖10”：名额为空"));
        QCOMPARE(lines.last(), QString("另有 4990 个奖项数据有误。"));
    }
};

QTEST_GUILESS_MAIN(StoredPrizeTest)
#include "tst_storedprize.moc"
