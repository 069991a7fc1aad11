/*
 * Tests how people become drawable and how they are drawn. Eligibility turns candidate rows into
 * entries of id and weight under a Rule. PeoplePick takes a seed, a counter, those entries with
 * their arrayHash and length, and ids to skip, and returns winner ids. The data-driven slots
 * compare eligible lists and parse or print the id:weight list text. The rest replay rounds for
 * determinism and no repeats, and test a million single picks and many two-winner rounds against
 * the weights with chi-squared.
 */
#include "core/draw/peoplepick.h"
#include "core/people/eligibility.h"
#include "core/people/participantstore.h"
#include "support/tempprogramfolder.h"

#include <QtTest>

#include <array>

using Eligibility::Candidate;
using Eligibility::Entry;
using Eligibility::Rule;

// Rule is used as a QTest column type and read back with QFETCH, which needs it registered as a
// metatype.
Q_DECLARE_METATYPE(Eligibility::Rule)

namespace
{

// One fixed seed serves every slot, so a failure replays identically; rounds are compared with
// each other rather than with hard-coded winners.
const QByteArray seed = QByteArray(32, '\x5a');

// Keeps entry order, so a comparison checks the order eligible returns as well as who is in it.
QList<int> idsOf(const QList<Entry> &entries)
{
    QList<int> ids;
    for (const Entry &entry : entries)
        ids << entry.id;
    return ids;
}

// Chi-squared of observed counts against expected shares of `total`.
double chiSquared(const QList<qint64> &observed, const QList<double> &shares, qint64 total)
{
    // Sums (observed − expected)² / expected, with expected = share × total; counts {3, 7} with
    // shares {0.5, 0.5} of 10 give (4 + 4) / 5 = 1.6.
    double sum = 0;
    for (qsizetype i = 0; i < observed.size(); ++i) {
        const double expected = shares[i] * double(total);
        sum += (double(observed[i]) - expected) * (double(observed[i]) - expected) / expected;
    }
    return sum;
}

} // namespace

// Who may be drawn, with what weight, and the pick over them: the same for everyone who
// replays it, never a repeat in a round, and as likely as the weights say.
class PeoplePickTest : public QObject
{
    Q_OBJECT

private slots:
    // Candidate fields, as the row comment reads them, are id, draws, draws used, group and a won
    // flag. The Rule's first flag lets past winners in, its list keeps only the named groups, and
    // its last flag weights by draws left. A default Rule gives each remaining person weight 1.
    // The id 0 candidate, with 9 draws and no group, is expected in no row.
    void eligibleFollowsTheRule_data()
    {
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QList<qint64>>("weights");
        // 1 研发部 2 left; 2 销售部 used up; 3 研发部 won; 4 销售部 1 left; 5 " 研发部 " 3 left.
        QTest::newRow("default") << Rule{} << QList<int>{1, 4, 5} << QList<qint64>{1, 1, 1};
        // Candidate 3 has won yet still has a draw left, so only this flag brings it in.
        QTest::newRow("several wins")
            << Rule{true, {}, false} << QList<int>{1, 3, 4, 5} << QList<qint64>{1, 1, 1, 1};
        // Groups compare after trimming: candidate 5's " 研发部 " matches.
        QTest::newRow("one group") << Rule{false, {QStringLiteral("研发部")}, false}
                                   << QList<int>{1, 5} << QList<qint64>{1, 1};
        // Several groups admit anyone in any of them; the rule's own trailing blank is trimmed
        // too.
        QTest::newRow("two groups")
            << Rule{false, {QStringLiteral("研发部 "), QStringLiteral("销售部")}, false}
            << QList<int>{1, 4, 5} << QList<qint64>{1, 1, 1};
        // A group nobody belongs to gives an empty list, not a failure.
        QTest::newRow("unknown group")
            << Rule{false, {QStringLiteral("财务部")}, false} << QList<int>{} << QList<qint64>{};
        // Weight is draws minus draws used: id 1 gets 2 − 0 = 2, id 3 gets 2 − 1 = 1, id 4 gets 2
        // − 1 = 1, id 5 gets 3 − 0 = 3.
        QTest::newRow("weighted by draws left")
            << Rule{true, {}, true} << QList<int>{1, 3, 4, 5} << QList<qint64>{2, 1, 1, 3};
    }

