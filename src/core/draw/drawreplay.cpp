/*
 * Replays the stored draw log against the draw proof and the winning records, and turns what it
 * finds into readable reports. readSessions loads each session with its draws and events, and
 * readRecords loads the winning records joined with prize names and participants. check walks one
 * session's entries in logOrder. Each draw goes through CounterCheck, checkDraw or a pick check,
 * and checkRecord; VoidCheck matches voids against records; for committed sessions CommitmentCheck
 * rebuilds the hash chain from lineOf and follows the expected prizes through changes, voids and
 * people rounds. checkAll checks every session and adds checkLog's whole-log report only when it
 * has failures; describe joins the reports into one text.
 */
#include "core/draw/drawreplay.h"

#include "core/draw/drawcommit.h"
#include "core/draw/drawproof.h"
#include "core/draw/drawreveal.h"
#include "core/draw/peoplepick.h"
#include "data/database.h"

#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace DrawReplay
{

namespace
{

// Gives the bytes only for exactly `size` bytes written as 2 × size hex digits (64 digits for a
// 32-byte hash). Any other length or character gives nullopt, so a cut, padded or edited hex field
// counts as unreadable.
std::optional<QByteArray> hexBytes(const QString &hex, int size)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-fA-F]*$"));
    // Hex digits of either case pass; the comparisons elsewhere lower-case the logged hex before
    // comparing it with toHex output.
    if (hex.size() != size * 2 || !pattern.match(hex).hasMatch())
        return std::nullopt;
    return QByteArray::fromHex(hex.toLatin1());
}

using DrawProof::drawText;

// Redoes one prize draw from its logged prize text. The array hash is checked first, then the
// picked index and prize are recomputed. An empty seed checks only the hash.
void checkDraw(const LoggedDraw &d, const QByteArray &seed, DrawProof::ArrayHashCache &hashes,
               Report &report)
{
    // A prize text parsePrizes rejects ends the check here, since no array can be built from it.
    const auto prizes = DrawProof::parsePrizes(d.prizes);
    if (!prizes) {
        report.failures << drawText(d.counter, QStringLiteral("奖项列表无法读取,已被修改"));
        return;
    }
    // The cache keys on the prize text, so consecutive draws with unchanged prizes hash the array
    // once.
    const QByteArray arrayHash = hashes.of(d.prizes, *prizes);
    if (QString::fromLatin1(arrayHash.toHex()) != d.arrayHash.toLower()) {
        report.failures << drawText(d.counter,
                                    QStringLiteral("奖项或权重已被修改(与数组哈希不符)"));
        return;
    }
    // An empty seed means the seed is sealed or unreadable; the index and prize cannot be
    // recomputed, so only the array hash has been checked.
    if (seed.isEmpty())
        return;
    // `seed` here is the pick seed passed by check. After an audience number it is
    // DrawCommit::pickSeed of the session seed and that number, not the bare seed.
    const quint64 index =
        DrawProof::pickIndex(seed, quint64(d.counter), arrayHash, DrawProof::arrayLength(*prizes));
    const int prize = DrawProof::prizeAt(*prizes, index);
    // The index and prize are checked separately and both can fail: an edited index with an
    // untouched prize gives one failure, and an edited index and prize give two.
    if (qint64(index) != d.index) {
        report.failures << drawText(
            d.counter,
            QStringLiteral("抽中位置已被修改(记录为 %1,应为 %2)").arg(d.index).arg(index));
    }
    if (prize != d.prizeId) {
        report.failures << drawText(
            d.counter, QStringLiteral("奖项已被修改(记录为 %1,应为 %2)").arg(d.prizeId).arg(prize));
    }
}

// Compares a draw's log row with its winning record. A missing record is only a note, since
// records may be deleted. Prize and time are checked in that order, and only the first mismatch is
// reported. Participants are compared only from proof version 3.
void checkRecord(const LoggedSession &session, const LoggedDraw &d, const StoredRecords &records,
                 Report &report)
{
    const auto record = records.constFind(d.luckListId);
    if (record == records.constEnd()) {
        report.notes << drawText(d.counter, QStringLiteral("中奖记录已被删除"));
    } else if (record->prizeId != d.prizeId) {
        report.failures << drawText(d.counter, QStringLiteral("中奖记录的奖项已被修改"));
    } else if (record->time != d.time) {
        report.failures << drawText(d.counter, QStringLiteral("中奖记录的时间已被修改"));
    }
    // Without a record there is nothing to compare. Sessions before version 3 log no participant
    // codes.
    if (record == records.constEnd() || session.version() < 3)
        return;
    // A nonzero participant id that the UserList join did not find means the person was removed
    // from the list. That is a note, not a failure.
    if (record->participantId != 0 && !record->participantListed) {
        report.notes << drawText(
            d.counter,
            QStringLiteral("中奖者 %1 已从名单中删除").arg(DrawCommit::encodeField(d.participant)));
    } else if (record->participantCode != d.participant ||
               (record->participantId == 0) != d.participant.isEmpty()) {
        // An empty code is shown as "无" so that a draw without a winner reads clearly next to one
        // with a code.
        const auto named = [](const QString &code) {
            return code.isEmpty() ? QStringLiteral("无") : DrawCommit::encodeField(code);
        };
        report.failures << drawText(d.counter,
                                    QStringLiteral("中奖者与记录不符(日志为 %1,记录为 %2)")
                                        .arg(named(d.participant), named(record->participantCode)));
    }
}

