/*
 * Builds and reads the text a session commits to and logs: prize lists as "id:weight:places",
 * commitments that each hash the one before, the expected list that loses a place per draw and
 * regains one per void, and one tab-separated line per log entry. Free texts pass through
 * encodeField so they cannot split a line, and decodeField takes only what encodeField would
 * write. Chain folds each logged line into a running SHA-256, so its hash depends on every line
 * and on their order.
 */
#include "core/draw/drawcommit.h"

#include <QRegularExpression>

#include <algorithm>

namespace DrawCommit
{

namespace
{

constexpr int largestId = 65535;

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

// Joins the prizes with commas in the order given; an empty list gives "", which parseList reads
// back as an empty list.
QString listText(const DrawProof::Prizes &arrayOrder)
{
    QStringList parts;
    for (const RandomArray::Item &item : arrayOrder)
        parts << QStringLiteral("%1:%2:%3").arg(item.id).arg(item.group).arg(item.places);
    return parts.join(QLatin1Char(','));
}

std::optional<DrawProof::Prizes> parseList(const QString &text)
{
    DrawProof::Prizes prizes;
    // An empty text is an empty list: split would otherwise yield one empty part, and that part
    // would fail the checks below.
    if (text.isEmpty())
        return prizes;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QStringList fields = part.split(QLatin1Char(':'));
        bool idOk = false, weightOk = false, placesOk = false;
        const uint id = fields.value(0).toUInt(&idOk);
        const uint weight = fields.value(1).toUInt(&weightOk);
        const int places = fields.value(2).toInt(&placesOk);
        // fields.value gives "" for a missing field, so too few fields fail a number check and too
        // many fail the size check; one bad part rejects the whole list.
        if (fields.size() != 3 || !idOk || !weightOk || !placesOk || id < 1 || id > largestId ||
            weight < 1 || weight > largestId || places < 1)
            return std::nullopt;
        prizes.append({int(id), int(weight), places});
    }
    return prizes;
}

QByteArray initial(const QByteArray &seedHash, const QString &list)
{
    // The seed hash goes in as lower-case hex text, not raw bytes, so the commitment can be
    // recomputed from the printed fields.
    return DrawProof::sha256("tamsu-draw-commit\n" + seedHash.toHex() + '\n' + list.toUtf8());
}

QByteArray changed(const QByteArray &previous, qint64 draws, const QString &list)
{
    return DrawProof::sha256("tamsu-draw-change\n" + previous.toHex() + '\n' +
                             QByteArray::number(draws) + '\n' + list.toUtf8());
}

QByteArray people(const QByteArray &previous, qint64 draws, int prizeId, const QString &list)
{
    return DrawProof::sha256("tamsu-draw-people\n" + previous.toHex() + '\n' +
                             QByteArray::number(draws) + '\n' + QByteArray::number(prizeId) + '\n' +
                             list.toUtf8());
}

void takePlace(DrawProof::Prizes &expected, int prizeId)
{
    // Only the first entry with this id changes; an id that is not in the list leaves the list as
    // it is.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (expected.at(i).id != prizeId)
            continue;
        if (--expected[i].places <= 0)
            expected.removeAt(i);
        return;
    }
}

void returnPlace(DrawProof::Prizes &expected, int prizeId, const QString &drawnPrizes)
{
    for (RandomArray::Item &item : expected) {
        if (item.id == prizeId) {
            ++item.places;
            return;
        }
    }
    // An unreadable draw list reads as empty, and a prize not found there leaves the expected list
    // unchanged.
    const DrawProof::Prizes drawn =
        DrawProof::parsePrizes(drawnPrizes).value_or(DrawProof::Prizes{});
    const auto at = std::find_if(drawn.cbegin(), drawn.cend(),
                                 [&](const RandomArray::Item &i) { return i.id == prizeId; });
    if (at == drawn.cend())
        return;
    // Before the first prize still expected that followed it in the voided draw's array.
    qsizetype insertAt = expected.size();
    // Walks the prizes after the voided one until it finds one still expected. E.g. drawn
    // "1:5,2:3,3:2", expected [1,3], voiding 2: prize 3 sits at index 1, giving [1,2,3]. With none
    // found, the prize goes last.
    for (auto later = at + 1; later != drawn.cend() && insertAt == expected.size(); ++later) {
        for (qsizetype i = 0; i < expected.size(); ++i) {
            if (expected.at(i).id == later->id) {
                insertAt = i;
                break;
            }
        }
    }
    expected.insert(insertAt, {prizeId, at->group, 1});
}

