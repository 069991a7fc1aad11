/*
 * Converts times between the stored "YYYY-MM-DD HH:MM:SS" text and the texts operators read. The
 * free functions build stored texts and the locale's short date and long time form, without its
 * zone token. RecordTimeText's constructor splits the long time format into pieces once and
 * formats every hour, minute or second value of each piece ahead of time. display parses a stored
 * text and joins a cached date text with the looked-up piece texts. Dates are formatted on first
 * use and kept by Julian day, which is why that cache is mutable behind a const method.
 */
#include "core/records/recordtime.h"

namespace
{

// Digits at [from, from + count) of a fixed-width stored time, or -1.
int digitsAt(const QString &text, int from, int count)
{
    // A non-digit gives -1, which QDate or QTime rejects, so parseStored then fails.
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

bool parseStored(const QString &text, QDate &date, QTime &time)
{
    // The fast path needs exactly 19 characters with separators at 4, 7, 10, 13 and 16, and reads
    // the digit runs between them.
    if (text.size() == 19 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-') &&
        text.at(10) == QLatin1Char(' ') && text.at(13) == QLatin1Char(':') &&
        text.at(16) == QLatin1Char(':')) {
        date = QDate(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
        time = QTime(digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2));
    } else {
        // Other ISO forms (with "T" or milliseconds) that a writer may have left.
        const QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
        date = dt.date();
        time = dt.time();
    }
    return date.isValid() && time.isValid();
}

// Length of the format token at `at` as QLocale reads it: a quoted literal, "ap" in any
// case, or a run of one letter (QLocale splits long runs itself, within the run).
qsizetype tokenLength(const QString &format, qsizetype at)
{
    const QChar c = format.at(at);
    // A quoted literal runs to the next single quote. A doubled quote inside it is skipped as an
    // escaped quote, and an unclosed literal runs to the end of the format.
    if (c == QLatin1Char('\'')) {
        qsizetype end = at + 1;
        while (end < format.size()) {
            if (format.at(end) == QLatin1Char('\'')) {
                if (end + 1 < format.size() && format.at(end + 1) == QLatin1Char('\''))
                    ++end;
                else
                    break;
            }
            ++end;
        }
        return qMin(end + 1, format.size()) - at;
    }
    if ((c == QLatin1Char('a') || c == QLatin1Char('A')) && at + 1 < format.size() &&
        format.at(at + 1).toLower() == QLatin1Char('p'))
        return 2;
    qsizetype end = at + 1;
    while (end < format.size() && format.at(end) == c)
        ++end;
    return end - at;
}

} // namespace

QString storedTimeText(const QDateTime &when)
{
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString longTimeFormat(const QLocale &locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        // Quote marks toggle quoting, so a "t" inside a quoted literal is kept and only the zone
        // token is dropped; simplified() then removes the space left behind, as "HH:mm:ss t"
        // becomes "HH:mm:ss".
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        kept += c;
    }
    return kept.simplified();
}

QString shortDateLongTime(const QDateTime &dateTime, const QLocale &locale)
{
    return locale.toString(dateTime, locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') +
                                         longTimeFormat(locale));
}

RecordTimeText::RecordTimeText(const QLocale &locale)
    : m_locale(locale), m_dateFormat(locale.dateFormat(QLocale::ShortFormat))
{
    splitTimeFormat(longTimeFormat(locale));
}

void RecordTimeText::splitTimeFormat(const QString &format)
{
    // As in QLocale, "h" counts 1 to 12 when the format shows AM/PM anywhere.
    bool twelveHours = false;
    for (qsizetype at = 0; at < format.size(); at += tokenLength(format, at))
        twelveHours = twelveHours || format.at(at).toLower() == QLatin1Char('a');
    for (qsizetype at = 0; at < format.size();) {
        Piece piece;
        piece.format = format.mid(at, tokenLength(format, at));
        at += piece.format.size();
        int values = 0;
        switch (piece.format.at(0).unicode()) {
        case 'h':
        case 'H':
        case 'a':
        case 'A':
            // An AM/PM piece is keyed by hour too: its 24 texts hold the marker each hour gets.
            piece.kind = Piece::Hour, values = 24;
            break;
        case 'm':
            piece.kind = Piece::Minute, values = 60;
            break;
        case 's':
            piece.kind = Piece::Second, values = 60;
            break;
        case 'z':
            // Milliseconds get no texts, since values stays 0, and are formatted on each display
            // call.
            piece.kind = Piece::Millisecond;
            break;
        default:
            // Any other token, such as a separator or a quoted literal, does not depend on the
            // time, so it is formatted once.
            piece.texts << m_locale.toString(QTime(0, 0), piece.format);
        }
        // Formatted on its own, an "h" piece no longer sees the AM/PM token that makes QLocale
        // count 12 hours, so the hour is converted here: v 0 gives 12, v 12 gives 12 and v 13
        // gives 1.
        const bool hour12 = twelveHours && piece.format.at(0) == QLatin1Char('h');
        for (int v = 0; v < values; ++v) {
            const int hour = hour12 ? (v % 12 == 0 ? 12 : v % 12) : v;
            const QTime t(piece.kind == Piece::Hour ? hour : 0, piece.kind == Piece::Minute ? v : 0,
                          piece.kind == Piece::Second ? v : 0);
            piece.texts << m_locale.toString(t, piece.format);
        }
        m_pieces << piece;
    }
}

QString RecordTimeText::display(const QString &stored) const
{
    QDate date;
    QTime time;
    // parseStored succeeds only with a valid date and time, so the hour, minute and second indexes
    // below stay within the 24 and 60 texts built.
    if (!parseStored(stored, date, time))
        return stored;
    QString text = dateText(date) + QLatin1Char(' ');
    for (const Piece &piece : m_pieces) {
        switch (piece.kind) {
        case Piece::Literal:
            text += piece.texts.at(0);
            break;
        case Piece::Hour:
            text += piece.texts.at(time.hour());
            break;
        case Piece::Minute:
            text += piece.texts.at(time.minute());
            break;
        case Piece::Second:
            text += piece.texts.at(time.second());
            break;
        case Piece::Millisecond:
            text += m_locale.toString(QTime(0, 0, 0, time.msec()), piece.format);
            break;
        }
    }
    return text;
}

const QString &RecordTimeText::dateText(QDate date) const
{
    // A miss formats the date once and stores it under its Julian day.
    auto it = m_dates.constFind(date.toJulianDay());
    if (it == m_dates.constEnd())
        it = m_dates.insert(date.toJulianDay(), m_locale.toString(date, m_dateFormat));
    return *it;
}