// A pick's record names the participant picked.
void checkPickRecord(const LoggedDraw &d, const StoredRecords &records, Report &report)
{
    // For a pick, the log's index field holds the picked participant's id. It must equal the
    // record's ParticipantID; a missing record was already noted by checkRecord.
    const auto record = records.constFind(d.luckListId);
    if (record != records.constEnd() && record->participantId != d.index)
        report.failures << drawText(d.counter,
                                    QStringLiteral("中奖者与记录不符(日志为 %1,记录为 %2)")
                                        .arg(d.index)
                                        .arg(record->participantId));
}

// Falls back to "奖项 <id>" when the record is gone or its prize name is empty, for example after
// the prize was deleted from JPList.
QString prizeNameOf(const StoredRecords &records, qint64 luckListId, int prizeId)
{
    const auto record = records.constFind(luckListId);
    if (record == records.constEnd() || record->prizeName.isEmpty())
        return QStringLiteral("奖项 %1").arg(prizeId);
    return record->prizeName;
}

// "第 5–14 次抽奖: 抽取人员 三等奖 × 10"
QString roundText(qint64 first, qint64 last, int picks, const QString &prize)
{
    // A round with one pick shows a single counter ("第 7 次"); a longer round shows a range such as
    // "5–14".
    const QString counters =
        first == last ? QString::number(first) : QStringLiteral("%1–%2").arg(first).arg(last);
    return QStringLiteral("第 %1 次抽奖: 抽取人员 %2 × %3").arg(counters, prize).arg(picks);
}

// The log's voids against the records: each voided draw's record is marked void, and no other.
class VoidCheck
{
public:
    VoidCheck(const LoggedSession &session, const StoredRecords &records, Report &report)
        : m_session(session), m_records(records), m_report(report)
    {
    }

    // Handles one version-3 void event, whose detail is the voided counter. The void's time and
    // reason must match what the record stores.
    void event(const LoggedEvent &e)
    {
        const qint64 counter = e.detail.toLongLong();
        const LoggedDraw *d = drawOf(counter);
        // A void naming no logged draw is skipped here; CommitmentCheck::voided reports it as a
        // failure.
        if (!d)
            return;
        // Remembered so that end() does not flag this draw's void mark as unexplained.
        m_voided.insert(counter);
        const auto record = m_records.constFind(d->luckListId);
        const QString prize = record == m_records.constEnd() || record->prizeName.isEmpty()
                                  ? QStringLiteral("奖项 %1").arg(d->prizeId)
                                  : record->prizeName;
        m_report.notes << QStringLiteral("作废: 第 %1 次抽奖 %2 %3 (%4)")
                              .arg(counter)
                              .arg(prize, DrawCommit::encodeField(e.reason), e.time);
        // A deleted record has no void mark to compare; checkRecord already noted the deletion.
        if (record == m_records.constEnd())
            return;
        if (record->voidTime.isEmpty())
            m_report.failures << drawText(counter,
                                          QStringLiteral("日志中已作废,中奖记录却没有标为作废"));
        else if (record->voidTime != e.time || record->voidReason != e.reason)
            m_report.failures << drawText(counter,
                                          QStringLiteral("中奖记录的作废时间或原因已被修改"));
    }

    // Runs after all events. It catches the opposite case to event(): a record marked void whose
    // draw has no void in the log.
    void end()
    {
        for (const LoggedDraw &d : m_session.draws) {
            const auto record = m_records.constFind(d.luckListId);
            if (record != m_records.constEnd() && !record->voidTime.isEmpty() &&
                !m_voided.contains(d.counter))
                m_report.failures << drawText(
                    d.counter, QStringLiteral("中奖记录标为作废,日志中却没有作废记录"));
        }
    }

    // A linear search that returns the first draw with this counter. Sessions hold few draws, and
    // duplicate counters are reported by CounterCheck.
    const LoggedDraw *drawOf(qint64 counter) const
    {
        for (const LoggedDraw &d : m_session.draws) {
            if (d.counter == counter)
                return &d;
        }
        return nullptr;
    }

private:
    const LoggedSession &m_session;
    const StoredRecords &m_records;
    Report &m_report;
    QSet<qint64> m_voided;
};

// Counters run 1, 2, … without gaps.
class CounterCheck
{
public:
    // Takes counters in log order. A counter below the expected one (a repeat or going backwards)
    // is one failure and leaves the expectation unchanged, so the next correct counter still
    // passes.
    void next(qint64 counter, Report &report)
    {
        // A negative counter is tested first so that the cast to unsigned cannot turn it into a
        // huge number that looks like a gap.
        if (counter < 0 || quint64(counter) < m_expected) {
            report.failures << drawText(counter, QStringLiteral("序号不符"));
            return;
        }
        // A gap is one line however long it is: a log from elsewhere may jump far.
        if (const quint64 missing = quint64(counter) - m_expected; missing == 1)
            report.failures << drawText(qint64(m_expected), QStringLiteral("记录缺失"));
        else if (missing > 1)
            report.failures
                << QStringLiteral("第 %1 至 %2 次抽奖: 记录缺失").arg(m_expected).arg(counter - 1);
        // Example: expecting 3 and seeing 7 reports "第 3 至 6 次抽奖: 记录缺失", then expects 8.
        m_expected = quint64(counter) + 1;
    }

private:
    // Unsigned: the counter after the largest a log can hold is still a number.
    quint64 m_expected = 1;
};

