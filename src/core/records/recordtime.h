#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// Times as the databases store them and as operators read them.

// "YYYY-MM-DD HH:MM:SS" in local time: the form times are stored in (jpTime and the like).
QString storedTimeText(const QDateTime &when);
// The system's long time format without the time zone, as operators expect to read a time
// ("19:10:05", not "19:10:05 UTC").
QString longTimeFormat(const QLocale &locale = QLocale::system());
// A date and time in the short date and long time form.
QString shortDateLongTime(const QDateTime &dateTime, const QLocale &locale = QLocale::system());

// Shows stored record times ('YYYY-MM-DD HH:MM:SS') in the locale's short date and long time
// form (without the zone), exactly as QLocale formats them. QLocale takes microseconds per call,
// too slow for a hundred thousand records; so each piece of the time format is formatted once
// per hour, minute or second value, and each date once.
class RecordTimeText
{
public:
    explicit RecordTimeText(const QLocale &locale = QLocale::system());

    // A text that is not a stored date and time is shown as it stands.
    QString display(const QString &stored) const;

private:
    struct Piece {
        enum Kind { Literal, Hour, Minute, Second, Millisecond } kind = Literal;
        QString format;
        // Literal: the one text; Hour, Minute, Second: the text for each value.
        QStringList texts;
    };

    void splitTimeFormat(const QString &format);
    const QString &dateText(QDate date) const;

    QLocale m_locale;
    QString m_dateFormat;
    QList<Piece> m_pieces;
    mutable QHash<qint64, QString> m_dates;
};
