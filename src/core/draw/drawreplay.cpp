#include "core/draw/drawreplay.h"

#include "core/draw/drawproof.h"
#include "data/database.h"

#include <QRegularExpression>

#include <optional>

namespace DrawReplay
{

namespace
{

std::optional<QByteArray> hexBytes(const QString &hex, int size)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-fA-F]*$"));
    if (hex.size() != size * 2 || !pattern.match(hex).hasMatch())
        return std::nullopt;
    return QByteArray::fromHex(hex.toLatin1());
}

using DrawProof::drawText;

void checkDraw(const LoggedDraw &d, const QByteArray &seed, const StoredRecords &records,
               DrawProof::ArrayHashCache &hashes, Report &report)
{
    const auto prizes = DrawProof::parsePrizes(d.prizes);
    if (!prizes) {
        report.failures << drawText(d.counter, QStringLiteral("奖项列表无法读取,已被修改"));
        return;
    }
    const QByteArray arrayHash = hashes.of(d.prizes, *prizes);
    if (QString::fromLatin1(arrayHash.toHex()) != d.arrayHash.toLower()) {
        report.failures << drawText(d.counter,
                                    QStringLiteral("奖项或权重已被修改(与数组哈希不符)"));
        return;
    }
    const quint64 index =
        DrawProof::pickIndex(seed, quint64(d.counter), arrayHash, DrawProof::arrayLength(*prizes));
    const int prize = DrawProof::prizeAt(*prizes, index);
    if (qint64(index) != d.index) {
        report.failures << drawText(
            d.counter,
            QStringLiteral("抽中位置已被修改(记录为 %1,应为 %2)").arg(d.index).arg(index));
    }
    if (prize != d.prizeId) {
        report.failures << drawText(
            d.counter, QStringLiteral("奖项已被修改(记录为 %1,应为 %2)").arg(d.prizeId).arg(prize));
    }
    const auto record = records.constFind(d.luckListId);
    if (record == records.constEnd()) {
        report.notes << drawText(d.counter, QStringLiteral("中奖记录已被删除"));
    } else if (record->prizeId != d.prizeId) {
        report.failures << drawText(d.counter, QStringLiteral("中奖记录的奖项已被修改"));
    } else if (record->time != d.time) {
        report.failures << drawText(d.counter, QStringLiteral("中奖记录的时间已被修改"));
    }
}

} // namespace

QList<LoggedSession> readSessions(const Database &db, qint64 only, Read read)
{
    const QString where = only ? QStringLiteral(" WHERE ID = ?") : QString();
    const QVariantList values = only ? QVariantList{only} : QVariantList{};
    const RecordSet sessions =
        db.query(QStringLiteral("SELECT ID, StartTime, EndTime, Seed, SeedHash FROM DrawSession%1"
                                " ORDER BY ID")
                     .arg(where),
                 values);
    QList<LoggedSession> list;
    QHash<qint64, qsizetype> at;
    for (const QVariantList &row : sessions.rows()) {
        at.insert(row.at(0).toLongLong(), list.size());
        list.append({row.at(0).toLongLong(),
                     row.at(1).toString(),
                     row.at(2).toString(),
                     row.at(3).toString().trimmed(),
                     row.at(4).toString().trimmed(),
                     {}});
    }
    if (read == Read::SessionsOnly)
        return list;
    const RecordSet draws = db.query(
        QStringLiteral("SELECT SessionID, Counter, Time, Prizes, ArrayHash, PickedIndex, PrizeID,"
                       " LuckListID FROM DrawLog%1 ORDER BY SessionID, Counter")
            .arg(only ? QStringLiteral(" WHERE SessionID = ?") : QString()),
        values);
    for (const QVariantList &row : draws.rows()) {
        const auto it = at.constFind(row.at(0).toLongLong());
        if (it == at.constEnd())
            continue;
        list[*it].draws.append({row.at(1).toLongLong(), row.at(2).toString(), row.at(3).toString(),
                                row.at(4).toString().trimmed(), row.at(5).toLongLong(),
                                row.at(6).toInt(), row.at(7).toLongLong()});
    }
    return list;
}

StoredRecords readRecords(const Database &db)
{
    StoredRecords records;
    const RecordSet rows = db.query(QStringLiteral("SELECT ID, jpID, jpTime FROM LuckList"));
    records.reserve(rows.recordCount());
    for (const QVariantList &row : rows.rows())
        records.insert(row.at(0).toLongLong(), {row.at(1).toInt(), row.at(2).toString()});
    return records;
}

Report check(const LoggedSession &session, const StoredRecords &records, bool running)
{
    Report report;
    report.sessionId = session.id;
    const QString end = !session.end.isEmpty() ? session.end + QStringLiteral(" 结束")
                        : running              ? QStringLiteral("正在进行")
                                               : QStringLiteral("未正常结束");
    const auto seed = hexBytes(session.seed, DrawProof::seedSize);
    const auto hash = hexBytes(session.seedHash, DrawProof::hashSize);
    report.heading =
        QStringLiteral("第 %1 场抽奖 (%2 开始, %3)\n%4")
            .arg(session.id)
            .arg(session.start, end,
                 hash ? DrawProof::commitmentCaption(*hash) : QStringLiteral("种子哈希无法读取"));
    if (session.end.isEmpty() && !running)
        report.notes << QStringLiteral("本场没有正常结束(程序可能被中断),已记下的抽奖照常验证");
    if (!seed)
        report.failures << QStringLiteral("种子无法读取,已被修改");
    else if (!hash || DrawProof::sha256(*seed) != *hash)
        report.failures << QStringLiteral("种子与其哈希不符");

    // Unsigned: the counter after the largest a log can hold is still a number.
    quint64 expected = 1;
    DrawProof::ArrayHashCache hashes;
    for (const LoggedDraw &d : session.draws) {
        if (d.counter < 0 || quint64(d.counter) < expected) {
            report.failures << drawText(d.counter, QStringLiteral("序号不符"));
        } else {
            // A gap is one line however long it is: a log from elsewhere may jump far.
            if (const quint64 missing = quint64(d.counter) - expected; missing == 1)
                report.failures << drawText(qint64(expected), QStringLiteral("记录缺失"));
            else if (missing > 1)
                report.failures << QStringLiteral("第 %1 至 %2 次抽奖: 记录缺失")
                                       .arg(expected)
                                       .arg(d.counter - 1);
            expected = quint64(d.counter) + 1;
        }
        if (seed)
            checkDraw(d, *seed, records, hashes, report);
    }
    const int count = int(session.draws.size());
    if (count == 0)
        report.summary = QStringLiteral("本场没有抽奖");
    else if (report.passed())
        report.summary = QStringLiteral("%1 次抽奖全部验证通过").arg(count);
    else
        report.summary =
            QStringLiteral("%1 次抽奖中发现 %2 处问题").arg(count).arg(report.failures.size());
    return report;
}

QList<Report> checkAll(const Database &db, qint64 running)
{
    const StoredRecords records = readRecords(db);
    QList<Report> reports;
    for (const LoggedSession &session : readSessions(db))
        reports << check(session, records, session.id == running);
    return reports;
}

QString describe(const QList<Report> &reports)
{
    if (reports.isEmpty())
        return QStringLiteral("还没有可验证的抽奖");
    QStringList blocks;
    for (const Report &r : reports) {
        QStringList lines{r.heading, r.summary};
        lines << r.failures << r.notes;
        blocks << lines.join(QLatin1Char('\n'));
    }
    return blocks.join(QStringLiteral("\n\n"));
}

} // namespace DrawReplay