    void eligibleFollowsTheRule()
    {
        QFETCH(Rule, rule);
        QFETCH(QList<int>, ids);
        QFETCH(QList<qint64>, weights);
        // Given out of order: the pick relies on id order.
        const QList<Candidate> candidates{{5, 3, 0, QStringLiteral(" 研发部 "), false},
                                          {2, 1, 1, QStringLiteral("销售部"), false},
                                          {1, 2, 0, QStringLiteral("研发部"), false},
                                          {4, 2, 1, QStringLiteral("销售部"), false},
                                          {3, 2, 1, QStringLiteral("研发部"), true},
                                          {0, 9, 0, QString(), false}};
        // Expected ids are ascending although candidates arrive as 5, 2, 1, 4, 3, 0, so eligible
        // returns them sorted by id.
        const QList<Entry> entries = Eligibility::eligible(candidates, rule);
        QCOMPARE(idsOf(entries), ids);
        QList<qint64> got;
        for (const Entry &entry : entries)
            got << entry.weight;
        QCOMPARE(got, weights);
    }

    // A win on record, not only the prize column, keeps a person out of the next round; a
    // voided one does not.
    void candidatesReadTheListAndItsWins()
    {
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        const int first =
            ParticipantStore::add(db, {QStringLiteral("A1"), {}, QStringLiteral("X"), 2, 0});
        const int second =
            ParticipantStore::add(db, {QStringLiteral("A2"), {}, QStringLiteral("Y"), 1, 0});
        // The win goes straight into LuckList without touching the participant row, so won has to
        // come from the records.
        db.exec(
            QStringLiteral("INSERT INTO LuckList (jpID, jpTime, ParticipantID) VALUES (1, ?, ?)"),
            {QStringLiteral("2026-12-14 10:00:00"), second});
        // This row carries a VoidTime, so the first person's win does not count.
        db.exec(QStringLiteral("INSERT INTO LuckList (jpID, jpTime, ParticipantID, VoidTime,"
                               " VoidReason) VALUES (1, ?, ?, ?, ?)"),
                {QStringLiteral("2026-12-14 10:01:00"), first,
                 QStringLiteral("2026-12-14 10:02:00"), QStringLiteral("未到场")});
        // Candidates come back in id order: first, then second.
        const QList<Candidate> candidates = Eligibility::candidates(db);
        QCOMPARE(candidates.size(), 2);
        QCOMPARE(candidates[0].id, first);
        QCOMPARE(candidates[0].entries, 2);
        QCOMPARE(candidates[0].group, QStringLiteral("X"));
        QVERIFY(!candidates[0].won);
        QVERIFY(candidates[1].won);
        // Second still has its one draw unused; only the recorded win keeps it out.
        QCOMPARE(idsOf(Eligibility::eligible(candidates, {})), QList<int>{first});
    }

