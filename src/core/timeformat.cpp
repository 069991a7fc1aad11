/*
 * Builds display formats from the system locale: the long time format with its time zone field
 * removed, joined to the short date format.
 */
#include "core/timeformat.h"

QString longTimeFormat(const QLocale &locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        // The quote toggles the literal state, so a 't' inside quotes is kept. simplified()
        // removes the blank left behind: "HH:mm:ss t" becomes "HH:mm:ss".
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
    return locale.toString(dateTime, locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ')
                                         + longTimeFormat(locale));
}
