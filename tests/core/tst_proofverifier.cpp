// tools/verify-draw.py, the check anyone may run on an exported draw proof. The files are
// written here line by line from the format's own definitions (commitment, changes, audience
// number, hash chain); a sound one passes, each edited one gets its exit code and message,
// a malformed one is refused with exit code 2 and never with a Python traceback.
#include "core/draw/drawcommit.h"
#include "core/draw/drawproof.h"
#include "core/draw/peoplepick.h"
#include "support/filebytes.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <functional>

namespace
{

// One entry of a prize list: id, weight and places, written by listText as "id:weight:places";
// draw lines carry only id and weight.
struct Prize {
    int id = 0;
    int weight = 0;
    int places = 0;
};
using Prizes = QList<Prize>;

// What happens next in a session: a draw; a new prize list, logged before the next draw or
// (as a faulty or dishonest log would) left out; a counter that is skipped; the void of the
// last draw. `text` is a version-3 draw's participant code or a void's reason, as written.
struct Step {
    // Draw is the default, so a `{}` in a step list is a draw.
    enum Kind { Draw, Change, SilentChange, SkipCounter, Void } kind = Draw;
    Prizes prizes;
    QByteArray text;
};

// By default the session the format page shows: an audience number, a draw, a restock
// logged as a change, two more draws.
struct Session {
    qint64 id = 1;
    // The same seed on every run, so the files and the format page's samples can be compared byte
    // for byte.
    QByteArray seed = countingSeed();
    // Empty means no audience line, and picks are keyed on the seed itself.
    QByteArray audience = "6688";
    Prizes committed{{5, 1, 1}, {3, 2, 2}};
    // A draw, a change to the list 7:3:2, 5:1:1, 3:2:1, then two draws, so the counter ends at 3.
    QList<Step> steps{{}, {Step::Change, {{7, 3, 2}, {5, 1, 1}, {3, 2, 1}}}, {}, {}};
    // When false, a broken-off line with the draw count is written in place of the end line.
    bool ended = true;
    // Written in the header; from 3 on, each draw line carries its text as an eighth field.
    int version = 2;

