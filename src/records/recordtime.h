#pragma once

#include <QHash>
#include <QLocale>
#include <QString>

// Shows stored record times ('YYYY-MM-DD HH:MM:SS') in the locale's short date and long time
// form, as QLocale would format the local date-time. Dates and the time zone's name are
// worked out once per day and hour, so that a hundred thousand records format quickly.
class RecordTimeText
{
public:
    explicit RecordTimeText(const QLocale &locale = QLocale::system());

    // A text that is not a stored date and time is shown as it stands.
    QString display(const QString &stored) const;

private:
    QString timeFormatFor(const QString &stored, QDate date, int hour) const;

    QLocale m_locale;
    QString m_dateFormat;
    QString m_timeFormat;
    bool m_timeShowsZone = false;
    mutable QHash<QString, QString> m_dates;
    mutable QHash<QString, QString> m_zonedTimeFormats;
};
