// The seeded pick: fixed answers for a fixed seed (the same ones an independent Python
// HMAC gives), the array's form, and uniform picks.
#include "core/draw/drawcommit.h"
#include "core/draw/drawproof.h"

#include <QtTest>

using namespace DrawProof;

namespace
{

QByteArray fixedSeed()
{
    QByteArray seed;
    for (int i = 0; i < seedSize; ++i)
        seed += char(i);
    return seed;
}

} // namespace

class DrawProofTest : public QObject
{
    Q_OBJECT

private slots:
    void seedAndCommitment()
    {
        const QByteArray hash = sha256(fixedSeed());
        QCOMPARE(hash.toHex(),
                 QByteArray("630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710dd"));
        QCOMPARE(commitmentText(hash), QString("630d cd29 66c4 3366"));
        QCOMPARE(newSeed().size(), seedSize);
        QVERIFY(newSeed() != newSeed());
    }

    // The array in its logged form gives back the text the stage is sent.
    void arrayForm()
    {
        const Prizes stored{{3, 2}, {5, 1}, {6, 0}};
        const Prizes order = inArrayOrder(stored);
        QCOMPARE(prizesText(order), QString("5:1,3:2"));
        QCOMPARE(arrayText(order), RandomArray::build(stored));
        QCOMPARE(arrayText(order), QString("5|3|3"));
        QCOMPARE(arrayLength(order), quint64(3));
        QCOMPARE(arrayHash(order).toHex(),
                 QByteArray("22550b8bc829f21ef785588f73bef992067b194e20b50ce8802290a04b7587c0"));
        QCOMPARE(prizeAt(order, 0), 5);
        QCOMPARE(prizeAt(order, 2), 3);
        QCOMPARE(prizeAt(order, 3), 0);
        const auto parsed = parsePrizes("5:1,3:2");
        QVERIFY(parsed);
        QCOMPARE(prizesText(*parsed), QString("5:1,3:2"));
        for (const char *bad : {"", "5", "5:", "5:0", "5:-1", "a:1", "5:1,", "5:1:2", "5:65536",
                                "5:2000000000", "70000:1", "0:1"})
            QVERIFY2(!parsePrizes(bad), bad);
    }

    // Kept while the prizes' text stays; the array built elsewhere counts as the same array.
    void arrayHashCache()
    {
        const Prizes order = inArrayOrder({{3, 2}, {5, 1}});
        const QString text = prizesText(order);
        ArrayHashCache cache;
        QVERIFY(!cache.holds(text));
        QVERIFY(!cache.holds(""));
        QCOMPARE(cache.ofArray(text, RandomArray::build({{3, 2}, {5, 1}})), arrayHash(order));
        QVERIFY(cache.holds(text));
        // Not hashed again while the text is the same, even from other prizes.
        QCOMPARE(cache.of(text, Prizes{{9, 1}}), arrayHash(order));
        QCOMPARE(cache.ofArray(text, "9"), arrayHash(order));
        QCOMPARE(cache.of("9:1", Prizes{{9, 1}}), arrayHash(Prizes{{9, 1}}));
        QVERIFY(!cache.holds(text));
    }

    // Expected values from Python's hmac module. The huge length makes about half the
    // blocks fall in the biased range, so draws 3 and 8 take the retry blocks.
    void knownAnswers_data()
    {
        QTest::addColumn<quint64>("length");
        QTest::addColumn<quint64>("counter");
        QTest::addColumn<quint64>("index");
        for (const auto &[counter, index] :
             QList<std::pair<quint64, quint64>>{{1, 1}, {2, 2}, {3, 1}, {4, 2}, {5, 1}, {6, 0}})
            QTest::addRow("5|3|3 draw %llu", counter) << quint64(3) << counter << index;
        const quint64 huge = (quint64(1) << 63) + 1;
        QTest::newRow("huge, no retry") << huge << quint64(1) << quint64(7380749195807137138ULL);
        QTest::newRow("huge, two retries") << huge << quint64(3) << quint64(9051883958619146261ULL);
        QTest::newRow("huge, one retry") << huge << quint64(8) << quint64(3870659403820926939ULL);
        QTest::newRow("one entry") << quint64(1) << quint64(9) << quint64(0);
    }
    void knownAnswers()
    {
        QFETCH(quint64, length);
        QFETCH(quint64, counter);
        QFETCH(quint64, index);
        const QByteArray hash = arrayHash(Prizes{{5, 1}, {3, 2}});
        QCOMPARE(pickIndex(fixedSeed(), counter, hash, length), index);
    }