    // Bytes 0, 1, 2 and so on, up to seedSize - 1.
    static QByteArray countingSeed()
    {
        QByteArray seed;
        for (int i = 0; i < DrawProof::seedSize; ++i)
            seed += char(i);
        return seed;
    }
};

QByteArray number(qint64 n)
{
    return QByteArray::number(n);
}

// The minute is the counter, two digits wide: counter 3 gives minute 03, so times rise with the
// draws.
QByteArray drawTime(qint64 counter)
{
    return QStringLiteral("2026-12-13 10:%1:00").arg(counter, 2, 10, QLatin1Char('0')).toUtf8();
}

// Example: {{5, 1, 1}, {3, 2, 2}} gives "5:1:1,3:2:2"; an empty list gives an empty string, as in
// the rows that commit no prizes.
QByteArray listText(const Prizes &prizes)
{
    QByteArrayList parts;
    for (const Prize &p : prizes)
        parts << number(p.id) + ':' + number(p.weight) + ':' + number(p.places);
    return parts.join(',');
}

// The session the format page shows for version 3: a draw for a participant whose code
// holds a tab, a draw whose winner is absent, its void and the redraw. Every prize has one
// place, so the void puts the voided prize (7) back into the list, before the 3 it preceded.
Session versionThree()
{
    return {.audience = {},
            .committed = {{7, 1, 1}, {5, 1, 1}, {3, 2, 1}},
            .steps = {{Step::Draw, {}, "A%0901"}, {}, {Step::Void, {}, "未到场"}, {}},
            .version = 3};
}

// The expected list once a void gives `prize` back, by the format's rule: one place more, or
// put back with one place before the first prize still expected that followed it in the
// voided draw's array.
void returnPlace(Prizes &expected, int prize, const Prizes &drawn)
{
    // A prize still in the list just gets its place back.
    for (Prize &p : expected) {
        if (p.id == prize) {
            ++p.places;
            return;
        }
    }
    // The prize must be in the drawn array, because this search has no other stop.
    qsizetype at = 0;
    while (drawn[at].id != prize)
        ++at;
    // Prizes after it in the drawn array are tried in order, and it goes back before the first one
    // still expected. Example: with drawn [7, 5, 3], expected [3] becomes [7, 3] because 5 is
    // gone, and expected [5, 3] becomes [7, 5, 3].
    for (qsizetype later = at + 1; later < drawn.size(); ++later) {
        for (qsizetype i = 0; i < expected.size(); ++i) {
            if (expected[i].id == drawn[later].id) {
                expected.insert(i, {prize, drawn[at].weight, 1});
                return;
            }
        }
    }
    // When nothing that followed it is still expected, it goes at the end with one place and the
    // weight it had in the drawn array.
    expected.append({prize, drawn[at].weight, 1});
}

QByteArray chain(const QByteArray &commitment, const QByteArrayList &entries)
{
    // Each entry is folded in as sha256(previous hash + entry), starting from the commitment; with
    // no entries the result is the commitment itself. Entries are lines without their newline.
    QByteArray hash = commitment;
    for (const QByteArray &entry : entries)
        hash = DrawProof::sha256(hash + entry);
    return hash;
}

QByteArray hmac(const QByteArray &key, const QByteArray &message)
{
    // QMessageAuthenticationCode::hash takes the key second, so hmac(seed, audience) is keyed on
    // the seed.
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

// Writes a whole proof file the way the verifier reads it: header lines, then the entries in
// order, then the end or broken-off line, then the seed. It tracks the expected prize list as
// draws, changes and voids alter it, so each draw's array, hash, index and prize come from
// DrawProof. Only the SilentChange and SkipCounter steps depart from what the log shows.
QByteArray proofFile(const Session &s)
{
    const QByteArray seedHash = DrawProof::sha256(s.seed).toHex();
    // The commitment covers a fixed tag, the seed hash in hex and the committed list, each on its
    // own line, so the list is bound to the seed before any draw.
    const QByteArray commitment =
        DrawProof::sha256("tamsu-draw-commit\n" + seedHash + '\n' + listText(s.committed));
    QByteArrayList lines{"# 抽奖校验文件: python3 verify-draw.py 本文件",
                         "tamsu-draw-proof\t" + number(s.version),
                         "session\t" + number(s.id),
                         "station\t一楼大厅",
                         "start\t2026-12-13 10:00:00",
                         "seed-sha256\t" + seedHash,
                         "prizes\t" + listText(s.committed),
                         "commitment\t" + commitment.toHex()};
    QByteArrayList entries;
    // Picks are keyed on the seed, or on HMAC(seed, audience) when an audience number is given;
    // the audience entry comes first, so it is in the chain before any draw.
    QByteArray picking = s.seed;
    if (!s.audience.isEmpty()) {
        entries << "audience\t" + s.audience;
        picking = hmac(s.seed, s.audience);
    }
    // The list the next draw must use: the committed list, then altered by changes and by each
    // win.
    Prizes expected = s.committed;
    // The previous change's hash, starting at the commitment, so each change's hash chains to the
    // one before it.
    QByteArray last = commitment;
    qint64 counter = 0, draws = 0;
    Prizes lastArray;
    // Stays 0 until a draw is made, so a void before any draw gives no place back.
    int lastWon = 0;
    for (const Step &step : s.steps) {
        if (step.kind == Step::Void) {
            // A void records the number of draws so far and the counter and time of the last draw;
            // it does not move the counter, so the redraw takes the next one.
            entries << "void\t" + number(draws) + '\t' + drawTime(counter) + '\t' +
                           number(counter) + '\t' + step.text;
            if (lastWon != 0)
                returnPlace(expected, lastWon, lastArray);
            continue;
        }
        if (step.kind == Step::Change) {
            // The change's hash covers the previous one, the current counter and the new list; its
            // line carries the next draw's time.
            last = DrawProof::sha256("tamsu-draw-change\n" + last.toHex() + '\n' + number(counter) +
                                     '\n' + listText(step.prizes));
            entries << "change\t" + number(counter) + '\t' + drawTime(counter + 1) + '\t' +
                           listText(step.prizes) + '\t' + last.toHex();
        }
        // A silent change alters the list the next draw uses without writing anything, so the
        // file's array no longer follows from the log.
        if (step.kind == Step::Change || step.kind == Step::SilentChange)
            expected = step.prizes;
        // SkipCounter moves the counter without a draw line, which leaves a gap in the counters.
        if (step.kind == Step::SkipCounter || step.kind == Step::Draw)
            ++counter;
        if (step.kind != Step::Draw)
            continue;
        DrawProof::Prizes array;
        QByteArrayList text;
        // Kept for returnPlace, in case the next step voids this draw.
        lastArray = expected;
        for (const Prize &p : expected) {
            array.append({p.id, p.weight});
            text << number(p.id) + ':' + number(p.weight);
        }
        const QByteArray hash = DrawProof::arrayHash(array);
        const quint64 index =
            DrawProof::pickIndex(picking, counter, hash, DrawProof::arrayLength(array));
        const int won = DrawProof::prizeAt(array, index);
        entries << "draw\t" + number(counter) + '\t' + drawTime(counter) + '\t' + text.join(',') +
                       '\t' + hash.toHex() + '\t' + number(qint64(index)) + '\t' + number(won) +
                       (s.version >= 3 ? '\t' + step.text : QByteArray());
        lastWon = won;
        ++draws;
        // The winner loses a place and leaves the list when it has none left.
        for (qsizetype i = 0; i < expected.size(); ++i) {
            if (expected[i].id == won && --expected[i].places == 0)
                expected.removeAt(i);
        }
    }
    lines << entries;
    // The end line carries the draw count and the chain over every entry in file order; a
    // broken-off line carries only the count.
    lines << (s.ended ? "end\t2026-12-13 11:00:00\t" + number(draws) + '\t' +
                            chain(commitment, entries).toHex()
                      : "broken-off\t" + number(draws));
    lines << "seed\t" + s.seed.toHex();
    return lines.join('\n') + '\n';
}

// A file of the format before prize lists were committed, two draws of the prizes 5 and 3.
QByteArray versionOne(bool ended = true)
{
    // Version 1 has no station, prizes, commitment or entry chain; the seed comes before the
    // draws, and an unended file has an empty end field.
    const QByteArray seed = Session::countingSeed();
    QByteArrayList lines{
        "tamsu-draw-proof\t1",        "session\t3",
        "start\t2026-12-13 08:00:00", ended ? "end\t2026-12-13 09:00:00" : "end\t",
        "seed\t" + seed.toHex(),      "seed-sha256\t" + DrawProof::sha256(seed).toHex()};
    // Every draw uses the same array because no places are tracked; the length 3 passed to
    // pickIndex is fixed rather than computed.
    const DrawProof::Prizes prizes{{5, 1}, {3, 2}};
    const QByteArray hash = DrawProof::arrayHash(prizes);
    for (qint64 counter = 1; counter <= 2; ++counter) {
        const quint64 index = DrawProof::pickIndex(seed, counter, hash, 3);
        lines << "draw\t" + number(counter) + "\t2026-12-13 08:0" + number(counter) +
                     ":00\t5:1,3:2\t" + hash.toHex() + '\t' + number(qint64(index)) + '\t' +
                     number(DrawProof::prizeAt(prizes, index));
    }
    return lines.join('\n') + '\n';
}

// The first line of the file that starts with `key`.
QByteArray lineOf(const QByteArray &file, const QByteArray &key)
{
    // qFatal stops the whole test run when the line is missing, so a mistyped key cannot pass as
    // an empty line.
    for (const QByteArray &line : file.split('\n')) {
        if (line.startsWith(key))
            return line;
    }
    qFatal("no line %s", key.constData());
}

// The file edited at its first line that starts with `key`.
QByteArray edited(const QByteArray &file, const QByteArray &key,
                  const std::function<void(QByteArrayList &, qsizetype)> &edit)
{
    // Splitting leaves an empty last element for the closing newline, and joining puts it back.
    // Keys end in a tab so that a prefix does not match too much: "draw\t2\t" does not match
    // "draw\t21".
    QByteArrayList lines = file.split('\n');
    const auto at = std::find_if(lines.cbegin(), lines.cend(),
                                 [&](const QByteArray &l) { return l.startsWith(key); });
    if (at == lines.cend())
        qFatal("no line %s", key.constData());
    edit(lines, at - lines.cbegin());
    return lines.join('\n');
}

QByteArray withLine(const QByteArray &file, const QByteArray &key, const QByteArray &line)
{
    return edited(file, key, [&](QByteArrayList &lines, qsizetype at) { lines[at] = line; });
}

QByteArray withoutLine(const QByteArray &file, const QByteArray &key)
{
    return edited(file, key, [](QByteArrayList &lines, qsizetype at) { lines.removeAt(at); });
}

QByteArray withLineTwice(const QByteArray &file, const QByteArray &key)
{
    // The copy goes in before the original, so the two lines are adjacent.
    return edited(file, key,
                  [](QByteArrayList &lines, qsizetype at) { lines.insert(at, lines[at]); });
}

QByteArray withField(const QByteArray &file, const QByteArray &key, int field,
                     const QByteArray &value)
{
    // Fields are split on tabs, with the key as field 0: withField(file, "end\t", 3, h) replaces
    // the chain hash, and field 2 is the draw count.
    return edited(file, key, [&](QByteArrayList &lines, qsizetype at) {
        QByteArrayList fields = lines[at].split('\t');
        fields[field] = value;
        lines[at] = fields.join('\t');
    });
}

// The line starting with `second` moved in front of the one starting with `first`.
QByteArray withLineBefore(const QByteArray &file, const QByteArray &first, const QByteArray &second)
{
    QByteArray line;
    // This first pass only reads the line; the line is then removed and put back before the one
    // starting with `first`. Example: withLineBefore(sound, "change\t", "audience\t") puts the
    // audience line after the first draw.
    edited(file, second, [&](QByteArrayList &lines, qsizetype at) { line = lines[at]; });
    return edited(withoutLine(file, second), first,
                  [&](QByteArrayList &lines, qsizetype at) { lines.insert(at, line); });
}

// The end's chain hash made to fit the entries again, as anyone editing a file can: only the
// checks that do not rest on the chain are left to catch the edit.
QByteArray rechained(const QByteArray &file)
{
    QByteArray commitment;
    QByteArrayList entries;
    for (const QByteArray &line : file.split('\n')) {
        if (line.startsWith("commitment\t"))
            commitment = QByteArray::fromHex(line.mid(11));
        // The same kinds of line that proofFile chains, taken in file order.
        if (line.startsWith("audience\t") || line.startsWith("change\t") ||
            line.startsWith("draw\t") || line.startsWith("void\t"))
            entries << line;
    }
    // Needs an end line; the count in field 2 is left as it is.
    return withField(file, "end\t", 3, chain(commitment, entries).toHex());
}

// The format page's people round as the program writes it: prize 3 with 3 places, five
// participants, two winners, the second voided and drawn again.
QByteArray peopleSample()
{
    const QByteArray seed = Session::countingSeed();
    const QByteArray seedHash = DrawProof::sha256(seed);
    const QString prizes = QStringLiteral("3:1:3");
    // Built through DrawCommit and PeoplePick, so the page's sample is checked against the code
    // that writes people rounds.
    const QByteArray start = DrawCommit::initial(seedHash, prizes);
    const PeoplePick::Entries entries{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
    const QString list = PeoplePick::listText(entries);
    const QString detail = DrawCommit::peopleDetail(3, 2, list);
    const QString at = QStringLiteral("2026-12-13 10:0%1:00");
    // Three winners from one round: the first two are picked, the second is voided, and the third
    // is the redraw.
    const QList<int> winners = PeoplePick::round(seed, 1, entries, 3);
    const QStringList entryLines{
        DrawCommit::peopleLine(0, at.arg(0), detail, DrawCommit::people(start, 0, 3, list)),
        DrawCommit::pickLine(1, at.arg(1), winners[0], QStringLiteral("A0%1").arg(winners[0])),
        DrawCommit::pickLine(2, at.arg(1), winners[1], QStringLiteral("A0%1").arg(winners[1])),
        DrawCommit::voidLine(2, at.arg(2), 2, QStringLiteral("未到场")),
        DrawCommit::pickLine(3, at.arg(3), winners[2], QStringLiteral("A0%1").arg(winners[2]))};
    // The chain starts at the commitment and takes the entry lines in the order they are written,
    // so the end line's hash fits them.
    DrawCommit::Chain chain(start);
    for (const QString &line : entryLines)
        chain.add(line);
    const QStringList lines =
        QStringList{QStringLiteral("# 抽奖校验文件: python3 verify-draw.py 本文件"),
                    QStringLiteral("tamsu-draw-proof\t3"),
                    QStringLiteral("session\t1"),
                    QStringLiteral("station\t一楼大厅"),
                    "start\t" + at.arg(0),
                    "seed-sha256\t" + seedHash.toHex(),
                    "prizes\t" + prizes,
                    "commitment\t" + start.toHex()} +
        entryLines +
        QStringList{"end\t2026-12-13 11:00:00\t3\t" + chain.hash().toHex(),
                    "seed\t" + seed.toHex()};
    return lines.join(QLatin1Char('\n')).toUtf8() + '\n';
}

// The part of the format page between the opening tag and the next "</pre>".
QByteArray pageBlock(const QByteArray &page, const QByteArray &tag)
{
    // Returns empty when the tag is missing, so a page without the block fails the comparison.
    const qsizetype start = page.indexOf(tag);
    if (start < 0)
        return {};
    return page.mid(start + tag.size(), page.indexOf("</pre>", start) - start - tag.size());
}

QByteArray bigEndian(quint64 value, int bytes)
{
    // All 8 bytes are written big-endian and only the last `bytes` of them kept: bigEndian(1, 4)
    // gives 00 00 00 01.
    QByteArray out(8, Qt::Uninitialized);
    qToBigEndian(value, out.data());
    return out.right(bytes);
}

} // namespace

class ProofVerifierTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A QSKIP in initTestCase skips every test of the class.
        m_python = QStandardPaths::findExecutable("python3");
        if (m_python.isEmpty())
            QSKIP("no python3 on this machine");
    }