QString changeText(const LoggedEvent &e)
{
    return QStringLiteral("第 %1 次抽奖后").arg(e.afterDraws);
}

// The committed prizes, their changes, the audience's number and the chain of a session
// logged with a commitment.
class CommitmentCheck
{
public:
    // Checks the session's initial commitment: it must be readable, and with a readable seed hash
    // it must equal DrawCommit::initial of that hash and the committed prize list. Either way, the
    // chain and the expected prizes start from whatever could be read, with empty values when
    // unreadable.
    CommitmentCheck(const LoggedSession &session, const std::optional<QByteArray> &hash,
                    Report &report)
        : m_session(session), m_report(report)
    {
        const auto commitment = hexBytes(session.commitment, DrawProof::hashSize);
        const auto list = DrawCommit::parseList(session.prizes);
        if (!commitment || !list) {
            report.failures << QStringLiteral("承诺的奖项或抽奖承诺无法读取,已被修改");
        } else if (hash && DrawCommit::initial(*hash, session.prizes) != *commitment) {
            report.failures << QStringLiteral("抽奖承诺与种子哈希或承诺的奖项不符");
        }
        m_commitment = commitment.value_or(QByteArray());
        m_expected = list.value_or(DrawProof::Prizes{});
        m_chain = DrawCommit::Chain(m_commitment);
    }

    // Handles one non-draw entry. entriesBefore counts every earlier entry and drawsBefore only
    // the draws. pickSeed is updated in place when the audience number is seen.
    void event(const Entry &entry, qsizetype entriesBefore, qint64 drawsBefore,
               QByteArray *pickSeed, const QByteArray &seed)
    {
        const LoggedEvent &e = m_session.events.at(entry.at);
        // Every entry feeds the chain in log order, including unrecognised ones, so the final
        // chain hash covers the whole log.
        m_chain.add(lineOf(m_session, entry));
        if (e.kind == QLatin1String("audience")) {
            m_audienceSeen = true;
            // The audience number must come before any entry at all, not only before the first
            // draw.
            if (entriesBefore != 0 || !DrawCommit::isAudienceNumber(e.detail))
                m_report.failures << QStringLiteral("现场幸运数字的记录不符(不在第一次抽奖之前)");
            else if (e.detail != m_session.audience)
                m_report.failures << QStringLiteral("现场幸运数字已被修改");
            else
                m_report.notes << QStringLiteral("现场幸运数字: %1").arg(e.detail);
            // The pick seed is derived even when the audience checks failed, so later draws are
            // recomputed with the logged number and any mismatch still shows.
            if (!seed.isEmpty())
                *pickSeed = DrawCommit::pickSeed(seed, e.detail);
            return;
        }
        // Void and people events exist only from proof version 3; in older sessions they fall
        // through to the unrecognised case.
        if (e.kind == QLatin1String("void") && m_session.version() >= 3) {
            voided(e, drawsBefore);
            return;
        }
        if (e.kind == QLatin1String("people") && m_session.version() >= 3) {
            people(e, drawsBefore);
            return;
        }
        if (e.kind != QLatin1String("change")) {
            m_report.failures << QStringLiteral("日志中有无法识别的记录,已被修改");
            return;
        }
        // A change must be readable, stated after exactly the draws seen so far, and its
        // commitment must extend the current one with this afterDraws and detail.
        const auto list = DrawCommit::parseList(e.detail);
        const auto stated = hexBytes(e.commitment, DrawProof::hashSize);
        if (!list || !stated || e.afterDraws != drawsBefore) {
            m_report.failures << changeText(e) + QStringLiteral("的奖项变更记录不符,已被修改");
        } else if (DrawCommit::changed(m_commitment, e.afterDraws, e.detail) != *stated) {
            m_report.failures << changeText(e) + QStringLiteral("的奖项变更与抽奖承诺不符");
        } else {
            m_report.notes << changeText(e) + QStringLiteral("奖项已变更 (%1): %2")
                                                  .arg(DrawCommit::caption(*stated), e.detail);
        }
        // The new list and commitment are taken even when the checks failed, so later draws are
        // measured against what the log claims rather than repeating this failure for each draw.
        m_expected = list.value_or(DrawProof::Prizes{});
        m_commitment = stated.value_or(QByteArray());
    }

    // Each prize draw must have been made from exactly the expected prizes. The drawn prize then
    // loses one place, so the next draw expects the reduced list.
    void draw(const Entry &entry)
    {
        const LoggedDraw &d = m_session.draws.at(entry.at);
        m_chain.add(lineOf(m_session, entry));
        // A prize draw ends the people round.
        closeRound();
        // Compared as text in the log's "id:weight,…" form, so any change in a weight or in the
        // order shows up.
        if (DrawProof::prizesText(m_expected) != d.prizes)
            m_report.failures << drawText(d.counter, QStringLiteral("与承诺的奖项不符"));
        DrawCommit::takePlace(m_expected, d.prizeId);
    }

