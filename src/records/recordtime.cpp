/*
 * Formats stored record times for display. The fixed stored form is parsed by hand, with Qt's ISO
 * parser as fallback; each day's date text is cached under the first ten characters, and when the
 * locale's time format shows a zone, a format with that hour's zone abbreviation quoted in is
 * cached per day and hour. The caches are mutable so display stays const; text that does not parse
 * comes back unchanged.
 */
#include "records/recordtime.h"

#include <QDateTime>

namespace {

// Digits at [from, from + count) of a fixed-width stored time, or -1.
int digitsAt(const QString &text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        // A non-digit gives -1, which makes the QDate or QTime invalid and the parse fail.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

bool parseStored(const QString &text, QDate &date, QTime &time)
{
    // Only the separators are checked here; a month of 13 or a minute of 60 still fails through
    // isValid.
    if (text.size() == 19 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-')
        && text.at(10) == QLatin1Char(' ') && text.at(13) == QLatin1Char(':')
        && text.at(16) == QLatin1Char(':')) {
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

// Positions of the format's time-zone letters, skipping quoted literals.
QList<int> zoneLetters(const QString &format)
{
    QList<int> at;
    bool quoted = false;
    // Quotes toggle literal text, and an escaped quote pair toggles twice; "HH:mm:ss t" gives {9}.
    for (int i = 0; i < format.size(); ++i) {
        if (format.at(i) == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && format.at(i) == QLatin1Char('t'))
            at << i;
    }
    return at;
}

} // namespace

RecordTimeText::RecordTimeText(const QLocale &locale)
    : m_locale(locale), m_dateFormat(locale.dateFormat(QLocale::ShortFormat)),
      m_timeFormat(locale.timeFormat(QLocale::LongFormat))
{
    m_timeShowsZone = !zoneLetters(m_timeFormat).isEmpty();
}

QString RecordTimeText::display(const QString &stored) const
{
    QDate date;
    QTime time;
    if (!parseStored(stored, date, time))
        return stored;
    const QString dayKey = stored.left(10);
    auto day = m_dates.constFind(dayKey);
    if (day == m_dates.constEnd())
        day = m_dates.insert(dayKey, m_locale.toString(date, m_dateFormat));
    // A format without a zone letter skips the per-hour cache entirely.
    const QString format = m_timeShowsZone ? timeFormatFor(stored, date, time.hour()) : m_timeFormat;
    return *day + QLatin1Char(' ') + m_locale.toString(time, format);
}

// The time format with the zone's name for that day and hour written in as a literal.
QString RecordTimeText::timeFormatFor(const QString &stored, QDate date, int hour) const
{
    // Keyed by date and hour, as the abbreviation can change between hours, such as at a
    // daylight-saving change.
    const QString key = stored.left(13);
    const auto found = m_zonedTimeFormats.constFind(key);
    if (found != m_zonedTimeFormats.constEnd())
        return *found;
    QString zone = QDateTime(date, QTime(hour, 0)).timeZoneAbbreviation();
    // Single quotes in the name are doubled so they stay literal inside the quotes.
    zone.replace(QLatin1Char('\''), QStringLiteral("''"));
    QString format = m_timeFormat;
    const QList<int> letters = zoneLetters(m_timeFormat);
    // Replaced from the last position back, so each insertion leaves the earlier positions where
    // zoneLetters found them.
    for (auto it = letters.crbegin(); it != letters.crend(); ++it)
        format.replace(*it, 1, QLatin1Char('\'') + zone + QLatin1Char('\''));
    m_zonedTimeFormats.insert(key, format);
    return format;
}