    // A million draws of one session over ten entries: every index about as often.
    // A void gives the prize's place back where the stored list puts it again, so the redraw
    // needs no change entry.
    void voidReturnsAPlace_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("prize");
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QString>("after");
        QTest::newRow("still listed") << "5:1:1,3:2:2" << 3 << "5:1,3:2"
                                      << "5:1:1,3:2:3";
        QTest::newRow("gone, first") << "3:2:1" << 7 << "7:1,3:2"
                                     << "7:1:1,3:2:1";
        QTest::newRow("gone, between") << "7:1:1,3:2:1" << 5 << "7:1,5:4,3:2"
                                       << "7:1:1,5:4:1,3:2:1";
        QTest::newRow("gone, its follower gone too") << "7:1:1,3:2:1" << 5 << "7:1,5:4,9:1,3:2"
                                                     << "7:1:1,5:4:1,3:2:1";
        QTest::newRow("gone, last") << "7:1:1" << 3 << "7:1,3:2"
                                    << "7:1:1,3:2:1";
        QTest::newRow("gone, nothing left") << "" << 3 << "3:2"
                                            << "3:2:1";
    }
    void voidReturnsAPlace()
    {
        QFETCH(QString, expected);
        QFETCH(int, prize);
        QFETCH(QString, drawn);
        QFETCH(QString, after);
        DrawProof::Prizes list = *DrawCommit::parseList(expected);
        DrawCommit::returnPlace(list, prize, drawn);
        QCOMPARE(DrawCommit::listText(list), after);
    }

    // Free texts stay one field of one line; only what encodeField writes is read back.
    void fieldEncoding_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::newRow("plain") << "A-01 张三"
                               << "A-01 张三" << true;
        QTest::newRow("controls") << "%00%09%0a%0d%1f%7f"
                                  << QString::fromLatin1("\0\t\n\r\x1f\x7f", 6) << true;
        QTest::newRow("percent, backslash") << "%25%5c"
                                            << "%\\" << true;
        QTest::newRow("capitals") << "%0A"
                                  << "" << false;
        QTest::newRow("needless escape") << "%41"
                                         << "" << false;
        QTest::newRow("bare percent") << "50%"
                                      << "" << false;
        QTest::newRow("short escape") << "%0"
                                      << "" << false;
        QTest::newRow("raw tab") << "a\tb"
                                 << "" << false;
        QTest::newRow("raw backslash") << "a\\b"
                                       << "" << false;
        QTest::newRow("broken UTF-8") << "%ff"
                                      << "" << false;
    }
    void fieldEncoding()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, readable);
        const std::optional<QString> read = DrawCommit::decodeField(field);
        QCOMPARE(read.has_value(), readable);
        if (readable) {
            QCOMPARE(*read, text);
            QCOMPARE(DrawCommit::encodeField(text), field);
        }
    }

    void picksAreUniform()
    {
        constexpr int length = 10;
        constexpr int draws = 1000000;
        const QByteArray hash = arrayHash(Prizes{{7, 3}, {2, 2}, {9, 1}, {4, 4}});
        QList<int> seen(length, 0);
        for (quint64 k = 1; k <= draws; ++k)
            ++seen[qsizetype(pickIndex(fixedSeed(), k, hash, length))];
        double chiSquare = 0;
        const double expected = double(draws) / length;
        for (int n : seen)
            chiSquare += (n - expected) * (n - expected) / expected;
        // Nine degrees of freedom; 27.88 is exceeded by chance once in a thousand.
        QVERIFY2(chiSquare < 27.88, qPrintable(QString::number(chiSquare)));
    }
};

QTEST_GUILESS_MAIN(DrawProofTest)
#include "tst_drawproof.moc"