    // A people round's winner: the round's next pick from the seed, of a prize expected.
    void pick(const Entry &entry, const QByteArray &seed)
    {
        const LoggedDraw &d = m_session.draws.at(entry.at);
        m_chain.add(lineOf(m_session, entry));
        // A pick with no open round cannot be checked against any list. It is still in the chain,
        // but does not change the expected prizes.
        if (!m_round) {
            m_report.failures << drawText(d.counter,
                                          QStringLiteral("抽取人员之前没有开启本轮的记录"));
            return;
        }
        PeopleRun &round = *m_round;
        // The first pick of a round sets the round's start counter; later picks only move `last`.
        if (round.picks == 0)
            round.first = d.counter;
        round.last = d.counter;
        ++round.picks;
        // The round keeps the first pick's LuckList id; roundText later takes the prize name from
        // that record.
        if (round.luckListId == 0)
            round.luckListId = d.luckListId;
        // The pick must be for the round's prize, and that prize must still have a place among the
        // expected prizes.
        if (d.prizeId != round.prizeId ||
            !std::any_of(m_expected.cbegin(), m_expected.cend(),
                         [&](const RandomArray::Item &p) { return p.id == d.prizeId; }))
            m_report.failures << drawText(d.counter, QStringLiteral("与承诺的奖项不符"));
        // Saved before takePlace, so a later void of this pick can give back the same prize text.
        m_pickPrizes.insert(d.counter, DrawProof::prizesText(m_expected));
        DrawCommit::takePlace(m_expected, d.prizeId);
        if (d.arrayHash.toLower() != QString::fromLatin1(round.arrayHash.toHex()))
            m_report.failures << drawText(d.counter,
                                          QStringLiteral("抽取人员的名单已被修改(与数组哈希不符)"));
        // PeoplePick::next gets the people already drawn in this round, so each recomputation
        // starts from the same state the live draw had.
        if (!seed.isEmpty()) {
            const int winner = PeoplePick::next(seed, quint64(d.counter), round.entries,
                                                round.arrayHash, round.length, round.drawn);
            if (winner != d.index)
                m_report.failures << drawText(
                    d.counter, QStringLiteral("抽取人员与承诺不符(记录为 %1,应为 %2)")
                                   .arg(d.index)
                                   .arg(winner));
        }
        // Recorded even when the recomputed winner differs, so that later picks in the round are
        // compared against the logged history.
        round.drawn << int(d.index);
    }

    // A people round that picked someone, for the check's list.
    struct RoundSeen {
        int prizeId = 0;
        qint64 first = 0;
        qint64 last = 0;
        int picks = 0;
        qint64 luckListId = 0;
    };
    // Closes the open round as a side effect, so call it only once all entries are done. check
    // calls it before end().
    const QList<RoundSeen> &rounds()
    {
        closeRound();
        return m_rounds;
    }

    // Needs the number of logged draws. The count and the chain hash exist only for ended
    // sessions, so an interrupted or running session skips them.
    void end(qsizetype draws)
    {
        if (!m_session.audience.isEmpty() && !m_audienceSeen)
            m_report.failures << QStringLiteral("现场幸运数字已被修改");
        if (m_session.end.isEmpty())
            return;
        // A DrawCount of NULL is read as -1 and shown as "?". It can never match, so it always
        // fails for an ended session.
        if (m_session.drawCount != draws) {
            m_report.failures << QStringLiteral("结束时记下 %1 次抽奖,日志中却有 %2 次"
                                                "(抽奖记录被删除或添加)")
                                     .arg(m_session.drawCount < 0
                                              ? QStringLiteral("?")
                                              : QString::number(m_session.drawCount))
                                     .arg(draws);
        }
        if (QString::fromLatin1(m_chain.hash().toHex()) != m_session.chainHash.toLower())
            m_report.failures << QStringLiteral("日志的哈希链与结束时记下的不符(日志被修改)");
    }

private:
    // Only the last draw, and only once; its prize is expected again.
    void voided(const LoggedEvent &e, qint64 drawsBefore)
    {
        // Accepted only for the most recent draw: counters run 1, 2, …, so after 3 draws only "3"
        // may be voided, the void must be logged after those 3 draws, and only once.
        bool ok = false;
        const qint64 counter = e.detail.toLongLong(&ok);
        const LoggedDraw *d = nullptr;
        for (const LoggedDraw &draw : m_session.draws) {
            if (draw.counter == counter)
                d = &draw;
        }
        if (!ok || !d || counter != drawsBefore || e.afterDraws != drawsBefore ||
            m_voided.contains(counter)) {
            m_report.failures
                << QStringLiteral("第 %1 次抽奖后的作废记录不符,已被修改").arg(e.afterDraws);
            return;
        }
        m_voided.insert(counter);
        // Gives the place back to the expected prizes. For a pick this is the text saved before
        // the pick; for a prize draw it is the draw's logged prize text.
        DrawCommit::returnPlace(m_expected, d->prizeId,
                                d->isPick() ? m_pickPrizes.value(counter) : d->prizes);
    }