    void files_data()
    {
        QTest::addColumn<QByteArrayList>("files");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QByteArray sound = proofFile({});
        // 64 hex digits, the length of a SHA-256 hash written in hex.
        const QByteArray zeros(64, '0');
        const auto row = [](const char *name, const QByteArray &file, int code, const char *m) {
            QTest::newRow(name) << QByteArrayList{file} << code << QString::fromUtf8(m);
        };
        row("sound", sound, 0, "全部验证通过 (3 次抽奖)");
        // Windows line ends and a leading byte order mark must not change the verdict.
        row("Windows line ends", QByteArray(sound).replace("\n", "\r\n"), 0, "全部验证通过");
        row("byte order mark", "\xef\xbb\xbf" + sound, 0, "全部验证通过");
        row("no audience number", proofFile({.audience = {}}), 0, "全部验证通过");

        // Entries deleted, repeated, moved or edited: the check finds them (1).
        row("draw deleted", withoutLine(sound, "draw\t2\t"), 1, "序号不连续");
        row("draw twice", withLineTwice(sound, "draw\t2\t"), 1, "序号不连续");
        row("draws swapped", withLineBefore(sound, "draw\t2\t", "draw\t3\t"), 1, "序号不连续");
        row("counter skipped", proofFile({.steps = {{}, {Step::SkipCounter, {}}, {}}}), 1,
            "序号不连续");
        row("weight changed for one draw, no change logged",
            proofFile({.steps = {{}, {Step::SilentChange, {{5, 1, 1}, {3, 9, 1}}}, {}}}), 1,
            "与承诺的奖项不符");
        row("change deleted", rechained(withoutLine(sound, "change\t")), 1, "与承诺的奖项不符");
        row("change's commitment wrong", rechained(withField(sound, "change\t", 4, zeros)), 1,
            "奖项变更的承诺或位置不符");
        row("change moved after a later draw",
            rechained(withLineBefore(sound, "draw\t3\t", "change\t")), 1,
            "奖项变更的承诺或位置不符");
        row("audience number altered", rechained(withField(sound, "audience\t", 1, "6689")), 1,
            "文件记录位置");
        row("audience number after the first draw",
            rechained(withLineBefore(sound, "change\t", "audience\t")), 1,
            "现场幸运数字只能在第一次抽奖");
        row("end count wrong", withField(sound, "end\t", 2, "4"), 1, "记为 4 次抽奖");
        row("chain wrong", withField(sound, "end\t", 3, zeros), 1, "哈希链");
        // The count is made to fit but the chain is not redone, so only the chain catches the
        // removal.
        row("last draw removed, count fitted",
            withField(withoutLine(sound, "draw\t3\t"), "end\t", 2, "2"), 1, "哈希链");
        row("seed not matching", withField(sound, "seed\t", 1, QByteArray(64, '1')), 1,
            "种子与其哈希不符");
        row("commitment wrong", withField(sound, "commitment\t", 1, zeros), 1,
            "抽奖承诺与种子哈希和奖项不符");
        row("committed list edited", withField(sound, "prizes\t", 1, "5:1:1,3:2:3"), 1,
            "抽奖承诺与种子哈希和奖项不符");
        // Nothing is committed, yet a silent change gives the draw a list, which cannot match the
        // empty commitment.
        row("empty list committed, then drawn",
            proofFile(
                {.committed = {}, .steps = {{Step::SilentChange, {{5, 1, 1}, {3, 2, 2}}}, {}}}),
            1, "与承诺的奖项不符");
        row("broken-off count wrong",
            withField(proofFile({.ended = false}), "broken-off\t", 1, "2"), 1, "记为 2 次抽奖");

        // Verified, but flagged (3).
        row("broken off", proofFile({.ended = false}), 3, "本场中断");
        row("left before the first draw", proofFile({.steps = {}}), 3, "开场后未抽奖即退出");
        row("empty list, no draw", proofFile({.committed = {}, .steps = {}}), 3,
            "开场后未抽奖即退出");

        // Malformed: refused before anything is computed (2).
        const char *refused = "不是可读的抽奖校验文件";
        row("header line deleted", withoutLine(sound, "commitment\t"), 2, "应为 \"commitment\"");
        row("header line twice", withLineTwice(sound, "prizes\t"), 2, "应为 \"commitment\"");
        row("header lines swapped", withLineBefore(sound, "station\t", "start\t"), 2,
            "应为 \"station\"");
        row("end deleted", withoutLine(sound, "end\t"), 2, "应为 \"end\"");
        row("line after the seed", sound + "draw\t4\n", 2, "多余");
        row("truncated", sound.left(sound.size() / 2), 2, refused);
        // Cutting 10 bytes from the end leaves the seed's hex too short.
        row("truncated in the seed", sound.chopped(10), 2, "种子");
        // Built with an explicit length so the NUL byte stays in, while the array's terminating
        // NUL is left out.
        static const char junk[] = "tamsu-draw-proof\t2\n\x01\x02\xfe\xff\x00 junk";
        row("binary junk", QByteArray(junk, sizeof junk - 1), 2, "UTF-8");
        row("unknown version", withLine(sound, "tamsu-draw-proof", "tamsu-draw-proof\t4"), 2,
            "第一行");
        row("weight 0 committed", withField(sound, "prizes\t", 1, "5:0:1,3:2:2"), 2, "权重");
        row("weight 0 in a draw", withField(sound, "draw\t1\t", 3, "5:0,3:2"), 2, "权重");
        // 65536 is one past the largest 16-bit value.
        row("weight 65536 committed", withField(sound, "prizes\t", 1, "5:65536:1"), 2, "权重");
        row("id 0 committed", withField(sound, "prizes\t", 1, "0:1:1"), 2, "奖项编号");
        row("id 65536 in a draw", withField(sound, "draw\t1\t", 3, "65536:1"), 2, "奖项编号");
        row("places 0", withField(sound, "change\t", 3, "7:3:0"), 2, "名额");
        row("id twice in a list", withField(sound, "prizes\t", 1, "5:1:1,5:2:2"), 2, "重复");
        row("empty array of a draw", withField(sound, "draw\t1\t", 3, ""), 2, refused);
        row("audience number not digits", withField(sound, "audience\t", 1, "66 88"), 2,
            "现场幸运数字");
        row("audience number of 19 digits",
            withField(sound, "audience\t", 1, "1234567890123456789"), 2, "现场幸运数字");
        // Python refuses to read numbers this long; the verifier must say so itself.
        row("number of 5000 digits", withField(sound, "session\t", 1, QByteArray(5000, '7')), 2,
            "场次");
        row("hex in capitals", withField(sound, "commitment\t", 1, QByteArray(64, 'A')), 2,
            "十六进制");
        row("end field missing", withLine(sound, "end\t", "end\t2026-12-13 11:00:00\t3"), 2,
            "应有 4 项");

        // Version 3: participants' codes, encoded, and the void of the last draw.
        const QByteArray three = proofFile(versionThree());
        row("version 3, void and redraw", three, 0, "全部验证通过 (3 次抽奖)");
        row("version 3, the code shown", three, 0, "中奖者 A?01");
        row("version 3, the void shown", three, 0,
            "第 2 次抽奖作废 2026-12-13 10:02:00: 未到场 相符");
        row("version 3, no code and no void",
            proofFile({.audience = {}, .steps = {{}, {}}, .version = 3}), 0, "全部验证通过");
        // Edited without redoing the chain, so the end line's hash no longer fits.
        row("version 3, code edited", withField(three, "draw\t1\t", 7, "A%0902"), 1, "哈希链");
        // Field 3 is the void's counter, set here to the first draw instead of the last.
        row("version 3, void of an earlier draw", rechained(withField(three, "void\t", 3, "1")), 1,
            "作废记录不符");
        row("version 3, void twice", rechained(withLineTwice(three, "void\t")), 1, "作废记录不符");
        row("version 3, void before any draw",
            proofFile({.audience = {}, .steps = {{Step::Void, {}, ""}, {}}, .version = 3}), 2,
            "作废前的抽奖次数");
        row("version 3, void left out", rechained(withoutLine(three, "void\t")), 1,
            "与承诺的奖项不符");
        row("version 3, reason edited", withField(three, "void\t", 4, "放弃"), 1, "哈希链");
        // A raw tab splits the code into two, so the draw line has one field too many.
        row("version 3, code with a raw tab", withField(three, "draw\t1\t", 7, "A\t01"), 2,
            "应有 8 项");
        row("version 3, code in capitals", withField(three, "draw\t1\t", 7, "A%0A01"), 2,
            "编码不符");
        row("version 3, stray percent", withField(three, "draw\t1\t", 7, "50%"), 2, "编码不符");
        row("version 3, raw backslash", withField(three, "void\t", 4, "a\\b"), 2, "编码不符");
        // Draw 2 of this session has an empty code, so its line ends in a tab; chopping that tab
        // leaves seven fields.
        row("version 3, code field missing",
            edited(three, "draw\t2\t",
                   [](QByteArrayList &lines, qsizetype at) { lines[at].chop(1); }),
            2, "应有 8 项");
        // A void line is put before the end line of a version 2 file.
        row("void in a version 2 file",
            edited(sound, "end\t",
                   [](QByteArrayList &lines, qsizetype at) {
                       lines.insert(at, "void\t3\t2026-12-13 10:03:00\t3\t");
                   }),
            2, "实为 \"void\"");

        // Several files: their sessions follow one another, none twice.
        const auto files = [](const char *name, const QByteArrayList &f, int code, const char *m) {
            QTest::newRow(name) << f << code << QString::fromUtf8(m);
        };
        // Session 2's file is given before session 1's and still passes.
        files("sessions in sequence", {proofFile({.id = 2}), sound}, 0, "全部验证通过");
        files("session missing between files", {sound, proofFile({.id = 3})}, 1, "缺少第 2 场");
        files("same session twice", {sound, sound}, 1, "出现在多个文件中");
        // One malformed file is enough to make the exit code 2.
        files("one of two unreadable", {sound, "hello\n"}, 2, refused);

        // Files written before prize lists were committed still verify, with the remark.
        const QByteArray one = versionOne();
        row("version 1", one, 0, "奖项没有预先承诺");
        row("version 1, not ended", versionOne(false), 3, "没有正常结束");
        // Swaps draw 2's winning prize, the last field, for the array's other prize.
        QByteArrayList draw2 = lineOf(one, "draw\t2\t").split('\t');
        draw2.last() = draw2.last() == "5" ? "3" : "5";
        row("version 1, prize changed", withLine(one, "draw\t2\t", draw2.join('\t')), 1,
            "文件记录位置");
        row("version 1 body, version 2 header",
            withLine(one, "tamsu-draw-proof", "tamsu-draw-proof\t2"), 2, "应为 \"station\"");
        row("empty", {}, 2, refused);
        row("not a proof file", "hello\n", 2, refused);
        row("not UTF-8", one + "# \xff\xfe\n", 2, "UTF-8");
        row("no header", withoutLine(one, "tamsu-draw-proof"), 2, refused);
        row("no seed", withoutLine(one, "seed\t"), 2, refused);
        row("no seed hash", withoutLine(one, "seed-sha256"), 2, refused);
        row("short seed", withField(one, "seed\t", 1, "abcd"), 2, refused);
        row("seed not hex", withField(one, "seed\t", 1, QByteArray(64, 'g')), 2, refused);
        const QByteArray hash(64, 'a');
        // Each row replaces draw 1 of the version 1 file. The first row is well formed, but its
        // array hash of 64 'a' digits is not the array's hash, so the file is read and then fails
        // the checks with exit code 1. Every other row is refused with exit code 2.
        const QList<std::pair<const char *, QByteArray>> draws{
            {"well formed draw", "1\t2026\t5:1,3:2\t" + hash + "\t0\t5"},
            {"field missing", "1\t2026\t5:1,3:2\t" + hash + "\t0"},
            {"field more", "1\t2026\t5:1,3:2\t" + hash + "\t0\t5\t9"},
            {"prize not a pair", "1\t2026\t5,3:2\t" + hash + "\t0\t5"},
            {"weight 0", "1\t2026\t5:0,3:2\t" + hash + "\t0\t5"},
            {"negative weight", "1\t2026\t5:-4,3:2\t" + hash + "\t0\t5"},
            // An array of a hundred billion entries.
            {"weight beyond 16 bits", "1\t2026\t5:99999999999\t" + hash + "\t0\t5"},
            {"id beyond 16 bits", "1\t2026\t99999:1\t" + hash + "\t0\t5"},
            {"counter 0", "0\t2026\t5:1,3:2\t" + hash + "\t0\t5"},
            {"negative counter", "-1\t2026\t5:1,3:2\t" + hash + "\t0\t5"},
            {"counter beyond 64 bits", "18446744073709551616\t2026\t5:1\t" + hash + "\t0\t5"},
            {"index not a number", "1\t2026\t5:1,3:2\t" + hash + "\tx\t5"},
            {"short array hash", "1\t2026\t5:1,3:2\tabc\t0\t5"},
        };
        for (const auto &[name, fields] : draws) {
            // The well-formed row is recognised by its fields, not by its name.
            const bool wellFormed = fields == draws.first().second;
            QTest::newRow(name) << QByteArrayList{withLine(one, "draw\t1\t", "draw\t" + fields)}
                                << (wellFormed ? 1 : 2)
                                << QString::fromUtf8(wellFormed ? "文件记录位置" : refused);
        }
    }
    void files()
    {
        QFETCH(QByteArrayList, files);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QStringList arguments{QStringLiteral(TAMSU_SOURCE_DIR "/tools/verify-draw.py")};
        for (const QByteArray &content : files) {
            // Files are named by the argument count at that moment (proof-1.txt, proof-2.txt and
            // so on), because the script's path is the first argument.
            arguments << dir.filePath(QStringLiteral("proof-%1.txt").arg(arguments.size()));
            writeFile(arguments.last(), content);
        }
        QProcess p;
        p.start(m_python, arguments);
        // A file that makes the script hang fails here after 30 seconds.
        QVERIFY2(p.waitForFinished(30000), "the verifier did not finish");
        const QString errors = QString::fromUtf8(p.readAllStandardError());
        // Standard output and standard error are joined, so the expected message may appear on
        // either.
        const QString said = QString::fromUtf8(p.readAllStandardOutput()) + errors;
        // No row may end in a Python traceback, whatever its exit code.
        QVERIFY2(!errors.contains("Traceback"), qPrintable(errors));
        QVERIFY2(p.exitCode() == exitCode, qPrintable(said));
        QVERIFY2(said.contains(message), qPrintable(said));
        // Every refusal must also print the common refusal phrase on standard error.
        if (exitCode == 2)
            QVERIFY2(errors.contains("不是可读的抽奖校验文件"), qPrintable(errors));
    }

