/*
 * Cleans participant texts and turns people lists and winner id lists into the plain-text records
 * exchanged with the stage, and back. personText is the one cleaning step: formatPeople runs every
 * text field through it before joining, and parsePeople runs it again on what it reads, so both
 * sides apply the same rules. Winner lists travel as comma-joined ids, which peopleLuck puts
 * behind a prefix that parsePeopleLuck requires. parsePeople skips bad lines one at a time, while
 * parseWinnerIds refuses the whole list on any bad item.
 */
#include "core/payload/peoplepayload.h"

#include "core/payload/payload.h"

#include <QSet>
#include <QStringList>

namespace Payload
{

namespace
{

const QString peopleLuckPrefix = QStringLiteral("people:");
const QChar recordBreak = QLatin1Char('\n');
const QChar idSeparator = QLatin1Char(',');
// Stands in for "|", which would split the record.
const QChar fullwidthBar(0xFF5C);

// The ranges and single code points treated as direction marks; personText drops each of them.
bool isDirectionMark(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E ||
           c == 0x200F || c == 0x061C;
}

// Joiners shape some scripts and emoji; every other invisible format character goes.
bool isKeptFormat(char32_t c)
{
    return c == 0x200C || c == 0x200D;
}

// Trims, then accepts only a text that converts to an int above zero; zero, negatives, non-numbers
// and values out of int range give nothing.
std::optional<int> strictId(QStringView text)
{
    bool ok = false;
    const int id = text.trimmed().toInt(&ok);
    if (!ok || id <= 0)
        return std::nullopt;
    return id;
}

} // namespace

QString personText(const QString &text)
{
    QString out;
    out.reserve(std::min<qsizetype>(text.size(), maxPersonTextLength + 1));
    // A run of spaces or controls becomes one space, written only when a kept character follows
    // it, so a trailing run vanishes.
    bool pendingSpace = false;
    qsizetype length = 0;
    for (const char32_t c : QStringView(text).toUcs4()) {
        const auto category = QChar::category(c);
        const bool space = QChar::isSpace(c) || category == QChar::Other_Control ||
                           category == QChar::Separator_Line ||
                           category == QChar::Separator_Paragraph;
        if (space) {
            // Stays false while nothing is written yet, so leading whitespace is dropped.
            pendingSpace = !out.isEmpty();
            continue;
        }
        if (category == QChar::Other_Surrogate || category == QChar::Other_NotAssigned ||
            c == 0xFFFD || QChar::isNonCharacter(c) || isDirectionMark(c) ||
            (category == QChar::Other_Format && !isKeptFormat(c)))
            continue;
        // length counts code points, not UTF-16 units, and includes written spaces. The closing
        // character is added past the limit: with 64 kept, a 65th printable character ends the
        // text with it, so the result may hold 65 characters, while a text of exactly 64 gets
        // none.
        if (length + (pendingSpace ? 1 : 0) >= maxPersonTextLength) {
            out.append(QChar(0x2026));
            break;
        }
        if (pendingSpace) {
            out.append(QLatin1Char(' '));
            ++length;
            pendingSpace = false;
        }
        // Keeps a literal field separator from splitting the record.
        if (c == U'|')
            out.append(fullwidthBar);
        else
            out.append(QStringView(QChar::fromUcs4(c)));
        ++length;
    }
    return out;
}

QString formatPeople(const QList<Person> &people)
{
    QStringList lines;
    lines.reserve(people.size());
    for (const Person &p : people) {
        lines << QStringList{QString::number(p.id), personText(p.name), personText(p.group),
                             personText(p.code)}
                     .join(separator);
    }
    return lines.join(recordBreak);
}

QList<Person> parsePeople(const QString &record)
{
    QList<Person> people;
    QSet<int> seen;
    for (const QStringView line : QStringView(record).split(recordBreak, Qt::SkipEmptyParts)) {
        // The cap counts accepted people, not lines read.
        if (people.size() >= maxPeopleListSize)
            break;
        const QList<QStringView> fields = line.split(separator);
        const auto id = strictId(fields.value(0));
        // A line whose id is bad or already accepted is dropped; fields.value gives an empty view
        // for a missing field, so a short line reads as empty group and code.
        if (!id || seen.contains(*id))
            continue;
        Person p{*id, personText(fields.value(1).toString()),
                 personText(fields.value(2).toString()), personText(fields.value(3).toString())};
        // A name that cleans to nothing skips the line before its id is marked seen, so a later
        // line with the same id may still be taken.
        if (p.name.isEmpty())
            continue;
        seen.insert(*id);
        people << std::move(p);
    }
    return people;
}

QString formatWinnerIds(const QList<int> &ids)
{
    QStringList items;
    for (int id : ids)
        items << QString::number(id);
    return items.join(idSeparator);
}

std::optional<QList<int>> parseWinnerIds(const QString &record)
{
    // An empty record splits into one empty item, which strictId refuses, so an empty list yields
    // nothing.
    const QList<QStringView> items = QStringView(record).split(idSeparator);
    // Checked before parsing, so an overlong list is refused without reading its ids.
    if (items.size() > maxPeopleWinners)
        return std::nullopt;
    QList<int> ids;
    QSet<int> seen;
    for (const QStringView item : items) {
        const auto id = strictId(item);
        // One bad or repeated id refuses the whole list, not just that item.
        if (!id || seen.contains(*id))
            return std::nullopt;
        seen.insert(*id);
        ids << *id;
    }
    return ids;
}

QString peopleLuck(const QList<int> &ids)
{
    return peopleLuckPrefix + formatWinnerIds(ids);
}

std::optional<QList<int>> parsePeopleLuck(const QString &text)
{
    // The prefix match is exact and case sensitive; any other text gives nothing.
    if (!text.startsWith(peopleLuckPrefix))
        return std::nullopt;
    return parseWinnerIds(text.mid(peopleLuckPrefix.size()));
}

} // namespace Payload