    // A people round opens over its committed list.
    void people(const LoggedEvent &e, qint64 drawsBefore)
    {
        // A new people list ends any earlier round first, so its picks are listed separately.
        closeRound();
        // Detail has three tab-separated fields: prize id, number wanted, and the entry list
        // PeoplePick::parseList reads.
        const QStringList fields = e.detail.split(QLatin1Char('\t'));
        bool prizeOk = false;
        bool wantedOk = false;
        const int prizeId = fields.value(0).toInt(&prizeOk);
        const int wanted = fields.value(1).toInt(&wantedOk);
        const auto entries = PeoplePick::parseList(fields.value(2));
        const auto stated = hexBytes(e.commitment, DrawProof::hashSize);
        // Checks that the fields are complete, the numbers positive, the list is readable and not
        // empty, the commitment is readable, and the event is logged after exactly the draws seen.
        if (fields.size() != 3 || !prizeOk || !wantedOk || wanted < 1 || !entries ||
            entries->isEmpty() || !stated || e.afterDraws != drawsBefore) {
            m_report.failures << changeText(e) + QStringLiteral("的抽取人员记录不符,已被修改");
        } else if (DrawCommit::people(m_commitment, e.afterDraws, prizeId, fields.value(2)) !=
                   *stated) {
            m_report.failures << changeText(e) + QStringLiteral("的抽取人员名单与抽奖承诺不符");
        }
        // As with changes, the stated commitment is taken even after a failure so that the chain
        // of later events can still be followed.
        m_commitment = stated.value_or(QByteArray());
        // The round opens even when the checks failed, with an empty list if unreadable, so each
        // of its picks is reported rather than treated as having no round.
        PeopleRun round;
        round.prizeId = prizeId;
        round.entries = entries.value_or(PeoplePick::Entries{});
        round.arrayHash = PeoplePick::arrayHash(round.entries);
        round.length = PeoplePick::length(round.entries);
        m_round = round;
    }

    // Only rounds with at least one pick go into the list; an opened round with no picks leaves
    // nothing.
    void closeRound()
    {
        if (m_round && m_round->picks > 0)
            m_rounds << RoundSeen{m_round->prizeId, m_round->first, m_round->last, m_round->picks,
                                  m_round->luckListId};
        m_round.reset();
    }

    struct PeopleRun {
        int prizeId = 0;
        PeoplePick::Entries entries;
        QByteArray arrayHash;
        quint64 length = 0;
        QList<int> drawn;
        qint64 first = 0;
        qint64 last = 0;
        int picks = 0;
        qint64 luckListId = 0;
    };
    std::optional<PeopleRun> m_round;
    QList<RoundSeen> m_rounds;
    // The expected prizes before each pick, where a void puts the prize back.
    QHash<qint64, QString> m_pickPrizes;

    const LoggedSession &m_session;
    Report &m_report;
    QSet<qint64> m_voided;
    QByteArray m_commitment;
    DrawProof::Prizes m_expected;
    DrawCommit::Chain m_chain;
    bool m_audienceSeen = false;
};

// An ended session shows its end time; otherwise it is "正在进行" when running elsewhere or here, and
// "中断" when not running.
QString endText(const LoggedSession &session, bool running)
{
    if (!session.end.isEmpty())
        return session.end + QStringLiteral(" 结束");
    return running ? QStringLiteral("正在进行") : QStringLiteral("中断");
}

// The heading's second line: a committed session shows the commitment caption and any audience
// number, an older one shows its seed-hash caption.
QString commitmentLine(const LoggedSession &session, const std::optional<QByteArray> &hash)
{
    if (session.committed()) {
        const auto commitment = hexBytes(session.commitment, DrawProof::hashSize);
        QString line =
            commitment ? DrawCommit::caption(*commitment) : QStringLiteral("抽奖承诺无法读取");
        if (!session.audience.isEmpty())
            line += QStringLiteral("  现场幸运数字: ") + session.audience;
        return line;
    }
    return hash ? DrawProof::commitmentCaption(*hash) : QStringLiteral("种子哈希无法读取");
}