    // The format page's worked example is the session written above, and its numbers for
    // the retry of a pick are the ones the program computes.
    void formatPage()
    {
        const QByteArray page = bytesOf(QStringLiteral(TAMSU_SOURCE_DIR "/docs/proof-format.html"));
        // The samples must equal the generated files byte for byte, final newline included.
        QCOMPARE(pageBlock(page, "<pre id=\"sample\">"), proofFile({}));
        QCOMPARE(pageBlock(page, "<pre id=\"sample3\">"), proofFile(versionThree()));
        QCOMPARE(pageBlock(page, "<pre id=\"sample-people\">"), peopleSample());

        const QByteArray seed = Session::countingSeed();
        const QByteArray picking = hmac(seed, "6688");
        QVERIFY(page.contains(picking.toHex()));
        // For each draw of the default session, the first HMAC block is keyed on the picking key
        // over the 8-byte counter and the array hash (fields 1 and 4). The page must show this
        // block's first 8 bytes in hex and as their big-endian number.
        for (const QByteArray &line : proofFile({}).split('\n')) {
            if (!line.startsWith("draw\t"))
                continue;
            const QByteArrayList f = line.split('\t');
            const QByteArray block =
                hmac(picking, bigEndian(f[1].toULongLong(), 8) + QByteArray::fromHex(f[4]));
            QVERIFY2(page.contains(block.left(8).toHex()), line.constData());
            QVERIFY(page.contains(QByteArray::number(qFromBigEndian<quint64>(block.constData()))));
        }

        // n above any real array's length, so that the first block falls in the top range.
        const quint64 n = 10000000000000000000ULL, counter = 8;
        const QByteArray hash = DrawProof::sha256("5|3|3");
        const QByteArray message = bigEndian(counter, 8) + hash;
        // The retry appends a 4-byte big-endian 1 to the message.
        const QByteArray first = hmac(seed, message), retry = hmac(seed, message + bigEndian(1, 4));
        const quint64 x0 = qFromBigEndian<quint64>(first.constData());
        const quint64 x1 = qFromBigEndian<quint64>(retry.constData());
        const quint64 limit = 0 - (0 - n) % n;
        // Makes sure this counter and hash really give a rejected first value and an accepted
        // retry, so the page's example shows a retry.
        QVERIFY(x0 >= limit && x1 < limit);
        // pickIndex must land on the retry's value modulo n.
        QCOMPARE(DrawProof::pickIndex(seed, counter, hash, n), x1 % n);
        for (const QByteArray &shown :
             {QByteArray::number(limit), first.left(8).toHex(), QByteArray::number(x0),
              retry.left(8).toHex(), QByteArray::number(x1), QByteArray::number(x1 % n)})
            QVERIFY2(page.contains(shown), shown.constData());
    }

private:
    // The python3 path found in initTestCase.
    QString m_python;
};

QTEST_GUILESS_MAIN(ProofVerifierTest)

#include "tst_proofverifier.moc"