    // The list text is id:weight pairs joined by commas. A row is valid only in the one form
    // listText would print: ids strictly rising from 1, weights 1 to 65535, and no signs, blanks,
    // leading zeros or empty fields. Empty text is the empty list.
    void listTextRoundTripsAndRefusesOtherForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("one") << QStringLiteral("7:1") << true;
        // 65535 is the largest weight accepted; ids are not held to that bound.
        QTest::newRow("several") << QStringLiteral("1:2,5:1,900000:65535") << true;
        QTest::newRow("weight 0") << QStringLiteral("1:0") << false;
        QTest::newRow("weight too big") << QStringLiteral("1:65536") << false;
        QTest::newRow("id 0") << QStringLiteral("0:1") << false;
        QTest::newRow("negative") << QStringLiteral("-1:1") << false;
        QTest::newRow("out of order") << QStringLiteral("5:1,3:1") << false;
        QTest::newRow("twice") << QStringLiteral("3:1,3:1") << false;
        QTest::newRow("leading zero") << QStringLiteral("03:1") << false;
        QTest::newRow("plus sign") << QStringLiteral("+3:1") << false;
        QTest::newRow("space") << QStringLiteral("3: 1") << false;
        QTest::newRow("three fields") << QStringLiteral("3:1:1") << false;
        QTest::newRow("trailing comma") << QStringLiteral("3:1,") << false;
        // 4294967297 is 2^32 + 1; cut to 32 bits it would read as 1, so this row demands a refusal
        // rather than a narrowed id.
        QTest::newRow("id beyond int") << QStringLiteral("4294967297:1") << false;
    }

    void listTextRoundTripsAndRefusesOtherForms()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const auto parsed = PeoplePick::parseList(text);
        QCOMPARE(parsed.has_value(), valid);
        // The round trip must be exact, which is why only canonical text counts as valid.
        if (valid)
            QCOMPARE(PeoplePick::listText(*parsed), text);
    }

    void aRoundHasNoRepeatsAndReplaysTheSame()
    {
        QList<Entry> entries;
        // Ids are 3, 6, …, 180, and every fourth weighs 5: 45 × 1 + 15 × 5 = 120 in all.
        for (int id = 1; id <= 60; ++id)
            entries.append({id * 3, id % 4 == 0 ? 5 : 1});
        const QList<int> fifty = PeoplePick::round(seed, 11, entries, 50);
        QCOMPARE(fifty.size(), 50);
        QCOMPARE(QSet<int>(fifty.begin(), fifty.end()).size(), 50);
        // Winners are entry ids, not positions in the list.
        for (int id : fifty)
            QVERIFY(id % 3 == 0 && id >= 3 && id <= 180);
        // The same seed, counter and entries always give the same winners.
        QCOMPARE(PeoplePick::round(seed, 11, entries, 50), fifty);
        // The first winners do not depend on how many follow.
        QCOMPARE(PeoplePick::round(seed, 11, entries, 10), fifty.mid(0, 10));
        // Changing either the counter or the seed changes the first ten.
        QVERIFY(PeoplePick::round(seed, 12, entries, 10) != fifty.mid(0, 10));
        QVERIFY(PeoplePick::round(QByteArray(32, 'b'), 11, entries, 10) != fifty.mid(0, 10));
        // Asking for more than there are gives everyone once; nobody gives nobody.
        const QList<int> all = PeoplePick::round(seed, 1, entries, 100);
        QCOMPARE(QSet<int>(all.begin(), all.end()).size(), 60);
        QVERIFY(PeoplePick::round(seed, 1, {}, 5).isEmpty());
        // A redraw after the round skips everyone already drawn.
        const QByteArray hash = PeoplePick::arrayHash(entries);
        const int redrawn =
            PeoplePick::next(seed, 61, entries, hash, PeoplePick::length(entries), fifty);
        QVERIFY(redrawn != 0 && !fifty.contains(redrawn));
        // With everyone skipped, next returns 0, an id no entry can have since the list text
        // refuses id 0.
        QCOMPARE(PeoplePick::next(seed, 61, entries, hash, PeoplePick::length(entries), all), 0);
    }

    // 10^6 single picks against the shares the weights promise (p = 0.001 critical values).
    void picksFollowTheWeights_data()
    {
        QTest::addColumn<QList<qint64>>("weights");
        QTest::addColumn<double>("critical");
        // The critical values are for 9 and 3 degrees of freedom, one fewer than the entries in
        // each row.
        QTest::newRow("uniform, 10") << QList<qint64>(10, 1) << 27.877;
        QTest::newRow("weighted 1..4") << QList<qint64>{1, 2, 3, 4} << 16.266;
    }

    void picksFollowTheWeights()
    {
        QFETCH(QList<qint64>, weights);
        QFETCH(double, critical);
        QList<Entry> entries;
        for (qsizetype i = 0; i < weights.size(); ++i)
            entries.append({int(i + 1), weights[i]});
        const QByteArray hash = PeoplePick::arrayHash(entries);
        // length is the weights' total: 10 for weights 1..4, giving shares 0.1 to 0.4.
        const quint64 length = PeoplePick::length(entries);
        constexpr qint64 picks = 1000000;
        QList<qint64> counts(weights.size(), 0);
        // Each pick takes a fresh counter and skips nobody, so every pick is a separate single
        // draw.
        for (qint64 counter = 1; counter <= picks; ++counter)
            ++counts[PeoplePick::next(seed, quint64(counter), entries, hash, length, {}) - 1];
        QList<double> shares;
        for (qint64 weight : weights)
            shares << double(weight) / double(length);
        const double chi = chiSquared(counts, shares, picks);
        QVERIFY2(chi < critical, qPrintable(QStringLiteral("chi-squared %1").arg(chi)));
    }

    // The second winner of a round of two from three equal people: each of the other two
    // equally often, so skipping the first winner favours nobody.
    void theSecondWinnerIsUniformOverTheRest()
    {
        const QList<Entry> entries{{1, 1}, {2, 1}, {3, 1}};
        // Indexed by id 1..3, hence size 4; pairs[a][b] counts rounds whose first winner is a and
        // second is b.
        std::array<std::array<qint64, 4>, 4> pairs{};
        constexpr int rounds = 60000;
        for (int k = 0; k < rounds; ++k) {
            // Odd counters 1, 3, 5, …: round k uses 2k + 1 and 2k + 2, so no two rounds share a
            // counter.
            const QList<int> two = PeoplePick::round(seed, quint64(k) * 2 + 1, entries, 2);
            ++pairs[two[0]][two[1]];
        }
        QList<qint64> observed;
        for (int a = 1; a <= 3; ++a)
            for (int b = 1; b <= 3; ++b)
                if (a != b)
                    observed << pairs[a][b];
        // Six ordered pairs, each expected in 1/6 of the rounds; 20.515 is the p = 0.001 value for
        // 5 degrees of freedom.
        const double chi = chiSquared(observed, QList<double>(6, 1.0 / 6), rounds);
        QVERIFY2(chi < 20.515, qPrintable(QStringLiteral("chi-squared %1").arg(chi)));
    }
};

// Runs the slots without a GUI application; the moc include builds this file's Q_OBJECT class.
QTEST_GUILESS_MAIN(PeoplePickTest)
#include "tst_peoplepick.moc"