// What the log as a whole shows: sessions missing between the first and the last, log rows
// whose session is gone, and records of the logged period without their one draw.
Report checkLog(const Database &db, const QList<LoggedSession> &sessions,
                const StoredRecords &records)
{
    Report report;
    report.heading = QStringLiteral("抽奖日志总体");
    // Session ids are expected to run 1, 2, … Example: ids 1, 2, 5 report "第 3 至 4 场". A repeated
    // or lower id reports nothing and never lowers the expectation.
    qint64 expected = 1;
    for (const LoggedSession &s : sessions) {
        if (s.id == expected + 1)
            report.failures
                << QStringLiteral("第 %1 场抽奖的场次记录缺失(场次编号不连续)").arg(expected);
        else if (s.id > expected + 1)
            report.failures << QStringLiteral("第 %1 至 %2 场抽奖的场次记录缺失(场次编号不连续)")
                                   .arg(expected)
                                   .arg(s.id - 1);
        expected = std::max(expected, s.id + 1);
    }
    // Log rows whose SessionID has no DrawSession row. readSessions skips them, so they are
    // reported here instead.
    for (const QString &table : {QStringLiteral("DrawLog"), QStringLiteral("DrawEvent")}) {
        const RecordSet orphans =
            db.query(QStringLiteral("SELECT DISTINCT SessionID FROM %1 WHERE SessionID NOT IN"
                                    " (SELECT ID FROM DrawSession) ORDER BY SessionID")
                         .arg(table));
        for (const QVariantList &row : orphans.rows())
            report.failures << QStringLiteral("第 %1 场的抽奖日志还在,场次记录却已被删除")
                                   .arg(row.at(0).toLongLong());
    }
    const RecordSet drawn =
        db.query(QStringLiteral("SELECT LuckListID, COUNT(*) FROM DrawLog GROUP BY LuckListID"));
    QHash<qint64, qint64> draws;
    // The lowest LuckList id the log mentions. Records below it count as older than the log and
    // are not asked for a log row.
    qint64 first = 0;
    for (const QVariantList &row : drawn.rows()) {
        const qint64 id = row.at(0).toLongLong();
        draws.insert(id, row.at(1).toLongLong());
        first = first == 0 ? id : std::min(first, id);
        if (row.at(1).toLongLong() > 1)
            report.failures << QStringLiteral("中奖记录 %1 在抽奖日志中出现了 %2 次")
                                   .arg(id)
                                   .arg(row.at(1).toLongLong());
    }
    QList<qint64> unlogged;
    for (auto it = records.constBegin(); it != records.constEnd(); ++it) {
        // With no log rows at all (first stays 0), no record is flagged.
        if (first != 0 && it.key() >= first && !draws.contains(it.key()))
            unlogged << it.key();
    }
    // QHash order is arbitrary; sorting keeps the report stable between runs.
    std::sort(unlogged.begin(), unlogged.end());
    for (qint64 id : unlogged)
        report.failures
            << QStringLiteral("中奖记录 %1 没有对应的抽奖日志(记录是另外添加的)").arg(id);
    report.summary = QStringLiteral("发现 %1 处问题").arg(report.failures.size());
    return report;
}

} // namespace

// `only` nonzero restricts every query to that session id through a bound parameter; 0 reads all
// sessions. Read::SessionsOnly returns sessions without draws or events.
QList<LoggedSession> readSessions(const Database &db, qint64 only, Read read)
{
    const QString where = only ? QStringLiteral(" WHERE ID = ?") : QString();
    const QVariantList values = only ? QVariantList{only} : QVariantList{};
    const RecordSet sessions = db.query(
        QStringLiteral("SELECT ID, StartTime, EndTime, Seed, SeedHash, Prizes, Commitment, KeyID,"
                       " Audience, Station, DrawCount, ChainHash, ProofVersion FROM DrawSession%1"
                       " ORDER BY ID")
            .arg(where),
        values);
    QList<LoggedSession> list;
    // Maps a session id to its index in `list`, so draw and event rows can be attached to their
    // session.
    QHash<qint64, qsizetype> at;
    for (const QVariantList &row : sessions.rows()) {
        at.insert(row.at(0).toLongLong(), list.size());
        LoggedSession s;
        s.id = row.at(0).toLongLong();
        s.start = row.at(1).toString();
        s.end = row.at(2).toString();
        // Hex fields are trimmed so that stray spaces do not make hexBytes reject them.
        s.seed = row.at(3).toString().trimmed();
        s.seedHash = row.at(4).toString().trimmed();
        s.prizes = row.at(5).toString();
        s.commitment = row.at(6).toString().trimmed();
        s.keyId = row.at(7).toString();
        s.audience = row.at(8).toString();
        s.station = row.at(9).toString();
        // A NULL DrawCount becomes -1, which is distinct from a recorded 0.
        s.drawCount = row.at(10).isNull() ? -1 : row.at(10).toLongLong();
        s.chainHash = row.at(11).toString().trimmed();
        s.proofVersion = row.at(12).toInt();
        list.append(s);
    }
    if (read == Read::SessionsOnly)
        return list;
    const QString bySession = only ? QStringLiteral(" WHERE SessionID = ?") : QString();
    const RecordSet draws = db.query(
        QStringLiteral("SELECT SessionID, Counter, Time, Prizes, ArrayHash, PickedIndex, PrizeID,"
                       " LuckListID, Participant FROM DrawLog%1 ORDER BY SessionID, Counter")
            .arg(bySession),
        values);
    for (const QVariantList &row : draws.rows()) {
        // Rows whose session was not loaded are skipped; checkLog reports them as orphans.
        const auto it = at.constFind(row.at(0).toLongLong());
        if (it == at.constEnd())
            continue;
        list[*it].draws.append({row.at(1).toLongLong(), row.at(2).toString(), row.at(3).toString(),
                                row.at(4).toString().trimmed(), row.at(5).toLongLong(),
                                row.at(6).toInt(), row.at(7).toLongLong(), row.at(8).toString()});
    }
    const RecordSet events =
        db.query(QStringLiteral("SELECT SessionID, Seq, Kind, AfterDraws, Time, Detail, Commitment,"
                                " Reason FROM DrawEvent%1 ORDER BY SessionID, Seq")
                     .arg(bySession),
                 values);
    for (const QVariantList &row : events.rows()) {
        const auto it = at.constFind(row.at(0).toLongLong());
        if (it == at.constEnd())
            continue;
        list[*it].events.append({row.at(1).toLongLong(), row.at(2).toString(),
                                 row.at(3).toLongLong(), row.at(4).toString(), row.at(5).toString(),
                                 row.at(6).toString().trimmed(), row.at(7).toString()});
    }
    return list;
}