namespace
{

bool escaped(char byte)
{
    const auto b = uchar(byte);
    // Compared as unsigned, so the bytes of multibyte UTF-8 (0x80 and above) pass through
    // unchanged; a tab becomes "%09" and "%" becomes "%25".
    return b < 0x20 || b == 0x7f || byte == '%' || byte == '\\';
}

} // namespace

QString encodeField(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (const char byte : utf8) {
        if (escaped(byte))
            out += '%' + QByteArray(1, byte).toHex();
        else
            out += byte;
    }
    return QString::fromUtf8(out);
}

std::optional<QString> decodeField(const QString &field)
{
    const QByteArray utf8 = field.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8.at(i) != '%') {
            out += utf8.at(i);
            continue;
        }
        bool ok = false;
        const QByteArray digits = utf8.mid(i + 1, 2);
        const uint byte = digits.toUInt(&ok, 16);
        if (digits.size() != 2 || !ok)
            return std::nullopt;
        out += char(byte);
        i += 2;
    }
    const QString text = QString::fromUtf8(out);
    // The field must re-encode to itself, which rejects upper-case hex, escapes of bytes that need
    // none (e.g. "%41" for "A") and raw control bytes.
    if (encodeField(text) != field)
        return std::nullopt;
    return text;
}

bool isAudienceNumber(const QString &digits)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,18}$"));
    return pattern.match(digits).hasMatch();
}

QByteArray pickSeed(const QByteArray &seed, const QString &audience)
{
    if (audience.isEmpty())
        return seed;
    // The session seed is the HMAC key and the digits' UTF-8 the message, so the mixed seed
    // depends on both.
    return DrawProof::hmacSha256(seed, audience.toUtf8());
}

QString audienceLine(const QString &digits)
{
    return QStringLiteral("audience\t") + digits;
}

QString changeLine(qint64 draws, const QString &time, const QString &list,
                   const QByteArray &commitment)
{
    return QStringList{QStringLiteral("change"), QString::number(draws), time, list,
                       hex(commitment)}
        .join(QLatin1Char('\t'));
}

QString drawLine(qint64 counter, const QString &time, const QString &prizes,
                 const QString &arrayHashHex, qint64 index, int prizeId,
                 const std::optional<QString> &participant)
{
    QStringList fields{QStringLiteral("draw"), QString::number(counter), time, prizes, arrayHashHex,
                       QString::number(index), QString::number(prizeId)};
    // nullopt gives the seven-field version-2 line; any value, even "", adds an eighth field, the
    // encoded code, for version 3.
    if (participant)
        fields << encodeField(*participant);
    return fields.join(QLatin1Char('\t'));
}

QString voidLine(qint64 draws, const QString &time, qint64 counter, const QString &reason)
{
    return QStringList{QStringLiteral("void"), QString::number(draws), time,
                       QString::number(counter), encodeField(reason)}
        .join(QLatin1Char('\t'));
}

QString peopleDetail(int prizeId, int wanted, const QString &list)
{
    return QStringList{QString::number(prizeId), QString::number(wanted), list}.join(
        QLatin1Char('\t'));
}

QString peopleLine(qint64 draws, const QString &time, const QString &detail,
                   const QByteArray &commitment)
{
    return QStringList{QStringLiteral("people"), QString::number(draws), time, detail,
                       hex(commitment)}
        .join(QLatin1Char('\t'));
}

QString pickLine(qint64 counter, const QString &time, int participantId, const QString &code)
{
    return QStringList{QStringLiteral("pick"), QString::number(counter), time,
                       QString::number(participantId), encodeField(code)}
        .join(QLatin1Char('\t'));
}

void Chain::add(const QString &line)
{
    // The running hash as raw bytes, then the line's UTF-8 with no separator; from an empty start
    // the first add is just the SHA-256 of the line.
    m_hash = DrawProof::sha256(m_hash + line.toUtf8());
}

QString caption(const QByteArray &commitment)
{
    return QStringLiteral("抽奖承诺: ") + DrawProof::commitmentText(commitment);
}

} // namespace DrawCommit