// Merges draws and events into the order they were logged. Before draw index d (0-based; counter
// d+1 in an unbroken log), every next event with afterDraws ≤ d is placed. Example: an event with
// afterDraws 2 lands after the second draw and before the third. Events keep their Seq order, and
// any still waiting go at the end.
QList<Entry> logOrder(const LoggedSession &session)
{
    QList<Entry> order;
    order.reserve(session.draws.size() + session.events.size());
    qsizetype event = 0;
    for (qsizetype d = 0; d < session.draws.size(); ++d) {
        for (; event < session.events.size() && session.events.at(event).afterDraws <= d; ++event)
            order.append({false, event});
        order.append({true, d});
    }
    for (; event < session.events.size(); ++event)
        order.append({false, event});
    return order;
}

// The text of one entry as it enters the hash chain. The format depends on the proof version:
// picks and void events have their own lines from version 3, and draws include the participant
// code only from version 3.
QString lineOf(const LoggedSession &session, const Entry &entry)
{
    const bool withCodes = session.version() >= 3;
    if (entry.isDraw) {
        const LoggedDraw &d = session.draws.at(entry.at);
        if (withCodes && d.isPick())
            return DrawCommit::pickLine(d.counter, d.time, int(d.index), d.participant);
        return DrawCommit::drawLine(d.counter, d.time, d.prizes, d.arrayHash, d.index, d.prizeId,
                                    withCodes ? std::optional<QString>(d.participant)
                                              : std::nullopt);
    }
    const LoggedEvent &e = session.events.at(entry.at);
    if (e.kind == QLatin1String("audience"))
        return DrawCommit::audienceLine(e.detail);
    // A people entry is the stored fields as they are: "people", k, time, detail, commitment.
    if (e.kind == QLatin1String("void") && withCodes)
        return DrawCommit::voidLine(e.afterDraws, e.time, e.detail.toLongLong(), e.reason);
    return QStringList{e.kind, QString::number(e.afterDraws), e.time, e.detail, e.commitment}.join(
        QLatin1Char('\t'));
}

// Records keyed by LuckList ID. The participant counts as listed when the UserList join found a
// row; participant 0 is never joined.
StoredRecords readRecords(const Database &db)
{
    StoredRecords records;
    const RecordSet rows = db.query(
        QStringLiteral("SELECT l.ID, l.jpID, l.jpTime, p.JPName, l.ParticipantID, u.ID, u.Code,"
                       " l.VoidTime, l.VoidReason FROM LuckList l"
                       " LEFT JOIN JPList p ON p.ID = l.jpID"
                       " LEFT JOIN UserList u ON l.ParticipantID <> 0 AND u.ID = l.ParticipantID"));
    records.reserve(rows.recordCount());
    for (const QVariantList &row : rows.rows())
        records.insert(row.at(0).toLongLong(),
                       {row.at(1).toInt(), row.at(2).toString(), row.at(3).toString().trimmed(),
                        row.at(4).toLongLong(), row.at(6).toString(), !row.at(5).isNull(),
                        row.at(7).toString(), row.at(8).toString()});
    return records;
}

// Checks one session and returns its report. `running` means it is still being drawn, so a sealed
// seed and a missing end are expected and not flagged.
Report check(const LoggedSession &session, const StoredRecords &records, bool running)
{
    Report report;
    report.sessionId = session.id;
    const auto hash = hexBytes(session.seedHash, DrawProof::hashSize);
    report.heading =
        QStringLiteral("第 %1 场抽奖 (%2 开始, %3)\n%4")
            .arg(session.id)
            .arg(session.start, endText(session, running), commitmentLine(session, hash));
    // Sealed: committed but the seed is not yet written. An uncommitted session with no seed fails
    // below as unreadable.
    const bool sealed = session.seed.isEmpty() && session.committed();
    const auto seed = hexBytes(session.seed, DrawProof::seedSize);
    if (sealed) {
        // The end always writes the seed in the clear.
        if (!session.end.isEmpty())
            report.failures << QStringLiteral("本场已经结束,种子却没有公开,已被修改");
        else if (!running)
            report.flags << QStringLiteral("种子尚未公开(本场由另一用户或另一台电脑进行),"
                                           "抽中的奖项暂时无法重算");
    } else if (!seed) {
        report.failures << QStringLiteral("种子无法读取,已被修改");
    } else if (!hash || DrawProof::sha256(*seed) != *hash) {
        report.failures << QStringLiteral("种子与其哈希不符");
    }
    // Empty when the seed is sealed or unreadable, which turns off every recomputation downstream.
    // An audience event may replace it with the derived pick seed.
    QByteArray pickSeed = seed.value_or(QByteArray());
    std::optional<CommitmentCheck> commitment;
    if (session.committed())
        commitment.emplace(session, hash, report);
    else
        report.notes << uncommittedNote;

    CounterCheck counters;
    VoidCheck voids(session, records, report);
    DrawProof::ArrayHashCache hashes;
    qsizetype entries = 0;
    qint64 drawsSeen = 0;
    // `entries` and `drawsSeen` count what came before the current entry, so they are raised only
    // after it has been handled.
    for (const Entry &entry : logOrder(session)) {
        if (entry.isDraw) {
            const LoggedDraw &d = session.draws.at(entry.at);
            counters.next(d.counter, report);
            // Picks are recognised only in committed version-3 sessions; any other pick-shaped
            // draw goes through the prize-draw checks.
            if (commitment && d.isPick() && session.version() >= 3) {
                commitment->pick(entry, pickSeed);
                checkPickRecord(d, records, report);
            } else {
                if (commitment)
                    commitment->draw(entry);
                checkDraw(d, pickSeed, hashes, report);
            }
            checkRecord(session, d, records, report);
        } else if (commitment) {
            // Events of uncommitted sessions are not checked at all, since there is no commitment
            // or chain to check them against.
            commitment->event(entry, entries, drawsSeen, &pickSeed, seed.value_or(QByteArray()));
            if (session.events.at(entry.at).kind == QLatin1String("void") && session.version() >= 3)
                voids.event(session.events.at(entry.at));
        }
        drawsSeen += entry.isDraw ? 1 : 0;
        ++entries;
    }
    // Needs every void event to have been seen first, so it runs after the loop.
    voids.end();
    if (commitment) {
        // rounds() closes the last open round, so this must come before commitment->end.
        for (const auto &round : commitment->rounds())
            report.notes << roundText(round.first, round.last, round.picks,
                                      prizeNameOf(records, round.luckListId, round.prizeId));
    }
    const qsizetype count = session.draws.size();
    if (commitment)
        commitment->end(count);

    if (session.end.isEmpty() && !running)
        report.flags << QStringLiteral("本场中断: 没有正常结束(程序可能被中断),"
                                       "已记下的 %1 次抽奖照常验证")
                            .arg(count);
    // Prepended so that leaving before the first draw heads the flags. describe leaves it out of
    // the block once, because it is also the summary.
    if (count == 0 && !running)
        report.flags.prepend(leftBeforeFirstDraw);
    // Summary order: running and sealed first, then an empty session, then a pass or the failure
    // count.
    if (running && sealed)
        report.summary =
            QStringLiteral("正在进行,已抽 %1 次;种子在本场结束前保密,结束后才能验证").arg(count);
    else if (count == 0)
        report.summary = running ? QStringLiteral("本场还没有抽奖") : leftBeforeFirstDraw;
    else if (report.passed())
        report.summary = QStringLiteral("%1 次抽奖全部验证通过").arg(count);
    else
        report.summary =
            QStringLiteral("%1 次抽奖中发现 %2 处问题").arg(count).arg(report.failures.size());
    return report;
}

// DrawReveal::revealLeftOver runs before any read, so whatever it stores is seen by the checks.
// `running` is passed on to isRunning for each unended session.
QList<Report> checkAll(const Database &db, qint64 running)
{
    DrawReveal::revealLeftOver(db, running);
    const StoredRecords records = readRecords(db);
    const QString keyId = DrawReveal::userKeyId();
    const QList<LoggedSession> sessions = readSessions(db);
    QList<Report> reports;
    for (const LoggedSession &session : sessions) {
        // The session's key id is passed only when it is this user's, so another user's unended
        // session is judged with an empty key id.
        const bool stillRuns =
            session.end.isEmpty() &&
            DrawReveal::isRunning(session.id, session.keyId == keyId ? keyId : QString(), running);
        reports << check(session, records, stillRuns);
    }
    // The whole-log report is added only when it found problems.
    if (Report log = checkLog(db, sessions, records); !log.passed())
        reports << log;
    return reports;
}

// One text for all reports: flags gathered at the top with their session number, then one block
// per report, with blocks separated by a blank line.
QString describe(const QList<Report> &reports)
{
    if (reports.isEmpty())
        return QStringLiteral("还没有可验证的抽奖");
    QStringList top;
    QStringList blocks;
    for (const Report &r : reports) {
        for (const QString &flag : r.flags)
            top << QStringLiteral("第 %1 场: %2").arg(r.sessionId).arg(flag);
        QStringList lines{r.heading, r.summary};
        lines << r.failures;
        for (const QString &flag : r.flags) {
            // Skips a flag equal to the summary, such as leftBeforeFirstDraw, so it is not shown
            // twice in one block.
            if (flag != r.summary)
                lines << flag;
        }
        lines << r.notes;
        // A report with session id 0 is put ahead of the session blocks.
        if (r.sessionId == 0)
            blocks.prepend(lines.join(QLatin1Char('\n')));
        else
            blocks << lines.join(QLatin1Char('\n'));
    }
    // The "需要注意" list goes before everything, including the id-0 block.
    if (!top.isEmpty())
        blocks.prepend(QStringLiteral("需要注意:\n") + top.join(QLatin1Char('\n')));
    return blocks.join(QStringLiteral("\n\n"));
}

} // namespace DrawReplay
